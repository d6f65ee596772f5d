#include "comum/impressao_qt.h"
#include "imagem/tnumeroflexivel.h"
#include "pabx/paginas/tnumeracaopabx.h"

#include <gtest/gtest.h>

namespace {

TEST(NumeroFlexivel, SuprimeZerosEsquerda)
{
    struct Caso { const char* entrada; bool carregando; const char* saida; };
    for (const Caso c : {Caso{"000120", false, "120"}, Caso{"0201", true, "201"}, Caso{"2010", false, "2010"},
                         Caso{"0*1", false, "*1"}, Caso{"0", false, "0"}, Caso{"0", true, "0"},
                         Caso{"", true, ""}, Caso{"", false, ""}, Caso{"0000000", false, "0000000"}}) {
        EXPECT_EQ(TNumeroFlexivel::suprimeZerosEsquerda(QString::fromUtf8(c.entrada), c.carregando),
                  QString::fromUtf8(c.saida))
            << c.entrada << " " << c.carregando;
    }
}

// Two to six zeros are no number: nothing shown when loaded, "0" (refused by the
// number checks) when typed; the PABX pages take the typed form.
TEST(NumeroFlexivel, SoZerosCarregadoOuDigitado)
{
    for (int n = 2; n <= 6; ++n) {
        const QString zeros(n, QLatin1Char('0'));
        EXPECT_EQ(TNumeroFlexivel::suprimeZerosEsquerda(zeros, true), QString()) << n;
        EXPECT_EQ(TNumeroFlexivel::suprimeZerosEsquerda(zeros, false), "0") << n;
        EXPECT_EQ(TNumeracaoPabx::suprimeZerosEsquerda(zeros), TNumeroFlexivel::suprimeZerosEsquerda(zeros, false))
            << n;
    }
}

} // namespace
