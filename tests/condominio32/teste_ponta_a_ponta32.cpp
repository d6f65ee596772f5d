// Both condominium-32 models from the client page, clicking the real windows
// offscreen, against rozavorovir-simulador over a pseudo-terminal.
#include "comum/espera_virtual.h"
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "condominio/gerador/tfrmgerarprogramacao.h"
#include "condominio/monitor/ttfrmcticondominio.h"
#include "condominio32/editor/ttfrmprogramacaocondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "condominio32/tsimpleaddresscondominio32factory.h"
#include "comparacao/tcomparacao.h"
#include "imagens_cond32.h"
#include "link/portas.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "shell/tconexaojanelas.h"
#include "shell/tinicializacao.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttdlgcomserial.h"
#include "shell/ttfrmprincipal.h"
#include "tsimuladorprocesso.h"
#include "ui/comparacao/tjanelacomparacao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace Imagens32;

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// The first address where two images differ, -1 when they are equal.
int diferenca(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return int(qMin(a.size(), b.size()));
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return i;
    return -1;
}

// The central's programming: the model's factory, extensions 201..232, music on
// hold 05, and values the fields cannot show as such (flash 0A and FF, category 23),
// which nobody touches and every write must carry back as they were read.
QByteArray imagemCentral(bool lite)
{
    TE2PromCondominio32 e;
    e.setTRIVANO32Lite(lite);
    e.zeraMatriz();
    e.setIDproduto(lite ? "TRVL" : "TRV2");
    for (int p = 0; p < 32; ++p)
        e.setNumFlexivel(p, TConversoesCond32Teste::flex(201 + p));
    e.setMusicaEspera(hex("05"));
    e.setTempFlash(7, hex("0A"));
    e.setTempFlash(8, hex("FF"));
    e.setConfigCategoria(9, hex("23"));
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
                                 "--dump", dir.filePath("dump.bin"), "--eventos", dir.filePath("eventos.txt"), "--log",
                                 dir.filePath("sim.log")}))
            << sim.erros().toStdString();
        ini.setRelogio(&relogio);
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
    // Waits for `f` while the shell's timers (the delayed first read, the monitor's
    // event timer, the pause before a transfer window closes) go straight to their
    // time whenever the link has no request out.
    bool espera(const std::function<bool()>& f, int ms = 20000)
    {
        return esperaVirtual(relogio, *comp().comunicacao(), f, ms);
    }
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
    // Clicks a transfer button and waits for its list (`letra`) to end and its window to close.
    bool clica(TAcaoEditor a, char letra)
    {
        QToolButton* b = e()->botao(a);
        if (!b->isEnabled())
            return false;
        QSignalSpy concluidas(comp().comunicacao(), &TTComunicacao::listaConcluida);
        QTest::mouseClick(b, Qt::LeftButton);
        return espera([&] {
            for (const auto& c : concluidas)
                if (c.at(0).value<char>() == letra)
                    return ocioso();
            return false;
        }, 30000);
    }
    // The items the simulator received since the last call: reads ('d') or writes
    // ('f', with the finalizer 'x'), as the console built them.
    QList<QByteArray> noFio(bool escrita)
    {
        const QByteArray log = le(dir.filePath("sim.log"));
        const QList<QByteArray> linhas = log.mid(fLidoDoLog).split('\n');
        fLidoDoLog = int(log.size());
        QList<QByteArray> itens;
        for (const QByteArray& l : linhas) {
            if (!l.startsWith("RX "))
                continue;
            const QByteArray p = QByteArray::fromHex(l.mid(3).replace(' ', ""));
            if (p.size() < 4)
                continue;
            const QByteArray carga = p.mid(2, quint8(p[1])); // letter and data
            if (carga[0] == (escrita ? 'f' : 'd'))
                itens << carga.mid(1);
            else if (escrita && carga[0] == 'x')
                itens << carga;
        }
        return itens;
    }
    // The list of the page shown, from the working image.
    QList<QByteArray> listaDaPagina(bool escrita)
    {
        QList<QByteArray> l;
        TSimpleAddressCondominio32Factory::FormatedAddress(img(), TCpuCondominio32::getInstance()->fListaRamaisBast00, 0,
                                                           e()->paginaPrincipal(), e()->subPagina(), l, escrita,
                                                           escrita, e()->numFisicoIndividual());
        return l;
    }
    // "Receber Página" then "Enviar Página" of the page shown, each checked on the wire.
    void recebeEEnviaPagina(const std::function<void()>& edita)
    {
        noFio(false);
        ASSERT_TRUE(clica(TAcaoEditor::ReceberPagina, 'd')) << notif.mensagens.join('|').toStdString();
        const QList<QByteArray> leitura = listaDaPagina(false);
        EXPECT_FALSE(leitura.isEmpty());
        EXPECT_EQ(noFio(false), leitura);
        edita();
        ASSERT_TRUE(clica(TAcaoEditor::EnviarPagina, 'f')) << notif.mensagens.join('|').toStdString();
        const QList<QByteArray> escrita = listaDaPagina(true);
        EXPECT_EQ(escrita.size(), leitura.size() + 1);
        EXPECT_EQ(noFio(true), escrita);
    }

    QTemporaryDir dir;
    TRegistroTemporario reg;
    TNotificadorGravador notif;
    TSimuladorProcesso sim;
    TRelogioVirtual relogio;
    TInicializacao ini{&notif};
    int fLidoDoLog = 0;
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

    // Each page received then sent with one edit: its own list on the wire both ways.
    menu(0);
    recebeEEnviaPagina([&] { digita(e()->edtFlexRamal(0), "301"); });
    esperado.replace(64, 3, hex("00 03 01"));
    menu(2);
    recebeEEnviaPagina([&] { e()->cbbConfigCategoria(1)->setCurrentIndex(2); });
    esperado[64 + 64 + 6] = 0x04;
    // Bytes no control can show: as unknown, kept as they were read.
    EXPECT_EQ(e()->cbbConfigCategoria(9)->currentText(), "desconhecido (23)");
    menu(3);
    EXPECT_EQ(e()->edtTempFlash(7)->text(), "");
    EXPECT_EQ(e()->edtTempFlash(7)->placeholderText(), "desconhecido (0A)");
    recebeEEnviaPagina([&] { digita(e()->edtTempFlash(2), "500"); });
    esperado[64 + 128 + 7] = 0x05;
    menu(4);
    e()->cbbNumFisicoRamalIndividual()->setCurrentIndex(3);
    e()->cbbNumFisicoRamalIndividual()->activated(3);
    recebeEEnviaPagina([&] { digita(e()->edtFlexRamalIndividual(), "333"); });
    esperado.replace(64 + 192, 3, hex("00 03 33"));
    // The general page: the doorman, its night mode and a new programmer password,
    // which becomes the client's only once the central has confirmed it.
    menu(5);
    recebeEEnviaPagina([&] {
        e()->chkNoturnoPortaria()->setChecked(true);
        digita(e()->edtNumPortaria(), "205");
        digita(e()->edtSenhaRozavorovir(), "1357");
        digita(e()->edtConfirmacaoSenhaRozavorovir(), "1357");
    });
    esperado.replace(32, 4, hex("01 03 05 07"));
    esperado.replace(36, 2, hex("00 04"));
    esperado[39] = 0x01;
    const int linha = comp().vtblCliente().localiza("nome", QStringLiteral("Cond32"));
    EXPECT_EQ(comp().vtblCliente().campo(linha, "senha"), "1357");
    EXPECT_TRUE(e()->edtConfirmacaoSenhaRozavorovir()->text().isEmpty());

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
    noFio(true);
    ASSERT_TRUE(clica(TAcaoEditor::EnviarPagina, 'f'));
    EXPECT_EQ(noFio(true), listaDaPagina(true));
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

    // "Comparar com a central": a flash time changed but not sent is the one difference;
    // taken from the central, the field follows.
    menu(3);
    digita(e()->edtTempFlash(20), "700");
    e()->acaoMenu(tagCompararComCentral)->trigger();
    ASSERT_TRUE(espera([this] { return e()->janelaComparacao() && e()->janelaComparacao()->isVisible(); }))
        << notif.mensagens.join('|').toStdString();
    TJanelaComparacao* j = e()->janelaComparacao();
    ASSERT_EQ(j->diferencas().size(), 1);
    const QString dif = TComparacao::linhaTexto(j->diferencas().at(0));
    EXPECT_TRUE(dif.endsWith(" | 200 | 700")) << dif.toStdString();
    QTest::mouseClick(j->btnReceber(), Qt::LeftButton);
    EXPECT_TRUE(j->diferencas().isEmpty());
    QTest::mouseClick(j->btnFechar(), Qt::LeftButton);
    ASSERT_TRUE(espera([this] { return !e()->janelaComparacao() && ocioso(); }, 5000));
    EXPECT_EQ(e()->edtTempFlash(20)->text(), "200");

    // "Enviar Tudo": the whole list, untouched fields with the bytes that were read.
    noFio(true);
    ASSERT_TRUE(clica(TAcaoEditor::EnviarTudo, 'f')) << notif.mensagens.join('|').toStdString();
    const QList<QByteArray> tudo = noFio(true);
    QList<QByteArray> lista;
    img().getFormatedAddrAll(lista, TCpuCondominio32::getInstance()->fListaRamaisBast00, 0, true);
    EXPECT_EQ(tudo, lista);
    EXPECT_EQ(tudo.size(), 101);
    // "Receber Tudo": the whole read list; the image is what was just sent.
    const QByteArray enviada = img().getMatrizProg();
    noFio(false);
    ASSERT_TRUE(clica(TAcaoEditor::ReceberTudo, 'd')) << notif.mensagens.join('|').toStdString();
    EXPECT_EQ(noFio(false), listaToda(false));
    EXPECT_EQ(diferenca(img().getMatrizProg(), enviada), -1);

    // Saved, then opened again; a file of the other model refused.
    const QString arq = dir.filePath("prog.txt");
    e()->setDialogoSalvar([&](const QString&) { return arq; });
    menu(36);
    EXPECT_EQ(diferenca(le(arq), img().getMatrizProg()), -1);
    // Every byte the whole lists address is the central's.
    EXPECT_EQ(diferenca(aplicaItens(le(arq), esperado, listaToda(false)), le(arq)), -1);
    e()->setDialogoAbrir([&] { return arq; });
    menu(37);
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|').toStdString();
    const QString outro = dir.filePath("outro.txt");
    ASSERT_TRUE(grava(outro, imagemCentral(!lite())));
    e()->setDialogoAbrir([&] { return outro; });
    menu(37);
    EXPECT_EQ(notif.mensagens, QStringList{QString::fromUtf8(TArquivoProgramacao::mensagemIncompativel)});
    EXPECT_EQ(diferenca(img().getMatrizProg(), le(arq)), -1);

    e()->close();
    ASSERT_TRUE(espera([this] { return ocioso(); }, 5000));
    ASSERT_TRUE(sim.parar()) << sim.erros().toStdString();
    // The log-off carries the password the central confirmed.
    EXPECT_TRUE(le(dir.filePath("sim.log")).contains("RX F0 06 60 FF 01 03 05 07"));
    EXPECT_EQ(diferenca(le(dir.filePath("dump.bin")), esperado), -1);
}

} // namespace
