// From the client page to an open PABX editor against rozavorovir-simulador,
// clicking the real windows offscreen.
#include "comum/aguarda.h"
#include "comum/imagens_pabx.h"
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "comum/visibilidade.h"
#include "link/portas.h"
#include "modelos/thistorico.h"
#include "modelos/tregistromodelos.h"
#include "condominio/editor/ttfrmprogramacaocondominio.h"
#include "condominio/tcpucondominio.h"
#include "condominio/te2promcondominio.h"
#include "ui/comparacao/tdlghistorico.h"
#include "register/taplicacao.h"
#include "link/trelogio.h"
#include "link/trelogioacelerado.h"
#include "link/ttcomunicacao.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/tcpupabx.h"
#include "pabx/monitor/tportamonitorpabx.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "ui/janelas/tbalaoaviso.h"
#include "ui/janelas/tbarradestatus.h"
#include "ui/janelas/tjanelasprogresso.h"
#include "ui/janelas/tjanelatransferencia.h"
#include "ui/janelas/torigemimagem.h"
#include "shell/tconexaojanelas.h"
#include "shell/tinicializacao.h"
#include "register/tregistrogravacoes.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttfrmprincipal.h"
#include "tsimuladorprocesso.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString semComunicacao = QStringLiteral(
    "Não foi possível estabelecer a comunicação!\rVerifique as configurações e se o cabo está conectado corretamente.");

class Conexao : public ::testing::Test
{
protected:
    // `deFabrica`: the simulator's own image instead of a random one.
    void inicia(const QStringList& opcoesSimulador, const QString& senha = QStringLiteral("7248"),
                bool deFabrica = false)
    {
        central = imagemAleatoria(41);
        const QString img = dir.filePath("central.bin");
        ASSERT_TRUE(gravaArquivo(img, central));
        log = dir.filePath("sim.log");
        QStringList opcoes{"--modelo", "pabx", "--porta", "0", "--log", log};
        if (!deFabrica)
            opcoes << "--imagem" << img;
        ASSERT_TRUE(sim.iniciar(opcoes + opcoesSimulador));
        ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta) << notif.mensagens.join('|');
        TClienteDao().criar(TCliente("0", QString::number(sim.porta()), "5", QStringLiteral("Loja Teste"),
                                     "PABX ZEPH", "127.0.0.1", senha));
        comp().carregaClientes();
        comp().vtblCliente().setLinhaAtual(comp().vtblCliente().localiza("nome", QStringLiteral("Loja Teste")));
    }
    // The link and the windows five times faster than real time: a refused or silent
    // log-in's time-outs, the delayed first read, the keep-alive and the pause before a
    // transfer window closes keep their proportions at a fifth of the wait. A test
    // that moves time by hand sets its own clock instead.
    void SetUp() override { ini.setRelogio(&acelerado); }
    void TearDown() override
    {
        if (auto* e = TTFrmProgramacaoPabx::instancia())
            delete e;
    }
    TConexaoJanelas& comp() { return static_cast<TConexaoJanelas&>(*ini.compNoView()); }
    TTFrmPrincipal& janela() { return *ini.janela(); }
    // "Conectar" on the client page, then "Conectar" in the TCP dialog.
    void conectaPeloDialogo()
    {
        QTest::mouseClick(janela().paginaClientes()->btnConectar, Qt::LeftButton);
        ASSERT_NE(comp().dialogoTcp(), nullptr) << janela().paginaClientes()->btnConectar->isEnabled() << janela().paginaClientes()->btnConectar->isVisible() << janela().paginaAtual();
        EXPECT_EQ(comp().dialogoTcp()->edtIP->text(), "127.0.0.1");
        EXPECT_EQ(comp().dialogoTcp()->edtPorta->text(), QString::number(sim.porta()));
        QTest::mouseClick(comp().dialogoTcp()->btnConectar, Qt::LeftButton);
    }
    bool espera(const std::function<bool()>& f, int ms = 20000) { return aguarda(f, ms); }
    QString status(int painel) { return janela().barraDeStatus()->textoPainel(painel); }
    // Pictures for a look by eye when ROZAVOROVIR_RETRATOS names a folder.
    static void retrata(QWidget* w, const char* nome)
    {
        const QString pasta = qEnvironmentVariable("ROZAVOROVIR_RETRATOS");
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        QApplication::processEvents();
        w->window()->grab().save(QDir(pasta).filePath(QString::fromLatin1(nome) + ".png"));
    }

    QTemporaryDir dir;
    TRegistroTemporario reg;
    TNotificadorGravador notif;
    TSimuladorProcesso sim;
    TRelogioAcelerado acelerado{5};
    TRelogioVirtual relogio; // outlives the start-up, whose timers it keeps
    TInicializacao ini{&notif};
    QByteArray central;
    QString log;
};

TEST_F(Conexao, ConectaLeTudoMantemVivoEDesconecta)
{
    inicia({"--fw", "132", "--hw", "002"});
    conectaPeloDialogo();
    EXPECT_TRUE(espera([&] { return janela().paginaAtual() == TTFrmPrincipal::tbsConectando; }, 2000));
    ASSERT_TRUE(espera([] { return TTFrmProgramacaoPabx::instancia() != nullptr; })) << notif.mensagens.join('|');
    ASSERT_TRUE(espera([&] { return comp().conectado(); }));
    EXPECT_EQ(status(0), QStringLiteral("Conectado"));
    retrata(&janela(), "principal_conectado");
    EXPECT_EQ(status(2), QStringLiteral("Versão de firmware: 1.3.2"));
    EXPECT_EQ(status(3), QStringLiteral("Versão da base de dados: 0.0.2"));

    // The editor starts the whole read by itself; the download window shows its progress.
    ASSERT_TRUE(espera([] { return TPortas::progresso().aberta(TJanelaProgresso::Download); }));
    ASSERT_TRUE(espera([] { return !TPortas::progresso().aberta(TJanelaProgresso::Download); }, 30000));
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|');
    EXPECT_EQ(TCpuPabx::getInstance()->E2Prom().getMatrizProg(),
              aplicaItens(imagemCarimbada(), central, listaToda(false)));

    // Idle and connected: a keep-alive within about 5 s.
    const qsizetype antes = leArquivo(log).count("RX F0 01 76 25");
    EXPECT_TRUE(espera([&] { return leArquivo(log).count("RX F0 01 76 25") > antes; }, 7000));

    // Connected: "Conectar" is off, and a second connection is not started
    // under the live one (the editor stays, no second socket).
    QPushButton* conectar = janela().paginaClientes()->btnConectar;
    EXPECT_FALSE(conectar->isEnabled());
    QPointer<TTFrmProgramacaoPabx> editor = TTFrmProgramacaoPabx::instancia();
    comp().conectar();
    comp().actConectar();
    EXPECT_EQ(comp().dialogoTcp(), nullptr);
    EXPECT_TRUE(editor);
    EXPECT_TRUE(comp().conectado());
    // "Resetar" waits for an option while connected...
    auto* opcoes = editor->findChild<QComboBox*>(QStringLiteral("cmbBoxOpcoesDeReset"));
    auto* resetar = editor->findChild<QPushButton*>(QStringLiteral("btnResetar"));
    ASSERT_TRUE(opcoes && resetar);
    opcoes->setCurrentIndex(1);
    EXPECT_TRUE(resetar->isEnabled());

    QTest::mouseClick(janela().btnDesconectar, Qt::LeftButton);
    EXPECT_TRUE(espera([&] { return leArquivo(log).contains("RX F0 01 75 C7"); }, 5000));
    EXPECT_FALSE(comp().conectado());
    EXPECT_EQ(status(0), QStringLiteral("Desconectado"));
    EXPECT_FALSE(janela().btnDesconectar->isEnabled());
    EXPECT_TRUE(conectar->isEnabled());
    // ...and is off while not connected, whatever option is chosen.
    EXPECT_FALSE(resetar->isEnabled());
    opcoes->setCurrentIndex(2);
    EXPECT_FALSE(resetar->isEnabled());
}

// Write packets ('f') the simulator received.
int escritas(const QString& log)
{
    int n = 0;
    for (const QByteArray& linha : leArquivo(log).split('\n'))
        if (linha.startsWith("RX F0") && linha.split(' ').value(3) == "66")
            ++n;
    return n;
}

TJanelaTransferencia* janelaDownload()
{
    auto* p = dynamic_cast<TJanelasProgresso*>(&TPortas::progresso());
    return p ? p->janela(TJanelaProgresso::Download) : nullptr;
}

// Reconnecting with the editor open must not leave it showing the blank image of
// the new connection where "Enviar Tudo" would wipe the central.
TEST_F(Conexao, ReconexaoLeTudoDeNovoENaoEnviaImagemQueNaoVeioDaCentral)
{
    inicia({"--fw", "132", "--hw", "002"});
    conectaPeloDialogo();
    ASSERT_TRUE(espera([] { return TPortas::progresso().aberta(TJanelaProgresso::Download); }));
    ASSERT_TRUE(espera([] { return !TPortas::progresso().aberta(TJanelaProgresso::Download); }, 30000));
    QPointer<TTFrmProgramacaoPabx> primeiro = TTFrmProgramacaoPabx::instancia();

    QTest::mouseClick(janela().btnDesconectar, Qt::LeftButton);
    ASSERT_TRUE(espera([&] { return !comp().conectado(); }));
    ASSERT_NE(TTFrmProgramacaoPabx::instancia(), nullptr) << "the editor stays open";
    conectaPeloDialogo();

    // The whole programming is read again; this read is cancelled half-way.
    ASSERT_TRUE(espera([] { return janelaDownload() != nullptr; })) << notif.mensagens.join('|');
    EXPECT_TRUE(primeiro.isNull()) << "the editor opens afresh for the new connection";
    TTFrmProgramacaoPabx* e = TTFrmProgramacaoPabx::instancia();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(comp().conectado());
    EXPECT_NE(janela().paginaAtual(), TTFrmPrincipal::tbsConectando);
    QTest::mouseClick(janelaDownload()->btnCancelar(), Qt::LeftButton);
    ASSERT_TRUE(espera([] { return !TPortas::progresso().aberta(TJanelaProgresso::Download); }));

    // A part-read image is not the central's: neither button sends it.
    for (auto acao : {TAcaoEditor::EnviarTudo, TAcaoEditor::EnviarPagina}) {
        notif.mensagens.clear();
        QTest::mouseClick(e->botao(acao), Qt::LeftButton);
        EXPECT_EQ(notif.mensagens, QStringList{QString::fromUtf8(TOrigemImagem::msgImagemNaoCarregada)});
    }
    EXPECT_FALSE(TPortas::progresso().aberta(TJanelaProgresso::Upload));
    EXPECT_EQ(escritas(log), 0);

    // Once read whole, it may go back.
    notif.mensagens.clear();
    QTest::mouseClick(e->botao(TAcaoEditor::ReceberTudo), Qt::LeftButton);
    ASSERT_TRUE(espera([] { return TPortas::progresso().aberta(TJanelaProgresso::Download); }));
    ASSERT_TRUE(espera([] { return !TPortas::progresso().aberta(TJanelaProgresso::Download); }, 30000));
    EXPECT_EQ(TCpuPabx::getInstance()->E2Prom().getMatrizProg(),
              aplicaItens(imagemCarimbada(), central, listaToda(false)));
    QTest::mouseClick(e->botao(TAcaoEditor::EnviarTudo), Qt::LeftButton);
    EXPECT_TRUE(espera([&] { return escritas(log) > 0; }, 5000)) << notif.mensagens.join('|');
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|');
}

TEST_F(Conexao, SenhaErrada)
{
    inicia({}, QStringLiteral("1111"));
    conectaPeloDialogo();
    ASSERT_TRUE(espera([&] { return !notif.mensagens.isEmpty(); }, 20000));
    EXPECT_EQ(notif.mensagens, QStringList{"Senha do cliente incorreta!"});
    EXPECT_EQ(janela().paginaAtual(), TTFrmPrincipal::tbsClientes);
    EXPECT_FALSE(comp().conectado());
}

TEST_F(Conexao, CentralMudaDepoisDeTMais1Envios)
{
    inicia({"--mudo"});
    conectaPeloDialogo();
    ASSERT_TRUE(espera([&] { return !notif.mensagens.isEmpty(); }, 20000));
    EXPECT_EQ(notif.mensagens, QStringList{semComunicacao});
    // The client's 5 attempts: six copies (the simulator may log the last one a moment later).
    EXPECT_TRUE(espera([&] { return leArquivo(log).count("RX F0 06 60") == 6; }, 2000));
    EXPECT_EQ(janela().paginaAtual(), TTFrmPrincipal::tbsClientes);
}

TEST_F(Conexao, BaseDeDadosIncompativelDesconecta)
{
    // The windows' and the link's timers (the delayed whole read among them) on a
    // clock of the test's own.
    ini.setRelogio(&relogio);
    inicia({"--hw", "003"});
    conectaPeloDialogo();
    ASSERT_TRUE(espera([&] { return !notif.mensagens.isEmpty(); }));
    EXPECT_EQ(notif.mensagens, QStringList{QString::fromUtf8(TConexaoJanelas::msgVersaoIncompativel)});
    EXPECT_FALSE(comp().conectado());
    EXPECT_EQ(status(0), QStringLiteral("Desconectado"));
    // Nothing is read from an incompatible central: every timer the connection
    // started runs out, and no read begins (it would open its window at once).
    relogio.avancar(60'000);
    EXPECT_FALSE(TPortas::progresso().aberta(TJanelaProgresso::Download));
    EXPECT_FALSE(leArquivo(log).contains("RX F0 04 64"));
    EXPECT_EQ(notif.mensagens.size(), 1) << notif.mensagens.join('|');
}

// The serial device a client was connected on is kept in its record and offered
// first next time; the read after connecting goes into the client's history.
TEST_F(Conexao, SerialGuardaODispositivoEOOfereceDeNovo)
{
    inicia({});
    TSimuladorProcesso cond;
    ASSERT_TRUE(cond.iniciar({"--modelo", "cond32"}));
    TClienteDao().criar(TCliente("5", QStringLiteral("Portaria"), "TRIVANO 32 (MX-100)", "7248"));
    comp().carregaClientes();
    comp().vtblCliente().setLinhaAtual(comp().vtblCliente().localiza("nome", QStringLiteral("Portaria")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela()));
    TPaginaClientes* p = janela().paginaClientes();
    for (QWidget* b : {p->btnConectar, p->btnAbrirRozavorovir, p->btnHistorico})
        EXPECT_TRUE(inteiroNaJanela(b)) << b->objectName().toStdString();
    retrata(&janela(), "clientes_historico");

    QTest::mouseClick(janela().paginaClientes()->btnConectar, Qt::LeftButton);
    ASSERT_NE(comp().dialogoSerial(), nullptr);
    comp().dialogoSerial()->cbPortas->setEditText(cond.pty());
    QTest::mouseClick(comp().dialogoSerial()->btnConectar, Qt::LeftButton);
    ASSERT_TRUE(espera([&] { return comp().conectado(); })) << notif.mensagens.join('|');
    EXPECT_EQ(TClienteDao().lerTodos().last().fSerial, cond.pty());
    const QString historico = TAplicacao::pastaDeDados() + QStringLiteral("historico");
    ASSERT_TRUE(espera([&] { return !THistorico::lista(historico, "Portaria").isEmpty(); }, 30000));
    EXPECT_EQ(THistorico::lista(historico, "Portaria").first().acao, "Receber Tudo");

    comp().desconectar();
    ASSERT_TRUE(espera([&] { return !comp().conectado(); }));
    QTest::mouseClick(janela().paginaClientes()->btnConectar, Qt::LeftButton);
    ASSERT_NE(comp().dialogoSerial(), nullptr);
    EXPECT_EQ(comp().dialogoSerial()->porta(), cond.pty());
    QTest::mouseClick(comp().dialogoSerial()->btnCancelar, Qt::LeftButton);
}

TEST_F(Conexao, HostVazioNoDialogoNaoConecta)
{
    inicia({});
    QTest::mouseClick(janela().paginaClientes()->btnConectar, Qt::LeftButton);
    ASSERT_NE(comp().dialogoTcp(), nullptr);
    retrata(comp().dialogoTcp(), "dialogo_tcp");
    comp().dialogoTcp()->edtIP->clear();
    QTest::mouseClick(comp().dialogoTcp()->btnConectar, Qt::LeftButton);
    retrata(comp().dialogoTcp(), "dialogo_tcp_balao");
    ASSERT_NE(TBalaoAviso::atual(), nullptr);
    EXPECT_EQ(TBalaoAviso::atual()->texto(), QString::fromUtf8(TPaginaClientes::avisoCampo));
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), comp().dialogoTcp()->edtIP);
    EXPECT_TRUE(comp().dialogoTcp()->isVisible());
    // Typing letters into the port is refused; cancel leaves the register as it was.
    QTest::keyClicks(comp().dialogoTcp()->edtPorta, "12a3456");
    EXPECT_EQ(comp().dialogoTcp()->edtPorta->text(), QString::number(sim.porta()));
    QPointer<TTDlgComEthernet> dialogo = comp().dialogoTcp();
    QTest::mouseClick(dialogo->btnCancelar, Qt::LeftButton);
    // Gone (freed on close) with every event it could have left behind handled.
    ASSERT_TRUE(espera([&] { return dialogo.isNull(); }, 5000));
    EXPECT_FALSE(comp().comunicacao()->linkAberto());
    EXPECT_TRUE(leArquivo(log).isEmpty());
    EXPECT_EQ(janela().paginaAtual(), TTFrmPrincipal::tbsClientes);
    EXPECT_EQ(TClienteDao().lerTodos().last().fHost, "127.0.0.1");
}


// The host and port could not be stored: the dialog stays with the reason and
// nothing connects to the address stored before.
TEST_F(Conexao, DialogoTcpQueNaoGravouNaoConecta)
{
    inicia({});
    QTest::mouseClick(janela().paginaClientes()->btnConectar, Qt::LeftButton);
    ASSERT_NE(comp().dialogoTcp(), nullptr);
    comp().dialogoTcp()->edtIP->setText(QStringLiteral("servidor’loja"));
    QTest::mouseClick(comp().dialogoTcp()->btnConectar, Qt::LeftButton);
    ASSERT_TRUE(espera([&] { return !notif.mensagens.isEmpty(); }, 5000));
    EXPECT_EQ(notif.mensagens,
              QStringList{QStringLiteral("O caractere ’ não pode ser gravado; use apenas letras acentuadas do português")});
    ASSERT_NE(comp().dialogoTcp(), nullptr);
    EXPECT_TRUE(comp().dialogoTcp()->isVisible());
    EXPECT_EQ(comp().dialogoTcp()->edtIP->text(), QStringLiteral("servidor’loja")) << "what was typed stays";
    QCoreApplication::processEvents();
    EXPECT_NE(janela().paginaAtual(), TTFrmPrincipal::tbsConectando);
    EXPECT_FALSE(comp().comunicacao()->linkAberto());
    EXPECT_EQ(TClienteDao().lerTodos().last().fHost, "127.0.0.1");

    // Corrected, it goes on.
    comp().dialogoTcp()->edtIP->setText(QStringLiteral("127.0.0.1"));
    QTest::mouseClick(comp().dialogoTcp()->btnConectar, Qt::LeftButton);
    EXPECT_TRUE(espera([&] { return comp().conectado(); })) << notif.mensagens.join('|');
}

// Closing the main window ends the console, an off-line editor included.
TEST_F(Conexao, FecharAJanelaPrincipalEncerraOProgramaComOEditorAberto)
{
    ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta) << notif.mensagens.join('|');
    TClienteDao().criar(TCliente("0", "4000", "5", QStringLiteral("Loja Teste"), "PABX ZEPH", "127.0.0.1", "7248"));
    comp().carregaClientes();
    comp().vtblCliente().setLinhaAtual(comp().vtblCliente().localiza("nome", QStringLiteral("Loja Teste")));
    QTest::mouseClick(janela().paginaClientes()->btnAbrirRozavorovir, Qt::LeftButton);
    QPointer<TTFrmProgramacaoPabx> editor = TTFrmProgramacaoPabx::instancia();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());

    // The event loop of the program must end by itself; the guard only bounds a failure.
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guarda.start(5000);
    QTimer::singleShot(0, &janela(), [this] { janela().close(); });
    EXPECT_EQ(QApplication::exec(), 0) << "the console went on running";
    EXPECT_FALSE(janela().isVisible());
    EXPECT_TRUE(editor.isNull() || !editor->isVisible()) << "the editor closes with the main window";
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|');
}

bool centradoEm(const QWidget* janela, const QRect& area)
{
    const QPoint d = janela->frameGeometry().center() - area.center();
    return d.manhattanLength() <= 4;
}

// The editor opens in the middle of the screen and in front; the windows it leads
// to belong to it and are centred on it; after a read the editor is in front again.
TEST_F(Conexao, JanelasDoEditorPertencemAEleECentradas)
{
    inicia({"--fw", "132", "--hw", "002"});
    conectaPeloDialogo();
    ASSERT_TRUE(espera([] { return janelaDownload() != nullptr && janelaDownload()->isVisible(); }))
        << notif.mensagens.join('|');
    TTFrmProgramacaoPabx* e = TTFrmProgramacaoPabx::instancia();
    ASSERT_NE(e, nullptr);
    EXPECT_NE(janela().paginaAtual(), TTFrmPrincipal::tbsConectando) << "connected, not connecting";
    EXPECT_TRUE(centradoEm(e, e->screen()->availableGeometry())) << e->frameGeometry().center().x();

    TJanelaTransferencia* download = janelaDownload();
    EXPECT_EQ(download->parentWidget(), e);
    EXPECT_TRUE(centradoEm(download, e->frameGeometry()));
    EXPECT_TRUE(download->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "caption buttons";
    ASSERT_TRUE(espera([] { return !TPortas::progresso().aberta(TJanelaProgresso::Download); }, 30000));
    EXPECT_TRUE(espera([&] { return QApplication::activeWindow() == e; }, 5000))
        << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");

    // The status monitor too.
    QTest::mouseClick(e->botao(TAcaoEditor::CTI), Qt::LeftButton);
    ASSERT_TRUE(espera([] { return TPortasPabx::monitor().existe(); }, 5000)) << notif.mensagens.join('|');
    QWidget* monitor = nullptr;
    ASSERT_TRUE(espera([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != e && w->isVisible() && w->parentWidget() == e)
                monitor = w;
        return monitor != nullptr;
    }, 5000));
    EXPECT_TRUE(centradoEm(monitor, e->frameGeometry())) << monitor->objectName().toStdString();
}


// The README's first try without hardware: connect to a fresh simulator, let the
// editor read it, and "Enviar Tudo" goes through without retyping anything.
TEST_F(Conexao, CentralDeFabricaDoSimuladorAceitaEnviarTudo)
{
    inicia({"--fw", "132", "--hw", "002"}, QStringLiteral("7248"), true);
    conectaPeloDialogo();
    ASSERT_TRUE(espera([] { return TPortas::progresso().aberta(TJanelaProgresso::Download); }))
        << notif.mensagens.join('|');
    ASSERT_TRUE(espera([] { return !TPortas::progresso().aberta(TJanelaProgresso::Download); }, 30000));
    TTFrmProgramacaoPabx* e = TTFrmProgramacaoPabx::instancia();
    ASSERT_NE(e, nullptr);
    QTest::mouseClick(e->botao(TAcaoEditor::EnviarTudo), Qt::LeftButton);
    ASSERT_TRUE(espera([] { return TPortas::progresso().aberta(TJanelaProgresso::Upload); }, 5000))
        << notif.mensagens.join('|');
    ASSERT_TRUE(espera([] { return !TPortas::progresso().aberta(TJanelaProgresso::Upload); }, 60000));
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|');
    EXPECT_GT(escritas(log), 0);

    // The write is in the record: who, which client, what, how many items, how it ended.
    const QList<TGravacao> registro = TRegistroGravacoes::lista(QStringLiteral("Loja Teste"));
    ASSERT_EQ(registro.size(), 1);
    EXPECT_EQ(registro[0].acao, "Enviar Tudo");
    EXPECT_EQ(registro[0].modelo, "PABX ZEPH");
    EXPECT_EQ(registro[0].resultado, "OK");
    EXPECT_GT(registro[0].itens, 100);
    EXPECT_EQ(registro[0].usuario, TRegistroGravacoes::usuarioDoSistema()) << "nobody logged in";
}

} // namespace

namespace {

// "Abrir no editor" of the history puts a cabinet's image only in that cabinet's
// editor: another cabinet's editor, or the off-line one (the main cabinet's) for
// another cabinet, would send it to the wrong cabinet.
TEST(HistoricoNoEditor, ImagemSoNoEditorDoSeuBastidor)
{
    TRegistroTemporario registro;
    TNotificadorGravador notif;
    TInicializacao ini(&notif);
    ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta) << notif.mensagens.join('|');
    auto& comp = static_cast<TConexaoJanelas&>(*ini.compNoView());
    TClienteDao().criar(TCliente("5", QStringLiteral("Prédio"), "TRIVANO 48/64/144", "7248"));
    comp.carregaClientes();
    comp.vtblCliente().setLinhaAtual(comp.vtblCliente().localiza("nome", QStringLiteral("Prédio")));

    const TDescritorModelo* d = TRegistroModelos::porNome("TRIVANO 48/64/144");
    ASSERT_NE(d, nullptr);
    const QString raiz = TAplicacao::pastaDeDados() + QStringLiteral("historico");
    QMap<int, QByteArray> imagens;
    for (int b : {0, 2}) {
        TE2PromCondominio e;
        e.zeraMatriz();
        QByteArray img = e.getMatrizProg();
        img[4000] = char(0x40 + b);
        imagens[b] = img;
        THistorico::TNovaEntrada nova;
        nova.dados.quando = QDateTime::currentDateTime().addSecs(b);
        nova.dados.acao = QStringLiteral("Receber Tudo");
        nova.dados.cliente = QStringLiteral("Prédio");
        nova.dados.modelo = d->nome;
        nova.dados.resultado = QStringLiteral("OK");
        nova.dados.bastidores = {b};
        nova.depois[b] = img;
        QString erro;
        ASSERT_FALSE(THistorico::grava(raiz, *d, nova, &erro).isEmpty()) << erro.toStdString();
    }

    comp.abrirHistorico();
    TDlgHistorico* dlg = comp.dialogoHistorico();
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->lstHistorico->topLevelItemCount(), 2);
    auto abre = [&](int b) {
        notif.mensagens.clear();
        for (int i = 0; i < dlg->entradas().size(); ++i)
            if (dlg->entradas().at(i).bastidores.value(0) == b)
                dlg->lstHistorico->setCurrentItem(dlg->lstHistorico->topLevelItem(i));
        QTest::mouseClick(dlg->btnAbrirNoEditor, Qt::LeftButton);
    };
    auto imagemDoEditor = [] { return TCpuCondominio::getInstance()->E2Prom().getMatrizProg(); };

    // Off line the editor is the main cabinet's: cabinet 2's image is not put there.
    abre(2);
    EXPECT_EQ(TTFrmProgramacaoCondominio::instancia(), nullptr);
    ASSERT_EQ(notif.mensagens.size(), 1);
    EXPECT_TRUE(notif.mensagens.first().startsWith("Esta programação é do bastidor 2, e sem conexão")) << notif.mensagens.first().toStdString();

    abre(0);
    ASSERT_NE(TTFrmProgramacaoCondominio::instancia(), nullptr) << notif.mensagens.join('|').toStdString();
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|').toStdString();
    EXPECT_EQ(imagemDoEditor().at(4000), char(0x40));

    // With the main cabinet's editor open, cabinet 2's image is refused and changes nothing.
    abre(2);
    ASSERT_EQ(notif.mensagens.size(), 1);
    EXPECT_EQ(notif.mensagens.first(),
              QString::fromUtf8(TConexaoJanelas::msgOutroBastidor).arg("bastidor 2", "bastidor principal"));
    EXPECT_EQ(imagemDoEditor().at(4000), char(0x40));
    delete TTFrmProgramacaoCondominio::instancia();
}

} // namespace
