/*
 * Drives the PABX command layer through TControle and TTComunicacao with a virtual clock. Fake
 * windows and a fake monitor are registered on the port registries and record every call. Incoming
 * packets are built with TPacote::montarPacote and fed through recebeDados. Outgoing packets are
 * recovered from the "TX: " trace lines and unpacked into "letter data" strings. The tests cover
 * login, keep-alive and log-off, and the connect sequence. They also cover page and whole-image
 * reads and writes, the checks that may block a send, keep-alives during the confirmation
 * question, date and time, reset, monitor and terminal.
 */
#include "pabx/modelo/tregistropabx.h"
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/tpacote.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "link/tresquestresponse.h"
#include "pabx/comandos/portaspabx.h"
#include "pabx/comandos/tcomandospabx.h"
#include "pabx/tcpupabx.h"

#include <gtest/gtest.h>

namespace {

// Spaces are removed so the byte strings in the tests can be written grouped.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// Shell, progress windows, editor and monitor of the PABX, recording what they are asked.
class Monitor : public IPortaMonitorPabx
{
public:
    // The monitor counts as open exactly while it holds a close callback.
    bool existe() const override { return bool(fAoFechar); }
    void abre(std::function<void()> aoFechar) override { fAoFechar = std::move(aoFechar); }
    // The packet is recorded whole, letter included: an 'h' event shows as "68 ...".
    void rxStatusRamaisTronco(const QByteArray& d) override { eventos << d.toHex(' '); }
    void fecha()
    {
        // The callback is moved out and cleared before the call, so existe() is already false
        // while it runs.
        auto f = std::move(fAoFechar);
        fAoFechar = nullptr;
        f();
    }
    std::function<void()> fAoFechar;
    QStringList eventos;
};

class Janelas : public IPortaShell, public IPortaProgresso, public IPortaEditorPabx
{
public:
    Janelas()
    {
        // Registers itself and the monitor on construction; the destructor clears all four
        // registrations.
        TPortas::define(static_cast<IPortaShell*>(this));
        TPortas::define(static_cast<IPortaProgresso*>(this));
        TPortasPabx::define(static_cast<IPortaEditorPabx*>(this));
        TPortasPabx::define(static_cast<IPortaMonitorPabx*>(&monitor));
    }
    ~Janelas() override
    {
        TPortas::define(static_cast<IPortaShell*>(nullptr));
        TPortas::define(static_cast<IPortaProgresso*>(nullptr));
        TPortasPabx::define(static_cast<IPortaEditorPabx*>(nullptr));
        TPortasPabx::define(static_cast<IPortaMonitorPabx*>(nullptr));
    }
    // shell
    bool conectado() const override { return fConectado; }
    void desconectar() override { log << "desconectar"; }
    void atualizaBarraDeStatus(const QString& c, const QString& fw, const QString& hw) override
    {
        // The connected flag follows the status text: only "T" counts as connected.
        fConectado = c == "T";
        log << QStringLiteral("status %1 %2 %3").arg(c, fw, hw);
    }
    void chamaProgramacao(TModelo, int) override { log << "editor"; fEditor = true; }
    bool versaoCompativel(TModelo, bool) override { return fCompativel; }
    // progress
    void abre(TJanelaProgresso j, int total) override { log << QStringLiteral("abre %1 %2").arg(nome(j)).arg(total); fAberta[int(j)] = true; }
    void avanca(TJanelaProgresso j, int pos) override { posicao[int(j)] = pos; }
    void fecha(TJanelaProgresso j) override { log << "fecha " + nome(j); fAberta[int(j)] = false; }
    bool aberta(TJanelaProgresso j) const override { return fAberta[int(j)]; }
    // editor
    bool existe() const override { return fEditor; }
    int paginaPrincipal() const override { return principal; }
    int subPagina() const override { return sub; }
    int portaEscolhida() const override { return 23; }
    void atualizaMatriz(int p, int s) override { log << QStringLiteral("atualizaMatriz %1 %2").arg(p).arg(s); }
    bool numsFlexiveisRepetidos() override { return verifica("numsFlexiveisRepetidos"); }
    bool numsFlexiveisRepetidos_daProgIndividual() override { return verifica("numsFlexiveisRepetidos_daProgIndividual"); }
    bool programadoDesvioEsemTelefone() override { return verifica("programadoDesvioEsemTelefone"); }
    bool programadoDesvioEsemTelefone_indiv() override { return verifica("programadoDesvioEsemTelefone_indiv"); }
    bool CamposSenhasIncompletos() override { return verifica("CamposSenhasIncompletos"); }
    bool estaNaAbaReset() override { return verifica("estaNaAbaReset"); }
    // Lets a test act while the question is open, before the answer is returned.
    bool naoConfirmouEnvioDoDados() override
    {
        // The question is open here: the event loop runs (keep-alives among it).
        if (aoPerguntar)
            aoPerguntar();
        return verifica("naoConfirmouEnvioDoDados");
    }
    void chamaMenssagemParaSelecionarPagina() override { log << "selecione"; }
    QByteArray retornaDataHora() override { return dataHora; }
    void carregaDataHora(const QByteArray& d) override { log << "dataHora " + d.toHex(' '); }
    quint8 retornaOpcaoDeReset() override { return 2; }
    void adicionaLinhaTerminal(const QString& l) override { log << "terminal " + l; }
    void habilitaMenuTronco(bool h) override { log << QStringLiteral("menuTronco %1").arg(h); }

    // Logs every check asked for. It returns true (a failed check, which blocks the send) only for
    // the one named in falha.
    bool verifica(const QString& nome)
    {
        log << nome;
        return falha == nome;
    }
    // Any window other than Download is named upload; the arrays below use index 0 for the read
    // window and 1 for the write window.
    static QString nome(TJanelaProgresso j) { return j == TJanelaProgresso::Download ? "download" : "upload"; }

    QStringList log;
    QString falha;
    std::function<void()> aoPerguntar;
    bool fConectado = false, fEditor = false, fCompativel = true;
    // Date and time handed to a clock write; the write test expects these same bytes after 'z'.
    QByteArray dataHora = hex("0C 0C 1A 06 10 2D");
    bool fAberta[2] = {false, false};
    int posicao[2] = {0, 0};
    int principal = 0, sub = 0;
    Monitor monitor;
};

class ComandosPabx : public ::testing::Test
{
protected:
    // Trace visibility makes each packet sent emit a "TX: " line, which is kept in tx for
    // enviados().
    void SetUp() override
    {
        registraPabx();
        controle.createComandos(tmPabx);
        com.setTraceVisivel(true);
        QObject::connect(&com, &TTComunicacao::linhaTrace, [this](const QString& l) {
            if (l.startsWith("TX: "))
                tx << l.mid(4);
        });
    }
    // Detaches the commands so the next test starts with fresh ones from SetUp.
    void TearDown() override { controle.setComandos(nullptr); }

    // What went out, as "letter data" of each packet.
    QStringList enviados() const
    {
        QStringList r;
        for (const QString& l : tx) {
            QByteArray b;
            // A trace line reads "[F0][06][60]...": each byte takes four characters, so the two
            // hex digits sit at 1, 5, 9 and so on.
            for (int i = 1; i < l.size(); i += 4)
                b.append(char(l.mid(i, 2).toInt(nullptr, 16)));
            const QByteArray p = TPacote::desmontarPacote(b);
            // Letter, a space, then the data bytes; a packet without data gives a trailing space,
            // as in "v ".
            r << QString(QChar(p.at(0))) + " " + QString::fromLatin1(p.mid(1).toHex(' ').toUpper());
        }
        return r;
    }
    void recebe(char c, const char* dados = "") { controle.recebeDados(TPacote::montarPacote(c, hex(dados))); }
    IComandos& cmd() { return *controle.Comandos(); }

    // Declaration order matters: com needs relogio and controle needs com, so they are built in
    // this order and destroyed in reverse.
    TRelogioVirtual relogio;
    TTComunicacao com{&relogio};
    TControle controle{com};
    Janelas janelas;
    TNotificadorGravador notif;
    QStringList tx;
};

TEST_F(ComandosPabx, LoginKeepAliveELogoff)
{
    cmd().conectar(5, "7048");
    janelas.fConectado = true;
    // Once the shell reports connected, the same call sends a keep-alive 'v'; the call with 255
    // sends the log-off 'u'.
    cmd().conectar(5, "7048");
    cmd().conectar(255, "7048");
    EXPECT_EQ(enviados(), (QStringList{"` 01 07 00 04 08", "v ", "u "}));
    // Frame F0 06, then letter and data, then the CRC of letter and data as two uppercase hex
    // digits.
    EXPECT_EQ(tx.first(), "[F0][06][60][01][07][00][04][08][" + QString::number(TPacote::calcularCRC(hex("60 01 07 00 04 08")), 16).toUpper().rightJustified(2, '0') + "]");
    // The confirmed log-off stops the engine.
    recebe('b');
    EXPECT_EQ(com.engine(), nullptr);
}

TEST_F(ComandosPabx, SequenciaDeConexao)
{
    cmd().conectar(5, "7248");
    // Connect answer: firmware "132" is read from it, and its 0x0C is the extension count
    // requested next.
    recebe('a', "01 03 02 00 00 02 00 0C 00 02 00 00 00");
    EXPECT_EQ(TCpuPabx::getInstance()->VersaoFw(), "132");
    EXPECT_EQ(enviados().mid(1), (QStringList{"q 01 00 01 00 0C"}));
    // Extension numbering answer (list 01) with 12 numbers, 0x14..0x1F. The trunk numbering is
    // requested next.
    recebe('r', "01 00 14 00 15 00 16 00 17 00 18 00 19 00 1A 00 1B 00 1C 00 1D 00 1E 00 1F");
    EXPECT_EQ(enviados().mid(2), (QStringList{"q 02 00 01 00 04"}));
    EXPECT_EQ(janelas.log, (QStringList{"status T 132 002"}));
    recebe('r', "02 00 32 00 33");
    // The editor opens only after the trunk answer. The status is then sent again and the trunk
    // menu enabled.
    EXPECT_EQ(janelas.log.mid(1), (QStringList{"editor", "status T 132 002", "menuTronco 1"}));
    const TCpuPabx& cpu = *TCpuPabx::getInstance();
    EXPECT_EQ(cpu.EndFisicoRamais().size(), 12);
    EXPECT_EQ(cpu.EndFisicoTroncos(), (QStringList{"1", "2"}));
    // A compatible connection stamps the image with the product id.
    EXPECT_EQ(cpu.E2Prom().getIDproduto(), "ZEPH");
    EXPECT_FALSE(com.enviandoLista());
}

// A late copy of the extension answer (its request was resent) must not add
// the extensions twice nor be taken for the trunk answer.
TEST_F(ComandosPabx, NumeracaoRepetidaNaoDuplicaRamais)
{
    cmd().conectar(5, "7248");
    recebe('a', "01 03 02 00 00 02 00 0C 00 02 00 00 00");
    const char* ramais = "01 00 14 00 15 00 16 00 17 00 18 00 19 00 1A 00 1B 00 1C 00 1D 00 1E 00 1F";
    recebe('r', ramais);
    // The repeated extension answer must leave 12 extensions and no trunks yet.
    recebe('r', ramais);
    const TCpuPabx& cpu = *TCpuPabx::getInstance();
    EXPECT_EQ(cpu.EndFisicoRamais().size(), 12);
    EXPECT_TRUE(cpu.EndFisicoTroncos().isEmpty());
    recebe('r', "02 00 32 00 33");
    recebe('r', "02 00 32 00 33"); // after the list ended
    EXPECT_EQ(cpu.EndFisicoTroncos(), (QStringList{"1", "2"}));
    EXPECT_EQ(cpu.EndFisicoRamais().size(), 12);
}

TEST_F(ComandosPabx, SemTroncoAbreOEditorNaRespostaDosRamais)
{
    janelas.fCompativel = false;
    cmd().conectar(5, "7248");
    recebe('a', "01 03 02 00 00 03 00 0C 00 00");
    // With no trunks the extension answer closes the sequence: the editor opens and the trunk menu
    // is disabled.
    recebe('r', "01 00 14");
    EXPECT_EQ(janelas.log, (QStringList{"editor", "menuTronco 0"}));
    // Incompatible: the image is not stamped.
    EXPECT_NE(TCpuPabx::getInstance()->E2Prom().getIDproduto(), "ZEPH");
}

TEST_F(ComandosPabx, LeituraEscreveNoEnderecoDoItem)
{
    janelas.principal = 0;
    janelas.sub = 0;
    cmd().lerPagina();
    ASSERT_FALSE(com.listaPendente().isEmpty());
    const QByteArray item = com.listaPendente().first();
    const int total = int(com.listaPendente().size());
    EXPECT_TRUE(janelas.log.contains(QStringLiteral("abre download %1").arg(total)));
    const int endereco = (quint8(item[0]) << 8) | quint8(item[1]);
    // During a read only an 'e' answer advances the list; 'b' leaves it whole.
    recebe('b'); // ignored during a read
    EXPECT_EQ(com.listaPendente().size(), total);
    // Answer size comes from the item's length byte, and the bytes must land at the item's
    // address.
    QByteArray dados(quint8(item[2]), '\x07');
    controle.recebeDados(TPacote::montarPacote('e', dados));
    EXPECT_EQ(TCpuPabx::getInstance()->E2Prom().leMatriz(endereco, dados.size()), dados);
    EXPECT_EQ(com.listaPendente().size(), total - 1);
    EXPECT_EQ(janelas.posicao[0], 1);
}

TEST_F(ComandosPabx, JanelaFechaUmSegundoDepoisDoUltimo)
{
    cmd().lerTudo();
    EXPECT_EQ(com.listaPendente().size(), 352);
    EXPECT_TRUE(janelas.log.contains("abre download 352"));
    for (int i = 0; i < 352; ++i) {
        const QByteArray item = com.listaPendente().first();
        // Each 'e' answer consumes the front item, so the next request's length is read again each
        // time.
        controle.recebeDados(TPacote::montarPacote('e', QByteArray(quint8(item[2]), '\x01')));
    }
    EXPECT_FALSE(com.enviandoLista());
    EXPECT_TRUE(janelas.fAberta[0]);
    // The window stays open for 999 ms after the last answer and closes at exactly 1000 ms.
    relogio.avancar(999);
    EXPECT_TRUE(janelas.fAberta[0]);
    relogio.avancar(1);
    EXPECT_FALSE(janelas.fAberta[0]);
}

TEST_F(ComandosPabx, GravacaoDaPaginaAvancaComBENaoAceitaE)
{
    janelas.principal = 0;
    janelas.sub = 0;
    cmd().gravarPagina();
    // Editor fields are copied into the image (atualizaMatriz) after the checks pass and before
    // the list is built.
    EXPECT_EQ(janelas.log.mid(0, 2), (QStringList{"numsFlexiveisRepetidos", "atualizaMatriz 0 0"}));
    const int total = int(com.listaPendente().size());
    ASSERT_GT(total, 0);
    const QByteArray imagem = TCpuPabx::getInstance()->E2Prom().getMatrizProg();
    // During a write an 'e' answer neither advances the list nor touches the image; only 'b' does.
    recebe('e', "FF FF FF");
    EXPECT_EQ(TCpuPabx::getInstance()->E2Prom().getMatrizProg(), imagem);
    EXPECT_EQ(com.listaPendente().size(), total);
    recebe('b');
    EXPECT_EQ(com.listaPendente().size(), total - 1);
    EXPECT_EQ(janelas.posicao[1], 1);
}

TEST_F(ComandosPabx, VerificacoesNaOrdemBloqueiamOEnvio)
{
    struct Caso { int principal, sub; QString falha; QStringList log; };
    // Each page asks only its own checks, in order, and stops at the first failure.
    const Caso casos[] = {
        {0, 1, "CamposSenhasIncompletos", {"CamposSenhasIncompletos"}},
        {0, 21, "programadoDesvioEsemTelefone_indiv", {"numsFlexiveisRepetidos_daProgIndividual", "programadoDesvioEsemTelefone_indiv"}},
        {2, 2, "naoConfirmouEnvioDoDados", {"naoConfirmouEnvioDoDados"}},
    };
    for (const auto& c : casos) {
        janelas.log.clear();
        tx.clear();
        janelas.principal = c.principal;
        janelas.sub = c.sub;
        janelas.falha = c.falha;
        cmd().gravarPagina();
        EXPECT_EQ(janelas.log, c.log) << c.falha;
        EXPECT_TRUE(tx.isEmpty());
    }
    janelas.log.clear();
    janelas.falha = "estaNaAbaReset";
    // The whole-image write copies the page left open (2 2) and runs every check, estaNaAbaReset
    // last.
    cmd().gravarTudo();
    EXPECT_EQ(janelas.log, (QStringList{"atualizaMatriz 2 2", "numsFlexiveisRepetidos", "numsFlexiveisRepetidos_daProgIndividual",
                                        "programadoDesvioEsemTelefone", "programadoDesvioEsemTelefone_indiv",
                                        "CamposSenhasIncompletos", "estaNaAbaReset"}));
    EXPECT_TRUE(tx.isEmpty());
    // An incomplete password stops the whole send too, not only the page's.
    janelas.log.clear();
    janelas.falha = "CamposSenhasIncompletos";
    cmd().gravarTudo();
    EXPECT_EQ(janelas.log.last(), "CamposSenhasIncompletos");
    EXPECT_TRUE(tx.isEmpty());
    janelas.falha.clear();
    cmd().gravarTudo();
    // With no failure the whole write list goes out: 347 items.
    EXPECT_EQ(com.listaPendente().size(), 347);
}

// A keep-alive that goes out while the network question is open neither empties
// nor joins the write list being built: every write packet carries its item.
TEST_F(ComandosPabx, KeepAliveDuranteAPerguntaNaoMexeNaListaDeGravacao)
{
    janelas.fConectado = true;
    janelas.principal = 2;
    janelas.sub = 2;
    for (const bool respondido : {true, false}) {
        tx.clear();
        // connected() sends a keep-alive while the question is open. In one pass it is answered
        // with 'b', in the other it is left unanswered.
        janelas.aoPerguntar = [&] {
            controle.connected();
            if (respondido)
                recebe('b');
        };
        cmd().gravarPagina();
        const int total = int(com.listaPendente().size());
        ASSERT_GT(total, 0);
        for (const QByteArray& item : com.listaPendente())
            EXPECT_GE(item.size(), 3);
        // Waits past the response time plus the late-copy margin, so any resend or timeout has
        // happened.
        relogio.avancar(TResquestResponse::tempoRespostaMs + TResquestResponse::margemCopiasAtrasadasMs);
        QStringList escritas;
        for (const QString& e : enviados())
            if (e.startsWith('f'))
                escritas << e;
        ASSERT_FALSE(escritas.isEmpty()) << respondido;
        for (const QString& e : escritas)
            EXPECT_GT(e.size(), 2) << "empty write packet";
        // The keep-alive is the first packet out, before any write packet.
        EXPECT_EQ(enviados().first(), "v ");
        // Took the keep-alive's answer for nothing: the list is still whole.
        EXPECT_EQ(com.listaPendente().size(), total);
        // Stops communication and its thread so the second pass starts with no engine running.
        com.cancelaComunicacao();
        com.destroyThreadDeComunicacao();
    }
}

TEST_F(ComandosPabx, DataHoraResetMonitorETerminal)
{
    janelas.fEditor = true;
    janelas.principal = 2;
    janelas.sub = 3;
    cmd().lerPagina();
    // The date/time page reads with a single '{' request; the window opens with -1 because there
    // is no item count.
    EXPECT_EQ(enviados(), QStringList{"{ "});
    EXPECT_TRUE(janelas.log.contains("abre download -1"));
    recebe('{', "0C 0C 1A 06 FF FF");
    // The whole answer, letter 0x7B included, is handed to the editor.
    EXPECT_TRUE(janelas.log.contains("dataHora 7b 0c 0c 1a 06 ff ff"));
    relogio.avancar(1000);
    EXPECT_FALSE(janelas.fAberta[0]);

    tx.clear();
    cmd().gravarPagina();
    // The clock write sends 'z' with the bytes from retornaDataHora.
    EXPECT_EQ(enviados(), QStringList{"z 0C 0C 1A 06 10 2D"});

    tx.clear();
    janelas.log.clear();
    janelas.fConectado = true;
    cmd().resetar();
    recebe('b');
    // Reset sends 'p' with the editor's option (2). The confirming 'b' disconnects the shell and
    // clears the status.
    EXPECT_EQ(enviados(), QStringList{"p 02"});
    EXPECT_EQ(janelas.log.mid(0, 2), (QStringList{"desconectar", "status F  "}));

    tx.clear();
    recebe('h', "15 04"); // no monitor: ignored
    controle.execute(tcAbrirCti);
    controle.execute(tcAbrirCti); // already open: nothing
    ASSERT_TRUE(janelas.monitor.existe());
    recebe('h', "15 04");
    janelas.monitor.fecha();
    // Opening the monitor sends 'g 01' only once; closing it sends 'g 00'. Only the event received
    // while it was open is recorded.
    EXPECT_EQ(enviados(), (QStringList{"g 01", "g 00"}));
    EXPECT_EQ(janelas.monitor.eventos, QStringList{"68 15 04"});

    recebe('m', "41 42 43");
    // The terminal text arrives as the data of an 'm' packet.
    EXPECT_TRUE(janelas.log.contains("terminal ABC"));
}

// The clock and the reset leave only with what the editor supplies; a terminal
// answer without text adds no line.
TEST_F(ComandosPabx, RelogioEResetSoComOsDadosDoEditor)
{
    janelas.fEditor = true;
    janelas.principal = 2;
    janelas.sub = 3;
    janelas.dataHora.clear();
    cmd().gravarPagina();
    // An empty date and time sends nothing and opens no write window.
    EXPECT_TRUE(enviados().isEmpty());
    EXPECT_FALSE(janelas.log.contains("abre upload -1"));

    janelas.fEditor = false;
    cmd().resetar();
    EXPECT_TRUE(enviados().isEmpty());
    // Not connected: no central to reset, nothing on the wire.
    janelas.fEditor = true;
    janelas.fConectado = false;
    cmd().resetar();
    // Even after 20 s of virtual time a reset while disconnected sends nothing.
    relogio.avancar(20'000);
    EXPECT_TRUE(enviados().isEmpty());

    janelas.fEditor = true;
    recebe('m');
    EXPECT_FALSE(janelas.log.join('|').contains("terminal"));
}

} // namespace
