// Both condominium-32 models from the client page, clicking the real windows
// offscreen, against rozavorovir-simulador over a pseudo-terminal.
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "condominio/gerador/tfrmgerarprogramacao.h"
#include "condominio/monitor/ttfrmcticondominio.h"
#include "condominio32/editor/ttfrmprogramacaocondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "imagens_cond32.h"
#include "link/portas.h"
#include "link/ttcomunicacao.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "shell/tconexaojanelas.h"
#include "shell/tinicializacao.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttdlgcomserial.h"
#include "shell/ttfrmprincipal.h"
#include "tsimuladorprocesso.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace Imagens32;

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// The central's programming: the model's factory, extensions 201..232, music on hold 05.
QByteArray imagemCentral(bool lite)
{
    TE2PromCondominio32 e;
    e.setTRIVANO32Lite(lite);
    e.zeraMatriz();
    e.setIDproduto(lite ? "TRVL" : "TRV2");
    for (int p = 0; p < 32; ++p)
        e.setNumFlexivel(p, TConversoesCond32Teste::flex(201 + p));
    e.setMusicaEspera(hex("05"));
    return e.getMatrizProg();
}

class PontaAPonta32 : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(grava(dir.filePath("central.bin"), imagemCentral(lite())));
        ASSERT_TRUE(grava(dir.filePath("eventos.txt"), "100 00 05 E1\n"));
        ASSERT_TRUE(sim.iniciar({"--modelo", lite() ? "cond32lite" : "cond32", "--imagem", dir.filePath("central.bin"),
                                 "--dump", dir.filePath("dump.bin"), "--eventos", dir.filePath("eventos.txt")}))
            << sim.erros().toStdString();
        ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta) << notif.mensagens.join('|').toStdString();
        TClienteDao().criar(TCliente("0", "", "5", QStringLiteral("Cond32"),
                                     lite() ? "TRIVANO 32 (MX-200)" : "TRIVANO 32 (MX-100)", "", "7248"));
        comp().carregaClientes();
        comp().vtblCliente().setLinhaAtual(comp().vtblCliente().localiza("nome", QStringLiteral("Cond32")));
    }
    void TearDown() override { delete TTFrmProgramacaoCondominio32::instancia(); }

    bool lite() const { return GetParam(); }
    TConexaoJanelas& comp() { return static_cast<TConexaoJanelas&>(*ini.compNoView()); }
    TTFrmPrincipal& janela() { return *ini.janela(); }
    TTFrmProgramacaoCondominio32* e() { return TTFrmProgramacaoCondominio32::instancia(); }
    TE2PromCondominio32& img() { return TCpuCondominio32::getInstance()->E2Prom(); }
    bool espera(const std::function<bool()>& f, int ms = 20000) { return QTest::qWaitFor(f, ms); }
    bool ocioso()
    {
        return !TPortas::progresso().aberta(TJanelaProgresso::Download)
               && !TPortas::progresso().aberta(TJanelaProgresso::Upload) && comp().comunicacao()->listaPendente().isEmpty();
    }
    void digita(QLineEdit* l, const QString& t)
    {
        l->setFocus();
        l->selectAll();
        QTest::keyClick(l, Qt::Key_Backspace);
        QTest::keyClicks(l, t);
        QTest::keyClick(l, Qt::Key_Return);
    }
    void menu(int tag) { e()->acaoMenu(tag)->trigger(); }
    bool clica(TAcaoEditor a)
    {
        QToolButton* b = e()->botao(a);
        if (!b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::qWait(10);
        return espera([this] { return ocioso(); }, 30000);
    }

    QTemporaryDir dir;
    TRegistroTemporario reg;
    TNotificadorGravador notif;
    TSimuladorProcesso sim;
    TInicializacao ini{&notif};
};

INSTANTIATE_TEST_SUITE_P(Modelos, PontaAPonta32, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Lite" : "MX100"; });

TEST_P(PontaAPonta32, DoClienteAoDump)
{
    // Client page -> serial dialog with the device path typed -> the automatic whole read.
    QTest::mouseClick(janela().paginaClientes()->btnConectar, Qt::LeftButton);
    TTDlgComSerial* dlg = comp().dialogoSerial();
    ASSERT_TRUE(dlg);
    dlg->cbPortas->setEditText(sim.pty());
    QTest::mouseClick(dlg->btnConectar, Qt::LeftButton);
    ASSERT_TRUE(espera([this] { return e() && e()->jaRealizouDownloadUmaVez() && ocioso(); }, 30000))
        << notif.mensagens.join('|').toStdString();
    EXPECT_EQ(e()->TRIVANO32lite(), lite());
    EXPECT_EQ(e()->status("STATUS_CONEXAO"), "T");
    EXPECT_EQ(e()->status("VERSAO_HW"), lite() ? "001" : "002");
    EXPECT_EQ(e()->edtFlexRamal(0)->text(), "201");
    EXPECT_EQ(img().getIDproduto(), lite() ? "TRVL" : "TRV2");
    QByteArray esperado = imagemCentral(lite());

    // One edit on each page, each page sent.
    menu(0);
    digita(e()->edtFlexRamal(0), "301");
    ASSERT_TRUE(clica(TAcaoEditor::EnviarPagina));
    esperado.replace(64, 3, hex("00 03 01"));
    menu(2);
    e()->cbbConfigCategoria(1)->setCurrentIndex(2);
    ASSERT_TRUE(clica(TAcaoEditor::EnviarPagina));
    esperado[64 + 64 + 6] = 0x04;
    menu(3);
    digita(e()->edtTempFlash(2), "500");
    ASSERT_TRUE(clica(TAcaoEditor::EnviarPagina));
    esperado[64 + 128 + 7] = 0x05;
    menu(4);
    e()->cbbNumFisicoRamalIndividual()->setCurrentIndex(3);
    e()->cbbNumFisicoRamalIndividual()->activated(3);
    digita(e()->edtFlexRamalIndividual(), "333");
    ASSERT_TRUE(clica(TAcaoEditor::EnviarPagina));
    esperado.replace(64 + 192, 3, hex("00 03 33"));
    menu(5);
    e()->chkNoturnoPortaria()->setChecked(true);
    digita(e()->edtNumPortaria(), "202");
    ASSERT_TRUE(clica(TAcaoEditor::EnviarPagina)) << notif.mensagens.join('|').toStdString();
    esperado.replace(36, 2, hex("00 01"));
    esperado[39] = 0x01;

    // The generator, then the page sent.
    menu(0);
    QTimer::singleShot(0, [this] {
        auto* g = e()->findChild<TfrmGerarProgramacao*>();
        ASSERT_NE(g, nullptr);
        g->edtNumFisicoInicial()->setText("10");
        g->edtQtdeParaGerar()->setText("3");
        g->edtNumFlexivelIncial()->setText("610");
        QTest::mouseClick(g->btnGerar(), Qt::LeftButton);
        g->close();
    });
    QTest::mouseClick(e()->btnGerar(), Qt::LeftButton);
    ASSERT_TRUE(clica(TAcaoEditor::EnviarPagina));
    for (int k = 0; k < 3; ++k)
        esperado.replace(64 + 64 * (10 + k), 3, TConversoesCond32Teste::flex(610 + k));
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|').toStdString();

    // Monitor: the event of position 5 turns its panel red.
    QTest::mouseClick(e()->botao(TAcaoEditor::CTI), Qt::LeftButton);
    TTFrmCTICondominio* mon = nullptr;
    ASSERT_TRUE(espera([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<TTFrmCTICondominio*>(w); m && m->isVisible())
                mon = m;
        return mon != nullptr;
    }, 5000));
    ASSERT_TRUE(espera([&] { return TTFrmCTICondominio::cor(mon->painel(0, 5)) == TTFrmCTICondominio::corVermelho; }, 5000));
    EXPECT_EQ(TTFrmCTICondominio::texto(mon->painel(0, 5)), "206");
    mon->close();
    ASSERT_TRUE(espera([this] { return ocioso(); }, 5000));

    // Saved, then opened again; a file of the other model refused.
    const QString arq = dir.filePath("prog.txt");
    e()->setDialogoSalvar([&](const QString&) { return arq; });
    menu(36);
    EXPECT_EQ(le(arq), img().getMatrizProg());
    e()->setDialogoAbrir([&] { return arq; });
    menu(37);
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|').toStdString();
    const QString outro = dir.filePath("outro.txt");
    ASSERT_TRUE(grava(outro, imagemCentral(!lite())));
    e()->setDialogoAbrir([&] { return outro; });
    menu(37);
    EXPECT_EQ(notif.mensagens, QStringList{QString::fromUtf8(TArquivoProgramacao::mensagemIncompativel)});
    EXPECT_EQ(img().getMatrizProg(), le(arq));

    e()->close();
    ASSERT_TRUE(espera([this] { return ocioso(); }, 5000));
    ASSERT_TRUE(sim.parar()) << sim.erros().toStdString();
    const QByteArray dump = le(dir.filePath("dump.bin"));
    ASSERT_EQ(dump.size(), esperado.size());
    for (int a = 0; a < dump.size(); ++a)
        ASSERT_EQ(quint8(dump[a]), quint8(esperado[a])) << "endereço " << a;
}

} // namespace
