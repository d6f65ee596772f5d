/*
 * Tests TNotificadorJanela, which shows messages and questions in QMessageBox dialogs. mensagem
 * and perguntaDepois return at once; the box appears later from the event loop, one at a time,
 * with pendentes counting the boxes still waiting and caixaAtual giving the one on screen.
 * pergunta blocks until it is answered, so quandoAbrir schedules the inspection and the Enter key
 * before the call is made. esperaCaixa processes events until a box is visible.
 */
#include "shell/tnotificadorjanela.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

namespace {

// Runs `olhar` on the message box once it is up, then closes it with Enter.
void quandoAbrir(std::function<void(QMessageBox*)> olhar, bool* visto)
{
    // The function is held by a shared_ptr so that the lambdas can reschedule the same attempt by
    // calling through the pointer.
    auto tentativa = std::make_shared<std::function<void(int)>>();
    *tentativa = [=](int resta) {
        // While pergunta blocks, its box is the active modal widget.
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) {
            // The check repeats every 10 ms and gives up after 500 retries, about 5 seconds,
            // leaving visto false.
            if (resta > 0)
                QTimer::singleShot(10, [=] { (*tentativa)(resta - 1); });
            return;
        }
        *visto = true;
        olhar(caixa);
        QTest::keyClick(caixa, Qt::Key_Return);
    };
    // A zero timer fires only once control is back in an event loop, which is the loop that the
    // blocking call runs.
    QTimer::singleShot(0, [=] { (*tentativa)(500); });
}

// The box `n` shows, once it is up.
QMessageBox* esperaCaixa(const TNotificadorJanela& n)
{
    // qWaitFor processes events while it polls, which is what lets a deferred box appear.
    if (!QTest::qWaitFor([&] { return n.caixaAtual() && n.caixaAtual()->isVisible(); }, 5000))
        return nullptr;
    return n.caixaAtual();
}

TEST(TNotificadorJanela, MensagemComTituloIconeEQuebraDeLinha)
{
    TNotificadorJanela n;
    n.mensagem("Linha um\rLinha dois", TIconeAviso::Erro);
    QMessageBox* c = esperaCaixa(n);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), "Aviso do sistema");
    EXPECT_EQ(c->icon(), QMessageBox::Critical);
    // The carriage return in the message becomes a line break in the box.
    EXPECT_EQ(c->text(), "Linha um\nLinha dois");
    QTest::keyClick(c, Qt::Key_Return);
    // Once Enter closes the box, caixaAtual goes back to null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !n.caixaAtual(); }, 5000));
}

// A message raised while a packet is being handled must not run an event loop
// there: the next packet (here, a zero timer) would be handled inside the first.
TEST(TNotificadorJanela, MensagensEsperamODespachoTerminarEUmaDeCadaVez)
{
    TNotificadorJanela n;
    bool despachando = false;
    bool reentrou = false;
    // The zero timer records whether it fired while despachando was still true, which would happen
    // if mensagem ran an event loop.
    QTimer::singleShot(0, [&] { reentrou = despachando; });
    despachando = true;
    n.mensagem("Primeira", TIconeAviso::Aviso);
    n.mensagem("Segunda", TIconeAviso::Informacao);
    despachando = false;
    EXPECT_EQ(n.caixaAtual(), nullptr) << "nothing is shown inside the caller";

    QMessageBox* c = esperaCaixa(n);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(reentrou);
    EXPECT_EQ(c->text(), "Primeira");
    // While the first box is shown, the second message is the only one left waiting.
    EXPECT_EQ(n.pendentes(), 1) << "the second waits for the first";
    QTest::keyClick(c, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return n.caixaAtual() && n.caixaAtual()->text() == "Segunda"; }, 5000));
    EXPECT_EQ(n.caixaAtual()->icon(), QMessageBox::Information);
    QTest::keyClick(n.caixaAtual(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !n.caixaAtual() && n.pendentes() == 0; }, 5000));
}

TEST(TNotificadorJanela, PerguntaDepoisRespondeAposODespacho)
{
    struct Caso
    {
        QMessageBox::StandardButton botao;
        bool esperado;
    };
    // Yes must answer true and No false; each case uses a fresh notifier.
    for (const Caso caso : {Caso{QMessageBox::Yes, true}, Caso{QMessageBox::No, false}}) {
        TNotificadorJanela n;
        std::optional<bool> resposta;
        n.perguntaDepois("Tentar de novo?", [&](bool sim) { resposta = sim; });
        // The callback is not called before control returns to the event loop.
        EXPECT_FALSE(resposta.has_value()) << "no answer inside the caller";
        QMessageBox* c = esperaCaixa(n);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->icon(), QMessageBox::Question);
        // No is the default button, so Enter declines.
        EXPECT_EQ(c->defaultButton(), c->button(QMessageBox::No));
        QTest::mouseClick(c->button(caso.botao), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return resposta.has_value(); }, 5000));
        EXPECT_EQ(*resposta, caso.esperado);
    }
}

TEST(TNotificadorJanela, PerguntaTemNaoComoPadrao)
{
    TNotificadorJanela n;
    bool visto = false;
    quandoAbrir(
        [](QMessageBox* c) {
            EXPECT_EQ(c->icon(), QMessageBox::Question);
            EXPECT_EQ(c->defaultButton(), c->button(QMessageBox::No));
            EXPECT_EQ(c->button(QMessageBox::No)->text(), QStringLiteral("Não"));
        },
        &visto);
    // pergunta does not return until the box closes; the quandoAbrir handler armed above presses
    // Enter, which picks the default No and yields false.
    EXPECT_FALSE(n.pergunta("Apagar?")) << "Enter answers No";
    EXPECT_TRUE(visto);
}

} // namespace
