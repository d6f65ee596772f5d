/*
 * Drives the generator dialog against a fake set of fields that records each call as text. The
 * test checks the line edits' input filters, and that a validation error goes through the notifier
 * under the dialog's own caption without touching any field. It also checks the order in which
 * fields are cleared and filled.
 */
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "condominio/gerador/tfrmgerarprogramacao.h"
#include "condominio/paginas/tgeradornumeracao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records "position=number" for each fill and "limpa" for each clear, in call order.
class CamposFalsos : public ICamposNumeracaoFlexivel
{
public:
    void localizaCampoCarregaValor(int numFisico, const QString& numFlexivel) override
    {
        eventos << QStringLiteral("%1=%2").arg(numFisico).arg(numFlexivel);
    }
    void zeraCamposNumeracaoFlexivel() override { eventos << "limpa"; }
    QStringList eventos;
};

QStringList faixa(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("-%1").arg(i);
    return l;
}

TEST(JanelaGerador, DigitaEGera)
{
    TNotificadorGravador notificador;
    CamposFalsos campos;
    // Cabinet 1 with extensions at positions 0..31.
    TfrmGerarProgramacao g(campos, faixa(32), 1);
    g.show();
    EXPECT_EQ(g.windowTitle(), "Gerar numeração flexível");
    QTest::keyClicks(g.edtNumFisicoInicial(), "1a8x0"); // digits only, three at most
    EXPECT_EQ(g.edtNumFisicoInicial()->text(), "180");
    // The quantity is still empty, so generation stops at msgQuantidadeVazia.
    QTest::mouseClick(g.btnGerar(), Qt::LeftButton);
    EXPECT_EQ(notificador.mensagens, QStringList{TGeradorNumeracao::msgQuantidadeVazia});
    EXPECT_EQ(notificador.titulos, QStringList{"Gerar numeração flexível"}) << "the generator's own caption";
    // Once its warning is shown, the notifier's caption is back to the default.
    EXPECT_EQ(TNotificador::tituloAtual(), "Aviso do sistema") << "and only for its own warnings";
    EXPECT_TRUE(campos.eventos.isEmpty());

    QTest::keyClicks(g.edtQtdeParaGerar(), "3");
    // The flexible-number field keeps at most six digits, so the seventh typed digit is dropped.
    QTest::keyClicks(g.edtNumFlexivelIncial(), "1012345");
    EXPECT_EQ(g.edtNumFlexivelIncial()->text(), "101234");
    g.edtNumFlexivelIncial()->setText("101");
    // With the box checked, the fields are cleared once before the run fills positions 4..6, since
    // 180 on cabinet 1 is 180 − 176.
    QTest::mouseClick(g.chkLimparCampos(), Qt::LeftButton);
    QTest::mouseClick(g.btnGerar(), Qt::LeftButton);
    EXPECT_EQ(campos.eventos, (QStringList{"limpa", "4=101", "5=102", "6=103"}));

    campos.eventos.clear();
    // The clear button alone clears the fields without generating anything.
    QTest::mouseClick(g.btnLimparCampos(), Qt::LeftButton);
    EXPECT_EQ(campos.eventos, QStringList{"limpa"});
}

} // namespace
