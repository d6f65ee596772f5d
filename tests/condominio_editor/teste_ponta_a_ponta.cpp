// A condominium central with three cabinets, from the client page, clicking the
// real windows offscreen, against rozavorovir-simulador over a pseudo-terminal.
#include "comum/aguarda.h"
#include "link/trelogio.h"
#include "link/trelogioacelerado.h"
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "condominio/editor/tdefinicaocondominio.h"
#include "condominio/editor/ttfrmprogramacaocondominio.h"
#include "condominio/gerador/tfrmgerarprogramacao.h"
#include "condominio/monitor/ttfrmcticondominio.h"
#include "condominio/tarmazembastidores.h"
#include "condominio/tcpucondominio.h"
#include "link/portas.h"
#include "link/ttcomunicacao.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "shell/tconexaojanelas.h"
#include "shell/tinicializacao.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttdlgcomserial.h"
#include "shell/ttfrmprincipal.h"
#include "ui/janelas/tbarradestatus.h"
#include "ui/janelas/ttfrmresperarestaurardados.h"
#include "tsimuladorprocesso.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace TDefinicaoCondominio;

namespace {

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PontaAPontaCondominio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile ev(dir.filePath("eventos.txt"));
        ASSERT_TRUE(ev.open(QIODevice::WriteOnly));
        ev.write("100 02 03 E1\n");
        ev.close();
        // Cabinets 1 and 2 besides the main one.
        ASSERT_TRUE(sim.iniciar({"--modelo", "condominio", "--bastidores", "3", "--dump", dir.filePath("dump"),
                                 "--eventos", dir.filePath("eventos.txt")}))
            << sim.erros().toStdString();
        // The link and the windows five times faster than real time: the scan's time-outs
        // on absent cabinets and the pauses before transfer windows close cost a fifth.
        ini.setRelogio(&acelerado);
        ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta) << notif.mensagens.join('|').toStdString();
        TClienteDao().criar(TCliente("0", "", "5", QStringLiteral("Condomínio Sol"), "TRIVANO 48/64/144", "", "7248"));
        comp().carregaClientes();
        comp().vtblCliente().setLinhaAtual(comp().vtblCliente().localiza("nome", QStringLiteral("Condomínio Sol")));
    }
    void TearDown() override { delete TTFrmProgramacaoCondominio::instancia(); }

    TConexaoJanelas& comp() { return static_cast<TConexaoJanelas&>(*ini.compNoView()); }
    TTFrmPrincipal& janela() { return *ini.janela(); }
    TTFrmProgramacaoCondominio* editor() { return TTFrmProgramacaoCondominio::instancia(); }
    TE2PromCondominio& img() { return TCpuCondominio::getInstance()->E2Prom(); }
    bool espera(const std::function<bool()>& f, int ms = 20000) { return aguarda(f, ms); }
    bool ocioso()
    {
        return !TPortas::progresso().aberta(TJanelaProgresso::Download)
               && !TPortas::progresso().aberta(TJanelaProgresso::Upload) && comp().comunicacao()->listaPendente().isEmpty();
    }
    QGroupBox* caixaBastidor(int b)
    {
        return janela().findChild<QGroupBox*>(b == 0 ? QStringLiteral("gbPrincipal") : QStringLiteral("gbBastidor%1").arg(b));
    }
    // "Programação" of a cabinet, then the automatic whole read.
    void abreBastidor(int b)
    {
        QGroupBox* gb = caixaBastidor(b);
        ASSERT_TRUE(gb && gb->isVisible()) << b;
        QTest::mouseClick(gb->findChild<QPushButton*>(), Qt::LeftButton);
        ASSERT_TRUE(editor());
        ASSERT_EQ(TCpuCondominio::getInstance()->fBastidorAtual, b);
        ASSERT_TRUE(espera([] { return TPortas::progresso().aberta(TJanelaProgresso::Download); }, 5000));
        ASSERT_TRUE(espera([this] { return ocioso(); }, 30000));
        ASSERT_TRUE(editor()->jaRealizouDownloadUmaVez());
    }
    void fechaEditor()
    {
        editor()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(editor());
        EXPECT_EQ(janela().paginaAtual(), TTFrmPrincipal::tbsBastidores);
        EXPECT_TRUE(comp().conectado());
    }
    void digita(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, t);
        emit e->editingFinished();
    }
    bool clica(TAcaoEditor a)
    {
        QToolButton* b = editor()->botao(a);
        if (!b->isEnabled())
            return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return espera([this] { return ocioso(); }, 30000);
    }

    QTemporaryDir dir;
    TRegistroTemporario reg;
    TNotificadorGravador notif;
    TSimuladorProcesso sim;
    TRelogioAcelerado acelerado{5};
    TInicializacao ini{&notif};
};

TEST_F(PontaAPontaCondominio, TresBastidoresDoClienteAoDump)
{
    // Client page -> serial dialog -> the pty.
    QTest::mouseClick(janela().paginaClientes()->btnConectar, Qt::LeftButton);
    TTDlgComSerial* dlg = comp().dialogoSerial();
    ASSERT_TRUE(dlg) << notif.mensagens.join('|').toStdString() << " linha " << comp().vtblCliente().linhaAtual();
    dlg->cbPortas->setEditText(sim.pty());
    QTest::mouseClick(dlg->btnConectar, Qt::LeftButton);

    // The scan ends on the cabinet page with one box per cabinet.
    ASSERT_TRUE(espera([&] { return janela().paginaAtual() == TTFrmPrincipal::tbsBastidores; }))
        << notif.mensagens.join('|').toStdString();
    ASSERT_TRUE(caixaBastidor(1) && caixaBastidor(2));

    // Every cabinet's numbers must be known before anything is sent: read 1 and 2, then 0.
    abreBastidor(2);
    EXPECT_EQ(editor()->lblBastidor()->text(), "Bastidor 2 ");
    const QString versaoFw = editor()->barraDeStatus()->textoPainel(2);
    const QString versaoHw = editor()->barraDeStatus()->textoPainel(3);
    EXPECT_TRUE(versaoFw.startsWith("Versão de firmware: ")) << versaoFw.toStdString();
    // While it is open the main window shows its logo: no other cabinet is chosen under it.
    EXPECT_EQ(janela().paginaAtual(), TTFrmPrincipal::tbsLogo);
    comp().chamaProgramacao(tmCondominio, 0);
    EXPECT_EQ(TCpuCondominio::getInstance()->fBastidorAtual, 2);
    EXPECT_EQ(editor()->lblBastidor()->text(), "Bastidor 2 ");
    // Read, but the other cabinets' numbers are not known yet: sending waits, and the user is told.
    EXPECT_FALSE(editor()->lblAtencao()->isHidden());
    EXPECT_EQ(notif.mensagens.value(0), QStringLiteral("Sistema com bastidor(es) instalado(s). Para enviar e/ou "
                                                       "alterar a programação, \rfeche essa tela e abra a programação "
                                                       "do(s) outro(s) bastidor(es) e depois volte para essa programação!"));
    EXPECT_EQ(editor()->edtFlexRamal(0)->text(), "500");
    EXPECT_FALSE(editor()->botao(TAcaoEditor::EnviarTudo)->isEnabled());
    fechaEditor();
    abreBastidor(1);
    fechaEditor();

    // Cabinet 2 again: restored from the copy kept for it, no second read.
    QTest::mouseClick(caixaBastidor(2)->findChild<QPushButton*>(), Qt::LeftButton);
    ASSERT_TRUE(editor());
    EXPECT_TRUE(TTFrmResperaRestaurarDados::instancia());
    EXPECT_FALSE(TPortas::progresso().aberta(TJanelaProgresso::Download));
    EXPECT_EQ(editor()->edtFlexRamal(1)->text(), "501");
    EXPECT_TRUE(espera([] { return !TTFrmResperaRestaurarDados::instancia(); }, 5000));
    EXPECT_FALSE(editor()->jaRealizouDownloadUmaVez());
    // Restored, the cabinet keeps its versions in the status bar.
    EXPECT_EQ(editor()->barraDeStatus()->textoPainel(2), versaoFw);
    EXPECT_EQ(editor()->barraDeStatus()->textoPainel(3), versaoHw);
    fechaEditor();

    abreBastidor(0);
    EXPECT_TRUE(editor()->lblAtencao()->isHidden());
    notif.mensagens.clear();
    EXPECT_TRUE(editor()->botao(TAcaoEditor::EnviarTudo)->isEnabled()) << notif.mensagens.join('|').toStdString();

    // One field on each page.
    digita(editor()->edtFlexRamal(5), "777");
    editor()->MegaMenuMenuSubItemClick(1);
    digita(editor()->edtSenha(2), "4321");
    editor()->MegaMenuMenuSubItemClick(2);
    editor()->cbbConfigCategoria(4)->setCurrentIndex(0);
    editor()->MegaMenuMenuSubItemClick(3);
    editor()->MegaMenuMenuSubItemClick(tagTronco);
    ASSERT_TRUE(editor()->chkHabilitaTronco(52));
    editor()->chkHabilitaTronco(52)->setChecked(true);
    editor()->cbbConfigCategoriaTroncos(52)->setCurrentIndex(1);
    // "Enviar Página" on the trunk page takes the trunks' categories only (the
    // parameter is shared): the extension's category still waits to be sent.
    ASSERT_TRUE(editor()->pendentes().contem("ConfigCategoria[b0:4]"));
    ASSERT_TRUE(clica(TAcaoEditor::EnviarPagina)) << notif.mensagens.join('|').toStdString();
    EXPECT_TRUE(editor()->pendentes().contem("ConfigCategoria[b0:4]"));
    EXPECT_FALSE(editor()->pendentes().contem("ConfigCategoria[b0:52]")) << editor()->pendentes().chaves().join(' ').toStdString();
    editor()->MegaMenuMenuSubItemClick(4);
    digita(editor()->edtTabelaPermissao(21), "55");
    editor()->MegaMenuMenuSubItemClick(6);
    digita(editor()->edtRotaSaida(1), "12");
    editor()->MegaMenuMenuSubItemClick(5);
    digita(editor()->edtTempFlash(), "300");
    digita(editor()->edtRamalAtend(1), "501"); // an extension of cabinet 2

    // "Enviar Página" on the general page, then "Enviar Tudo".
    ASSERT_TRUE(clica(TAcaoEditor::EnviarPagina)) << notif.mensagens.join('|').toStdString();
    ASSERT_TRUE(clica(TAcaoEditor::EnviarTudo)) << notif.mensagens.join('|').toStdString();
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|').toStdString();

    // The generator fills a run of fields.
    editor()->MegaMenuMenuSubItemClick(0);
    {
        TfrmGerarProgramacao g(*editor(), TArmazemBastidores::instancia().retornaListaRamaisBastidor(0), 0, editor());
        g.show();
        QTest::keyClicks(g.edtNumFisicoInicial(), "10");
        QTest::keyClicks(g.edtQtdeParaGerar(), "3");
        QTest::keyClicks(g.edtNumFlexivelIncial(), "900");
        QTest::mouseClick(g.btnGerar(), Qt::LeftButton);
    }
    EXPECT_EQ(editor()->edtFlexRamal(10)->text(), "900");
    EXPECT_EQ(editor()->edtFlexRamal(12)->text(), "902");

    // The monitor: cabinet 2's position 3 turns red on the scripted event.
    QTest::mouseClick(editor()->botao(TAcaoEditor::CTI), Qt::LeftButton);
    auto* monitor = editor()->findChild<TTFrmCTICondominio*>();
    ASSERT_TRUE(monitor);
    QFrame* painel = monitor->painel(2, 3);
    ASSERT_TRUE(painel);
    EXPECT_EQ(TTFrmCTICondominio::texto(painel), "503");
    EXPECT_TRUE(espera([&] { return TTFrmCTICondominio::cor(painel) == TTFrmCTICondominio::corVermelho; }, 5000));
    monitor->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // What the console holds now is what it sent.
    const QByteArray imagem = img().getMatrizProg();
    const QStringList ramais = TArmazemBastidores::instancia().retornaListaRamaisBastidor(0);
    const QStringList troncos = TArmazemBastidores::instancia().retornaListaTroncosBastidor(0);
    QList<QByteArray> itens;
    img().getFormatedAddrAll(itens, ramais, troncos, editor()->slotsVinculo(), 0, "0011", false, true, true);

    // Sent from the main cabinet, the system settings are in the copy kept for
    // cabinet 2 too, which reopening it restores.
    EXPECT_EQ(TArmazemBastidores::instancia().retornaMatProgramacao(2).mid(4475, 1), QByteArray(1, '\x03'));

    // Disconnecting removes the cabinet buttons and what was kept per cabinet. The
    // numbers the generator filled were not sent: asked first, thrown away.
    notif.escolhas = {2};
    QTest::mouseClick(janela().btnDesconectar, Qt::LeftButton);
    EXPECT_EQ(notif.perguntas.value(0), TEditorBase::msgEdicoesPendentes);
    ASSERT_TRUE(espera([&] { return !comp().conectado(); }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela().findChild<QGroupBox*>(QStringLiteral("gbBastidor1")));
    EXPECT_FALSE(janela().findChild<QGroupBox*>(QStringLiteral("gbBastidor2")));
    EXPECT_TRUE(TArmazemBastidores::instancia().retornaListaRamaisBastidor(0).isEmpty());
    ASSERT_TRUE(sim.parar());

    // Byte-exact per cabinet: the cabinet's own items on cabinet 0, the system ones everywhere.
    int sistema = 0;
    for (const QByteArray& item : itens) {
        const int b = quint8(item.at(0));
        const int addr = quint8(item.at(1)) * 256 + quint8(item.at(2));
        const int n = quint8(item.at(3));
        const QByteArray dump = le(dir.filePath(QStringLiteral("dump/bastidor%1.bin").arg(b)));
        ASSERT_FALSE(dump.isEmpty()) << b;
        EXPECT_EQ(dump.mid(addr, n), item.mid(4)) << "cabinet " << b << " address " << addr;
        EXPECT_EQ(item.mid(4), imagem.mid(addr, n));
        if (b != 0)
            ++sistema;
    }
    EXPECT_GT(sistema, 0);
    const QByteArray d2 = le(dir.filePath("dump/bastidor2.bin"));
    EXPECT_EQ(d2.mid(4475, 1), QByteArray(1, '\x03')); // flash 300 ms on cabinet 2 too
    const QByteArray d0 = le(dir.filePath("dump/bastidor0.bin"));
    EXPECT_EQ(d0.mid(4520 + 184 * 5, 3), QByteArray("\x00\x07\x77", 3));
    EXPECT_EQ(d0.mid(3488, 3), QByteArray("\x55\xFF\xFF", 3));
    EXPECT_EQ(d0.mid(4476, 2), QByteArray("\x01\x61", 2)); // 2 x 176 + 1
    EXPECT_EQ(d0.mid(4520 + 184 * 52 + 16, 1), QByteArray(1, '\xF5'));
    EXPECT_EQ(d0.mid(4693 + 184 * 52, 2), QByteArray("\x01\xFF", 2));
}

} // namespace
