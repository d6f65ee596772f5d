/*
 * Tests TControle, which sits between the link (TTComunicacao) and a model's command set. Received
 * bytes are split into framed packets, and each packet's letter picks a command-set method; that
 * method's name and arguments are logged into `chamadas`. Failures reported through falhaComando
 * turn into notices, page switches, window closings or disconnections on the fake shell. For each
 * model, a factory registered with TControle decides what createComandos builds. Timeouts, resends
 * and keep-alives run on the virtual clock, so they happen only when a test advances it.
 */
#include "comum/impressao_qt.h"
#include "comum/comandos_registrados.h"
#include "comum/notificador_gravador.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/tpacote.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Spaces are removed before decoding, so "01 32 01 AA" becomes four bytes.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }
// With the default empty payload the packet carries only its letter.
QByteArray pacote(char c, const char* dados = "") { return TPacote::montarPacote(c, hex(dados)); }

// Stands in for the shell on three ports at once and records each action it is asked for in `log`,
// so tests can check what the controller did and in which order.
class ShellFalso : public IPortaShell, public IPortaProgresso, public IPortaMonitor
{
public:
    // Registers itself on every port for the fixture's lifetime; the destructor puts null back so
    // later tests never reach a destroyed object.
    ShellFalso() { TPortas::define(static_cast<IPortaShell*>(this)); TPortas::define(static_cast<IPortaProgresso*>(this));
                   TPortas::define(static_cast<IPortaMonitor*>(this)); }
    ~ShellFalso() override { TPortas::define(static_cast<IPortaShell*>(nullptr)); TPortas::define(static_cast<IPortaProgresso*>(nullptr));
                             TPortas::define(static_cast<IPortaMonitor*>(nullptr)); }
    // Only client id "7" has a password; any other id gets an empty one.
    QString retornaSenha(const QString& id) override { return id == "7" ? QStringLiteral("7248") : QString(); }
    bool conectado() const override { return fConectado; }
    void desconectar() override
    {
        log << "desconectar";
        if (aoDesconectar)
            aoDesconectar();
    }
    // Lets a test run code from inside the shell's disconnect, as CentralMudaUmaFalhaUmAviso does
    // to re-enter the controller.
    std::function<void()> aoDesconectar;
    bool mostrandoPaginaConectando() const override { return fConectando; }
    void mostraPaginaClientes() override { log << "clientes"; }
    void fecha(TJanelaProgresso j) override { log << (j == TJanelaProgresso::Download ? "fecha download" : "fecha upload"); fAberta[int(j)] = false; }
    bool aberta(TJanelaProgresso j) const override { return fAberta[int(j)]; }
    bool visivel() const override { return fMonitor; }
    void fecha() override { log << "fecha monitor"; }

    QStringList log;
    bool fConectado = false, fConectando = false;
    // Indexed by int(TJanelaProgresso); the tests set index 0 and expect "fecha download".
    bool fAberta[2] = {false, false};
    bool fMonitor = false;
};

class Controle : public ::testing::Test
{
protected:
    // The factory makes createComandos build a logger that writes into `chamadas`, so dispatch can
    // be observed without a real model.
    void SetUp() override
    {
        TControle::registraFabrica(tmPabx, [this](TControle&, TModelo) {
            return std::make_unique<TComandosRegistrados>(chamadas);
        });
        controle.createComandos(tmPabx);
        // Trace lines are collected so a test can check that nothing went out ("TX:").
        com.setTraceVisivel(true);
        QObject::connect(&com, &TTComunicacao::linhaTrace, [this](const QString& l) { trace << l; });
    }
    // The factory's lambda captures this fixture, so it is removed before the fixture dies.
    void TearDown() override { TControle::registraFabrica(tmPabx, nullptr); }

    // Declaration order is construction order: the clock must exist before `com` takes its
    // address, and `com` before `controle` takes a reference to it.
    TRelogioVirtual relogio;
    TTComunicacao com{&relogio};
    TControle controle{com};
    ShellFalso shell;
    TNotificadorGravador notif;
    QStringList chamadas;
    QStringList trace;
};

TEST_F(Controle, BlocoDespachaNaOrdem)
{
    // Both packets arrive in one read and must be dispatched in arrival order.
    controle.recebeDados(pacote('e', "01 32 01 AA") + pacote('b'));
    // The logged argument is the letter byte followed by the payload: 'e' is 0x65, so the result
    // is 65 01 32 01 aa.
    EXPECT_EQ(chamadas, (QStringList{"respostaLeitura 65013201aa", "respostaConfirmacao"}));
    // Holds the last unpacked packet: the 'b' with no data, 0x62.
    EXPECT_EQ(controle.fUltimoComandoRecebido, hex("62"));
}

TEST_F(Controle, DespachoPorLetra)
{
    struct Caso { char letra; const char* esperado; };
    for (const Caso c : {Caso{'a', "respostaIdentificacao 6101"}, Caso{'b', "respostaConfirmacao"},
                         Caso{'c', "respostaEspera"}, Caso{'h', "respostaStatus 6801"},
                         Caso{'m', "respostaTerminal 6d01"}, Caso{'r', "respostaNumeracaoFisica 7201"},
                         Caso{'{', "respostaDataHora 7b01"}, Caso{'k', nullptr}, Caso{'z', nullptr}}) {
        chamadas.clear();
        // 'b' and 'c' are sent without payload; every other letter gets one byte, 01.
        const QByteArray p = c.letra == 'b' || c.letra == 'c' ? pacote(c.letra) : pacote(c.letra, "01");
        controle.recebeDados(p);
        if (c.esperado)
            EXPECT_EQ(chamadas, QStringList{c.esperado}) << c.letra;
        else
            EXPECT_TRUE(chamadas.isEmpty()) << c.letra;
        // Every packet updates the last command, including 'k' and 'z', which dispatch nothing.
        EXPECT_EQ(controle.fUltimoComandoRecebido, TPacote::desmontarPacote(p));
    }
    EXPECT_TRUE(com.conectado()); // set by the identification
}

TEST_F(Controle, BlocosInvalidosNaoDespacham)
{
    QByteArray ruim = pacote('b');
    // Alters the fourth byte, so the block no longer matches what montarPacote built.
    ruim[3] = char(ruim[3] ^ 0x10);
    // Four bad shapes: a junk byte before a valid packet, a corrupted packet, a truncated one and
    // an empty read.
    for (const QByteArray& bloco : {hex("55") + pacote('b'), ruim, pacote('b').left(3), QByteArray()})
        controle.recebeDados(bloco);
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_TRUE(controle.fUltimoComandoRecebido.isEmpty());
    // Whatever follows a non-F0 byte is dropped; what came before is kept.
    controle.recebeDados(pacote('b') + hex("00") + pacote('c'));
    EXPECT_EQ(chamadas, QStringList{"respostaConfirmacao"});
}

TEST_F(Controle, SeparaPacotesCortaEmLenMais3)
{
    // Each cut is the length byte plus 3: F0 01 gives 4 bytes (F0 01 62 D9), F0 03 gives 6. The
    // last F0 05 has only 3 bytes left and is still returned as its own part.
    const auto partes = TControle::separaPacotes(hex("F0 01 62 D9 F0 03 64 00 10 A6 F0 05 65"));
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[1], hex("F0 03 64 00 10 A6"));
    EXPECT_EQ(partes[2], hex("F0 05 65"));
}

TEST_F(Controle, LeituraNaoEnviaConfirmacaoPorSi)
{
    // The 'b' acknowledgement of an 'e' belongs to the model that needs it.
    controle.recebeDados(pacote('e', "00 00 01 AA"));
    EXPECT_EQ(chamadas, QStringList{"respostaLeitura 65000001aa"});
    // No transmit line in the trace means the controller itself sent nothing.
    EXPECT_FALSE(trace.join("").contains("TX:"));
}

TEST_F(Controle, ExecuteMapeiaComandos)
{
    // Without an argument, only seven of these produce calls; tcNumeracaoFisica,
    // tcCancelaComunicacao, tcDebugMode and tcEventFlow stay silent.
    for (TCommand c : {tcLerTudo, tcLerPagina, tcGravarTudo, tcGravarPagina, tcAbrirCti, tcDebugMode,
                       tcNumeracaoFisica, tcCancelaComunicacao, tcResetar, tcEventFlow, tcGetDataHora})
        controle.execute(c);
    EXPECT_EQ(chamadas, (QStringList{"lerTudo", "lerPagina", "gravarTudo", "gravarPagina", "abrirCti",
                                     "resetar", "lerDataHora"}));
    chamadas.clear();
    for (TCommand c : {tcLerTudo, tcDebugMode, tcEventFlow, tcResetar})
        controle.execute(c, QStringLiteral("\x01"));
    EXPECT_EQ(chamadas, (QStringList{"debugMode 01", "eventFlow 01"}));
}

TEST_F(Controle, ConectarDesconectar)
{
    // The password for id "7" comes from the shell (7248), and the third argument, 3, reaches the
    // command set with it.
    controle.conectar(QStringLiteral("127.0.0.1"), 1, 3, QStringLiteral("7"));
    EXPECT_EQ(shell.senhaSistema(), "7248");
    EXPECT_EQ(shell.idCliente(), "7");
    EXPECT_EQ(chamadas, QStringList{"conectar 3 7248"});
    chamadas.clear();
    // The log-off ("conectar 255") is sent only when the shell reports connected; finalizar is
    // called in both cases.
    controle.desconectar(); // shell not connected: no log-off
    EXPECT_EQ(chamadas, QStringList{"finalizar"});
    chamadas.clear();
    shell.fConectado = true;
    controle.desconectar();
    EXPECT_EQ(chamadas, (QStringList{"conectar 255 7248", "finalizar"}));
}

// A central that has just restarted refuses the log-off: the session is over
// anyway, so the log-off ends instead of being sent again and again.
TEST_F(Controle, LogoffRecusadoTermina)
{
    for (const char letra : {'u', 'f'}) {
        chamadas.clear();
        // A one-item list with an empty item, so a pending list exists for the refusal to apply
        // to.
        com.carregaDadosEenvia(&controle, letra, {QByteArray()});
        controle.recebeDados(pacote('k', "06"));
        // After a 'u' list, the refusal is turned into a confirmation; after an 'f' list, nothing
        // is dispatched.
        EXPECT_EQ(chamadas, letra == 'u' ? QStringList{"respostaConfirmacao"} : QStringList{}) << letra;
        // Clears the pending list so the next letter starts from scratch.
        com.cancelaComunicacao();
    }
}

// ---- failures ----

const QString semComunicacao = QStringLiteral(
    "Não foi possível estabelecer a comunicação!\rVerifique as configurações e se o cabo está conectado corretamente.");

TEST_F(Controle, FalhaDoLoginPorCodigo)
{
    struct Caso { const char* ultimo; QString mensagem; bool desconecta; };
    const Caso casos[] = {
        {nullptr, semComunicacao, false},
        {"k 04", QStringLiteral("Modelo do produto selecionado para conexão incorreto! Selecione o modelo correto para conectar."), false},
        {"k 05", QStringLiteral("Senha do cliente incorreta!"), false},
        {"k 08", QStringLiteral("Não é possível conectar diretamente em um bastidor slave!\rConectar o cabo USB-serial no bastidor principal."), false},
        {"k 06", semComunicacao, true},
        {"k", semComunicacao, true},
    };
    for (const auto& c : casos) {
        controle.fUltimoComandoRecebido.clear();
        if (c.ultimo) {
            // Swaps "k" for its hex "6b" and drops the decoded letter byte, because montarPacote
            // adds it back: "k 04" becomes 6B 04, then 04. A bare "k" ends up with an empty
            // payload.
            const QByteArray u = QByteArray(c.ultimo).replace("k", "6b");
            controle.recebeDados(TPacote::montarPacote('k', hex(u.constData()).mid(1)));
        }
        shell.log.clear();
        notif.mensagens.clear();
        // '`' is the log-in list; the message depends on the last packet received.
        controle.falhaComando('`');
        EXPECT_EQ(notif.mensagens, QStringList{c.mensagem}) << c.ultimo;
        EXPECT_EQ(shell.log.contains("desconectar"), c.desconecta) << c.ultimo;
        EXPECT_TRUE(shell.log.contains("clientes")); // no progress window was open
        EXPECT_TRUE(com.ocorreuFalhaNaComunicacao());
    }
    // With a progress window open it is closed instead of switching pages.
    shell.log.clear();
    // Index 0 is the window the test expects to see closed as the download one.
    shell.fAberta[0] = true;
    controle.falhaComando('`');
    EXPECT_EQ(shell.log.first(), "fecha download");
    EXPECT_FALSE(shell.log.contains("clientes"));
}

TEST_F(Controle, FalhaDeLeituraEscrita)
{
    struct Caso { char letra; bool desconectada; QStringList log; QString mensagem; };
    const Caso casos[] = {
        {'d', false, {"fecha download"}, QStringLiteral("Erro no recebimento dos dados da central!\rTente receber novamente!")},
        {'f', false, {"fecha upload"}, QStringLiteral("Erro no envio dos dados para central!\rTente enviar novamente!")},
        {'d', true, {"desconectar", "fecha download"}, QStringLiteral("Central desconectada! Tente conectar novamente.")},
        {'f', true, {"desconectar", "fecha download"}, QStringLiteral("Central desconectada! Tente conectar novamente.")},
    };
    for (const auto& c : casos) {
        com.carregaDadosEenvia(&controle, c.letra, {});
        // A 'k 06' reply just before the failure is what turns the message into "disconnected"; a
        // 'b' keeps the plain transfer error.
        controle.recebeDados(c.desconectada ? pacote('k', "06") : pacote('b'));
        // The download window is marked open whatever the letter, which is why both disconnected
        // cases close "download".
        shell.fAberta[0] = true;
        shell.log.clear();
        chamadas.clear();
        notif.mensagens.clear();
        controle.falhaComando(c.letra);
        EXPECT_EQ(shell.log, c.log) << c.letra << c.desconectada;
        EXPECT_EQ(notif.mensagens, QStringList{c.mensagem});
        // The command set hears of the transfer failure only when the central was not found
        // disconnected.
        EXPECT_EQ(chamadas.contains(QStringLiteral("falhaTransferencia %1").arg(c.letra)), !c.desconectada);
    }
}

// Only a refusal of the list that failed decides the message: data whose first
// byte happens to be a refusal code, a status event, or a refusal of an earlier
// list say nothing about it.
TEST_F(Controle, FalhaNaoLePacoteAntigo)
{
    struct Caso { char letra; QByteArray recebido; bool listaNova; QString mensagem; };
    const QString erroLeitura = QStringLiteral("Erro no recebimento dos dados da central!\rTente receber novamente!");
    const Caso casos[] = {
        {'d', pacote('e', "06 00"), false, erroLeitura},
        {'d', pacote('k', "06"), true, erroLeitura},
        {'`', pacote('h', "05 00"), false, semComunicacao},
        {'`', pacote('k', "05"), true, semComunicacao},
    };
    for (const auto& c : casos) {
        // Reconnects on each case, so every case starts from the same session.
        controle.conectar(QStringLiteral("127.0.0.1"), 1, 3, QStringLiteral("7"));
        com.carregaDadosEenvia(&controle, c.letra, {});
        controle.recebeDados(c.recebido);
        if (c.listaNova)
            com.carregaDadosEenvia(&controle, c.letra, {});
        notif.mensagens.clear();
        controle.falhaComando(c.letra);
        EXPECT_EQ(notif.mensagens, QStringList{c.mensagem}) << c.recebido.toHex().constData();
    }
}

TEST_F(Controle, FalhaDoMonitorPergunta)
{
    // Without a visible monitor, no question is asked.
    controle.falhaComando('g');
    EXPECT_TRUE(notif.perguntas.isEmpty()); // no monitor showing
    shell.fMonitor = true;
    // The first answer, yes, resends eventFlow 01; the second, no, closes the monitor.
    notif.respostas = {true, false};
    controle.falhaComando('g');
    EXPECT_EQ(chamadas, QStringList{"eventFlow 01"});
    EXPECT_TRUE(shell.log.isEmpty());
    controle.falhaComando('g');
    EXPECT_EQ(notif.perguntas.size(), 2);
    EXPECT_EQ(shell.log, QStringList{"fecha monitor"});
}

TEST_F(Controle, FalhaDeNumeracaoEKeepAlive)
{
    // With the connecting page showing, a 'q' failure goes back to the clients page.
    shell.fConectando = true;
    controle.falhaComando('q');
    EXPECT_EQ(shell.log, QStringList{"clientes"});
    controle.falhaComando('v');
    EXPECT_EQ(shell.log, (QStringList{"clientes", "desconectar"}));
    EXPECT_EQ(notif.mensagens, (QStringList{QStringLiteral("Erro no recebimento dos dados da central!\rTente receber novamente!"), semComunicacao}));
    notif.mensagens.clear();
    controle.falhaComando('x');
    // This socket error code adds no notice, while the one at 280 does.
    controle.erroSocket(10054);
    EXPECT_TRUE(notif.mensagens.isEmpty());
    controle.erroSocket(10061);
    EXPECT_EQ(notif.mensagens, QStringList{semComunicacao});
}

// A command set whose log-in, keep-alive and log-off really go out as lists.
class ComandosQueEnviam : public TComandosRegistrados
{
public:
    // Keeps a reference to the controller so that log-in and log-off are sent as real lists.
    ComandosQueEnviam(QStringList& log, TControle& controle) : TComandosRegistrados(log), fControle(controle) {}
    void conectar(int t, const QString& s) override
    {
        TComandosRegistrados::conectar(t, s);
        // A one-byte item: FF for the log-off value 255, otherwise 0E.
        fControle.comunicacao().carregaDadosEenvia(&fControle, '`', {QByteArray(1, t == 255 ? '\xFF' : '\x0E')});
    }
    TControle& fControle;
};

// A central that stops answering: the first failed list says so (the state
// becomes "Desconectado" at once), with one notice; the log-off that follows,
// unanswered too, adds none. A central that still said something is not taken
// for gone.
TEST_F(Controle, CentralMudaUmaFalhaUmAviso)
{
    // Installs a second model whose log-in and log-off actually occupy the link.
    TControle::registraFabrica(tmCondominio32, [this](TControle& c, TModelo) {
        return std::make_unique<ComandosQueEnviam>(chamadas, c);
    });
    controle.createComandos(tmCondominio32);
    shell.aoDesconectar = [this] {
        controle.desconectar(); // as the shell's "Desconectar" does
        shell.fConectado = false;
    };
    const QString erroEnvio = QStringLiteral("Erro no envio dos dados para central!\rTente enviar novamente!");
    struct Caso { char letra; bool respondeuAlgo; QStringList mensagens; bool desconecta; };
    const Caso casos[] = {
        {'`', false, {semComunicacao}, true}, // the serial models' keep-alive
        {'f', false, {erroEnvio}, true},
        {'f', true, {erroEnvio}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.letra);
        shell.fConectado = true;
        shell.log.clear();
        notif.mensagens.clear();
        // An 'a' reply marks the session as up, as DespachoPorLetra checks.
        controle.recebeDados(pacote('a', "01")); // the session was up
        if (c.letra == '`')
            controle.connected();
        else
            com.carregaDadosEenvia(&controle, c.letra, {hex("00 10 00 01 05")});
        if (c.respondeuAlgo) {
            // A status packet 3 s in counts as the central still talking, so no disconnect
            // follows.
            relogio.avancar(3000);
            controle.recebeDados(pacote('h', "00 03 E1"));
        }
        // 12 s is enough for every resend of the list to run out.
        relogio.avancar(12'000);
        EXPECT_EQ(notif.mensagens, c.mensagens);
        EXPECT_EQ(shell.log.count("desconectar"), c.desconecta ? 1 : 0);
        EXPECT_EQ(shell.fConectado, !c.desconecta);
        // The log-off, unanswered as well, ends without a second notice.
        relogio.avancar(12'000);
        EXPECT_EQ(notif.mensagens, c.mensagens);
        EXPECT_FALSE(com.enviandoLista());
    }
    // The command set holds references to `chamadas` and `controle`, so it is dropped before its
    // factory is removed.
    controle.setComandos(nullptr);
    TControle::registraFabrica(tmCondominio32, nullptr);
}

} // namespace
