/*
 * Checks suprimeZerosEsquerda on table cases: leading zeros are dropped, all zeros give "0" when
 * typed and empty when loaded, seven zeros stay as given, and "0*1" becomes "*1".
 */
#include "comum/impressao_qt.h"
#include "shell/nucleo/tmodeloscliente.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelosCliente, SuprimeZerosEsquerda)
{
    struct Caso { const char* entrada; bool carregando; const char* saida; };
    for (const Caso c : {Caso{"000120", false, "120"}, Caso{"000", false, "0"}, Caso{"000", true, ""},
                         Caso{"0", false, "0"}, Caso{"", true, ""}, Caso{"000000", true, ""},
                         Caso{"0000000", false, "0000000"}, Caso{"2010", false, "2010"}, Caso{"0*1", false, "*1"}}) {
        EXPECT_EQ(suprimeZerosEsquerda(QString::fromUtf8(c.entrada), c.carregando), QString::fromUtf8(c.saida))
            << c.entrada << " " << c.carregando;
    }
}

} // namespace
