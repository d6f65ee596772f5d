/*
 * Tests choosing where the register lives: TDlgBanco picks the embedded file or a database server,
 * and TInicializacao opens the saved choice at start. The DialogoBanco fixture injects a fake
 * keyring and an opening function that records each TConfigBanco tried and returns fErroAbertura,
 * where empty means success. Tests can therefore fail or pass an opening at will and then inspect
 * the settings file, the keyring and the notices. The last test runs against the tests' own
 * Firebird server, and a global environment stops that server at the end.
 */
#include "chaveirofalso.h"
#include "comum/aguarda.h"
#include "comum/notificador_gravador.h"
#include "comum/visibilidade.h"
#include "register/registrotemporario.h"
#include "register/taplicacao.h"
#include "register/ttgenericdao.h"
#include "shell/tconexaojanelas.h"
#include "shell/tdlgbanco.h"
#include "shell/tinicializacao.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttfrmprincipal.h"
#include "shell/usuarios/tsegurancaprincipal.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>

namespace {

void digita(QLineEdit* campo, const QString& texto)
{
    // Focus comes first so the keys reach this field. Ctrl+A and Backspace then empty it before
    // typing.
    campo->setFocus();
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, texto);
}

// "OK", and the wait for the chosen register's opening to end.
void confirma(TDlgBanco& dlg)
{
    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    // OK starts the opening without blocking the event loop, so the test polls abrindo() for up to
    // 60 seconds before looking at the outcome.
    EXPECT_TRUE(aguarda([&] { return !dlg.abrindo(); }, 60000));
}

// A port on 127.0.0.1 where nothing listens.
int portaFechada()
{
    QTcpServer s;
    EXPECT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    // Port 0 lets the system pick a free port. The server closes when s goes out of scope, so
    // connections to that port are refused.
    return s.serverPort();
}

class DialogoBanco : public ::testing::Test
{
protected:
    // The variable overrides the saved choice, so each test starts without it.
    void SetUp() override { qunsetenv("ROZAVOROVIR_BANCO"); }
    QString conteudoDoIni() const
    {
        QFile f(TAplicacao::arquivoConfigBanco());
        // An absent or unreadable file yields an empty string, so contains() checks on it come out
        // false.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    TRegistroTemporario fRegistro;
    TNotificadorGravador fNotificador;
    TChaveiroFalso fChaveiro;
    QList<TConfigBanco> fAberturas;
    // Records every attempt. Returning fErroAbertura lets a test decide failure (a non-empty
    // message) or success (empty).
    TDlgBanco::TAbertura fAbre = [this](const TConfigBanco& c) {
        fAberturas << c;
        return fErroAbertura;
    };
    QString fErroAbertura;
};

TEST_F(DialogoBanco, ServidorEscolhidoVaiParaOArquivoESenhaParaOChaveiro)
{
    TDlgBanco dlg(fChaveiro, fAbre);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_TRUE(dlg.rbEmbutido->isChecked()) << "the embedded file, as always, until a server is chosen";
    EXPECT_FALSE(dlg.edtHost->isEnabled());
    EXPECT_EQ(dlg.lblChaveiro->text(), QString::fromUtf8(TDlgBanco::msgComChaveiro));
    EXPECT_FALSE(dlg.lblAmbiente->isVisible());

    // Clicks 8 pixels in from the left at mid height, on the button's indicator side.
    QTest::mouseClick(dlg.rbServidor, Qt::LeftButton, {}, QPoint(8, dlg.rbServidor->height() / 2));
    ASSERT_TRUE(dlg.rbServidor->isChecked());
    EXPECT_TRUE(dlg.edtHost->isEnabled());
    digita(dlg.edtHost, "srv-registro");
    dlg.spnPorta->setFocus();
    // Ctrl+A selects the spin box text, so the typed digits replace the default port.
    QTest::keyClick(dlg.spnPorta, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dlg.spnPorta, "3051");
    digita(dlg.edtCaminho, "/dados/rozavorovir.fdb");
    EXPECT_EQ(dlg.edtUsuario->text(), "SYSDBA");
    digita(dlg.edtUsuario, "equipe");

    if (!qEnvironmentVariableIsEmpty("ROZAVOROVIR_RETRATOS"))
        dlg.grab().save(qEnvironmentVariable("ROZAVOROVIR_RETRATOS") + "/banco_de_dados.png");

    // Without the password nothing is tried.
    confirma(dlg);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(fAberturas.isEmpty());
    EXPECT_TRUE(dlg.edtSenha->hasFocus()) << "the balloon's field";

    // A failing control is identified by its object name.
    for (QWidget* w : std::initializer_list<QWidget*>{dlg.rbEmbutido, dlg.rbServidor, dlg.edtHost, dlg.spnPorta,
                                                      dlg.edtCaminho, dlg.edtUsuario, dlg.edtSenha, dlg.btnOk,
                                                      dlg.btnCancelar, dlg.lblChaveiro})
        EXPECT_TRUE(inteiroNaJanela(w)) << w->objectName().toStdString();
    digita(dlg.edtSenha, "s3gr'edo");

    // A register that does not open: told, nothing saved, the dialog stays.
    fErroAbertura = QStringLiteral("Não foi possível conectar ao servidor de banco de dados:\rsrv-registro/3051:/dados/rozavorovir.fdb");
    // A non-empty error fails the opening: the message reaches the notifier unchanged, and neither
    // the settings file nor the keyring is written.
    confirma(dlg);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(fNotificador.mensagens, QStringList{fErroAbertura});
    EXPECT_FALSE(QFile::exists(TAplicacao::arquivoConfigBanco()));
    EXPECT_TRUE(fChaveiro.senhas.isEmpty());

    fNotificador.mensagens.clear();
    fErroAbertura.clear();
    // With an empty error this second attempt succeeds, the dialog accepts and closes, and the
    // next-start notice follows.
    confirma(dlg);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(fAberturas.size(), 2);
    const TConfigBanco& tentado = fAberturas.last();
    EXPECT_TRUE(tentado.servidor);
    EXPECT_EQ(tentado.host, "srv-registro");
    EXPECT_EQ(tentado.porta, 3051);
    EXPECT_EQ(tentado.caminho, "/dados/rozavorovir.fdb");
    EXPECT_EQ(tentado.usuario, "equipe");
    EXPECT_EQ(tentado.senha, "s3gr'edo");
    EXPECT_EQ(fNotificador.mensagens, QStringList{QString::fromUtf8(TDlgBanco::msgProximoInicio)});

    // The password is in the keyring only.
    EXPECT_EQ(fChaveiro.senhas, (QMap<QString, QString>{{"equipe@srv-registro/3051:/dados/rozavorovir.fdb", "s3gr'edo"}}));
    // The keyring account is user@host/port:path, here
    // equipe@srv-registro/3051:/dados/rozavorovir.fdb, so each user and server gets its own entry.
    const QString ini = conteudoDoIni();
    EXPECT_TRUE(ini.contains("srv-registro")) << ini.toStdString();
    EXPECT_FALSE(ini.contains("s3gr")) << "never in a settings file";

    // Next start: the saved server, its password still to be fetched from the keyring.
    TConfigBanco proximo = *TAplicacao::configBanco();
    EXPECT_TRUE(proximo.servidor);
    EXPECT_EQ(proximo.enderecoServidor(), "srv-registro/3051:/dados/rozavorovir.fdb");
    EXPECT_EQ(proximo.usuario, "equipe");
    EXPECT_TRUE(proximo.senha.isEmpty());
    // ROZAVOROVIR_BANCO wins over the saved choice (scripts and tests rely on it).
    qputenv("ROZAVOROVIR_BANCO", "outro/3050:/x.fdb");
    // The variable's host/port:path text replaces the saved server, here outro on port 3050 with
    // path /x.fdb.
    EXPECT_EQ(TAplicacao::configBanco()->enderecoServidor(), "outro/3050:/x.fdb");
    // The dialog still shows the saved choice and its keyring password, and lblAmbiente marks that
    // the variable is in force.
    TDlgBanco comAmbiente(fChaveiro, fAbre);
    comAmbiente.show();
    EXPECT_TRUE(comAmbiente.lblAmbiente->isVisible());
    EXPECT_TRUE(comAmbiente.rbServidor->isChecked()) << "the dialog shows the saved choice";
    EXPECT_EQ(comAmbiente.edtSenha->text(), "s3gr'edo") << "read back from the keyring";
    qunsetenv("ROZAVOROVIR_BANCO");

    // Back to the embedded file.
    QTest::mouseClick(comAmbiente.rbEmbutido, Qt::LeftButton, {}, QPoint(8, comAmbiente.rbEmbutido->height() / 2));
    // Choosing the embedded file saves it with the default path and removes the server's password
    // from the keyring.
    confirma(comAmbiente);
    EXPECT_FALSE(TAplicacao::configBanco()->servidor);
    EXPECT_EQ(TAplicacao::configBanco()->caminho, TAplicacao::caminhoDoBancoDeDados());
    EXPECT_TRUE(fChaveiro.senhas.isEmpty()) << "the server's password left the keyring with the server";
}

TEST_F(DialogoBanco, SemChaveiroASenhaNaoFicaEmLugarNenhum)
{
    // An unavailable keyring returns nothing on read and refuses every write.
    TChaveiroFalso semChaveiro(false);
    TDlgBanco dlg(semChaveiro, fAbre);
    EXPECT_EQ(dlg.lblChaveiro->text(), QString::fromUtf8(TDlgBanco::msgSemChaveiro));
    // Widgets are set directly here, since only where the password ends up is checked.
    dlg.rbServidor->setChecked(true);
    dlg.edtHost->setText("srv");
    dlg.edtCaminho->setText("/r.fdb");
    dlg.edtSenha->setText("segredo");
    confirma(dlg);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(semChaveiro.senhas.isEmpty());
    EXPECT_FALSE(conteudoDoIni().contains("segredo"));
    // The server choice is saved even though its password could not be kept.
    EXPECT_TRUE(TAplicacao::configBanco()->servidor);
}

// A server slow to answer does not hold the console: the dialog says it is opening,
// takes no second "OK", and can be cancelled; what comes back later is not used.
TEST_F(DialogoBanco, AberturaDemoradaNaoPrendeOConsoleEPodeSerCancelada)
{
    QSemaphore liberada;
    std::atomic<int> tentativas{0};
    // The opening blocks on the semaphore, as a slow server would. The test carries on after the
    // click, which shows the opening runs off the GUI thread.
    TDlgBanco dlg(fChaveiro, [&](const TConfigBanco&) {
        ++tentativas;
        liberada.acquire();
        return QString();
    });
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.rbServidor->setChecked(true);
    dlg.edtHost->setText("srv-lento");
    dlg.edtCaminho->setText("/r.fdb");
    dlg.edtSenha->setText("segredo");

    QTest::mouseClick(dlg.btnOk, Qt::LeftButton);
    ASSERT_TRUE(dlg.abrindo());
    EXPECT_TRUE(dlg.lblAbrindo->isVisible());
    EXPECT_TRUE(inteiroNaJanela(dlg.lblAbrindo));
    if (!qEnvironmentVariableIsEmpty("ROZAVOROVIR_RETRATOS"))
        dlg.grab().save(qEnvironmentVariable("ROZAVOROVIR_RETRATOS") + "/banco_abrindo.png");
    EXPECT_FALSE(dlg.btnOk->isEnabled());
    EXPECT_FALSE(dlg.edtHost->isEnabled());
    EXPECT_TRUE(dlg.btnCancelar->isEnabled());
    // Return would trigger the default button, but OK is disabled, so no second attempt starts.
    QTest::keyClick(&dlg, Qt::Key_Return); // the default button, disabled: no second opening
    EXPECT_TRUE(aguarda([&] { return tentativas == 1; }));
    // The extra wait gives a wrongly started second attempt time to show in the counter.
    QTest::qWait(20);
    EXPECT_EQ(tentativas, 1);

    QTest::mouseClick(dlg.btnCancelar, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
    // Releasing the semaphore only after Cancel makes the answer arrive late. It must produce no
    // settings file, keyring entry or notice.
    liberada.release();
    QTest::qWait(50); // the late answer arrives and is dropped
    EXPECT_FALSE(QFile::exists(TAplicacao::arquivoConfigBanco()));
    EXPECT_TRUE(fChaveiro.senhas.isEmpty());
    EXPECT_TRUE(fNotificador.mensagens.isEmpty()) << fNotificador.mensagens.join("|").toStdString();
}

// The main window's button opens the dialog.
TEST_F(DialogoBanco, BotaoDaJanelaPrincipalAbreODialogo)
{
    // A full start with the fake keyring gives the real main window.
    TInicializacao ini(&fNotificador);
    ini.setChaveiro(&fChaveiro);
    ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta);
    EXPECT_TRUE(inteiroNaJanela(ini.janela()->btnBancoDados));
    EXPECT_EQ(ini.janela()->btnBancoDados->text(), "Banco de dados");
    QTest::mouseClick(ini.janela()->btnBancoDados, Qt::LeftButton);
    // The dialog is created as a child of the main window, so findChild finds it while it is open.
    auto* dlg = ini.janela()->findChild<TDlgBanco*>();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), "Banco de dados");
    QTest::mouseClick(dlg->btnCancelar, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(TAplicacao::arquivoConfigBanco()));
}

// A server out of reach: told, and the console goes on without its register.
TEST_F(DialogoBanco, ServidorForaDeAlcanceDeixaOConsoleSemCadastro)
{
    TConfigBanco c;
    c.servidor = true;
    c.host = QStringLiteral("127.0.0.1");
    // The port was just freed, so the connection is refused at once.
    c.porta = portaFechada();
    c.caminho = QStringLiteral("/registro.fdb");
    ASSERT_TRUE(TAplicacao::salvaConfigBanco(c));
    // Nothing in the keyring: the password is asked.
    QList<TConfigBanco> pedidos;
    TInicializacao ini(&fNotificador);
    ini.setChaveiro(&fChaveiro);
    // Runs when the keyring has no password. It records the configuration it was asked for and
    // answers with a typed password.
    ini.setPedeSenha([&](const TConfigBanco& pedido) -> std::optional<QString> {
        pedidos << pedido;
        return QStringLiteral("digitada");
    });
    ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta);
    // The keyring is read exactly once, for the configuration's account, before the prompt.
    EXPECT_EQ(fChaveiro.lidas, QStringList{c.contaChaveiro()});
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].enderecoServidor(), c.enderecoServidor());
    // The connection fails, yet the start still ends as Pronta, only without a register.
    EXPECT_FALSE(ini.registroAberto());
    ASSERT_EQ(fNotificador.mensagens.size(), 1);
    EXPECT_TRUE(fNotificador.mensagens[0].startsWith("Não foi possível conectar ao servidor de banco de dados"))
        << fNotificador.mensagens[0].toStdString();
    // The single notice is the connection error followed by msgSegueSemRegistro.
    EXPECT_TRUE(fNotificador.mensagens[0].endsWith(QString::fromUtf8(TInicializacao::msgSegueSemRegistro)));

    TTFrmPrincipal* janela = ini.janela();
    ASSERT_NE(janela, nullptr);
    TPaginaClientes* p = janela->paginaClientes();
    EXPECT_TRUE(inteiroNaJanela(p->lblSemRegistro));
    // Everything that needs the register is disabled, while the database button stays usable.
    EXPECT_FALSE(p->dbgrdClientes->isEnabled());
    for (QAction* a : {p->actNovo, p->actAlterar, p->actExcluir, p->actLer})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(p->btnConectar->isEnabled());
    EXPECT_FALSE(p->edtNomeCliente->isEnabled());
    EXPECT_FALSE(janela->fSeguranca->btnSeguranca->isEnabled());
    EXPECT_TRUE(janela->btnBancoDados->isEnabled()) << "the way to fix it";
    if (!qEnvironmentVariableIsEmpty("ROZAVOROVIR_RETRATOS"))
        janela->grab().save(qEnvironmentVariable("ROZAVOROVIR_RETRATOS") + "/sem_cadastro.png");

    // Programming goes on off line: the model alone opens its editor.
    fNotificador.mensagens.clear();
    QTest::mouseClick(p->btnAbrirRozavorovir, Qt::LeftButton);
    // With no register there is no client to take a model from, so the first click only asks for a
    // model.
    EXPECT_EQ(fNotificador.mensagens, QStringList{QString::fromUtf8(TPaginaClientes::msgEscolhaModelo)});
    ASSERT_TRUE(p->cbModeloCliente->isEnabled());
    p->cbModeloCliente->setCurrentText("PABX ZEPH");
    QTest::mouseClick(p->btnAbrirRozavorovir, Qt::LeftButton);
    // With a model chosen, the editor opens without any client.
    QWidget* editor = TConexaoJanelas::editorVisivel();
    ASSERT_NE(editor, nullptr);
    editor->close();
}

TEST_F(DialogoBanco, SenhaNaoInformadaSegueSemCadastro)
{
    TConfigBanco c = *TConfigBanco::deTexto(QStringLiteral("127.0.0.1/%1:/r.fdb").arg(portaFechada()));
    ASSERT_TRUE(TAplicacao::salvaConfigBanco(c));
    TInicializacao ini(&fNotificador);
    ini.setChaveiro(&fChaveiro);
    // An empty optional means no password was given. The start goes on without a register and
    // raises msgSemSenha as its only notice.
    ini.setPedeSenha([](const TConfigBanco&) { return std::optional<QString>(); });
    ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta);
    EXPECT_FALSE(ini.registroAberto());
    EXPECT_EQ(fNotificador.mensagens, QStringList{QString::fromUtf8(TInicializacao::msgSemSenha)});
}

} // namespace

#include "register/servidorfirebird.h"

namespace {

// The real path on the tests' own Firebird server: the dialog creates the register
// there, and the next start opens it with the password from the keyring.
TEST(BancoNoServidor, DialogoCriaORegistroEOInicioUsaASenhaDoChaveiro)
{
    qunsetenv("ROZAVOROVIR_BANCO");
    TRegistroTemporario reg;
    TNotificadorGravador n;
    TChaveiroFalso chaveiro;
    TServidorFirebird& s = TServidorFirebird::instancia();
    ASSERT_TRUE(s.ativo()) << "the tests' Firebird server did not start: " << s.erro().toStdString();
    // Each run gets a new database path on the shared server.
    const QString banco = s.novoBanco();
    {
        // Built without an opening function, so confirming really opens, and here creates, the
        // register on the server.
        TDlgBanco dlg(chaveiro);
        dlg.show();
        QTest::mouseClick(dlg.rbServidor, Qt::LeftButton, {}, QPoint(8, dlg.rbServidor->height() / 2));
        digita(dlg.edtHost, "127.0.0.1");
        dlg.spnPorta->setValue(s.porta());
        digita(dlg.edtCaminho, banco);
        digita(dlg.edtSenha, QLatin1String(TServidorFirebird::senha));
        confirma(dlg);
        ASSERT_EQ(dlg.result(), QDialog::Accepted) << n.mensagens.join("|").toStdString();
    }
    // The file exists only if the dialog's opening created it on the server.
    EXPECT_TRUE(QFile::exists(banco)) << "created on the server";
    ASSERT_EQ(chaveiro.senhas.size(), 1);

    // Any call to the prompt fails the test, since the password must come from the keyring.
    auto pedeSenha = [](const TConfigBanco&) -> std::optional<QString> {
        ADD_FAILURE() << "the keyring had it";
        return std::nullopt;
    };
    {
        TInicializacao ini(&n);
        ini.setChaveiro(&chaveiro);
        ini.setPedeSenha(pedeSenha);
        ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta);
        ASSERT_TRUE(ini.registroAberto()) << n.mensagens.join("|").toStdString();
        EXPECT_TRUE(ini.dao()->config().servidor);
        // The new register holds a single client.
        EXPECT_EQ(ini.compNoView()->vtblCliente().quantidade(), 1);
        EXPECT_FALSE(ini.janela()->paginaClientes()->semRegistro());
    }

    // A password changed on the server since: told, and the console goes on without it.
    chaveiro.senhas.first() = QStringLiteral("antiga");
    n.mensagens.clear();
    // The wrong keyring password is reported once and not asked again, since pedeSenha would fail
    // the test.
    TInicializacao ini(&n);
    ini.setChaveiro(&chaveiro);
    ini.setPedeSenha(pedeSenha);
    ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta);
    EXPECT_FALSE(ini.registroAberto());
    ASSERT_EQ(n.mensagens.size(), 1);
    EXPECT_TRUE(n.mensagens[0].startsWith("Usuário ou senha do servidor de banco de dados incorretos"))
        << n.mensagens[0].toStdString();
}

// The tests' server stops while Qt is still there.
class ParaServidorFirebird : public ::testing::Environment
{
public:
    // paraSeIniciado leaves alone a server that no test started.
    void TearDown() override { TServidorFirebird::paraSeIniciado(); }
};
// gtest takes ownership of the environment. Initialising a namespace-scope constant registers it
// before main runs the tests.
const auto* const kParaServidor = ::testing::AddGlobalTestEnvironment(new ParaServidorFirebird);

} // namespace
