/*
 * Sends SIGTERM to the test's own process and expects TEncerramentoPorSinal to turn it into an
 * encerramentoPedido signal, carrying the signal number, on the event loop.
 */
#include "shell/nucleo/tencerramentoporsinal.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

namespace {

TEST(TEncerramentoPorSinal, SigtermDoProcessoViraSinalNoLaco)
{
    TEncerramentoPorSinal encerramento;
    QSignalSpy pedido(&encerramento, &TEncerramentoPorSinal::encerramentoPedido);
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0); // left to itself this would end the test
    ASSERT_TRUE(pedido.wait(5000));
    EXPECT_EQ(pedido.first().first().toInt(), SIGTERM);
}

} // namespace
