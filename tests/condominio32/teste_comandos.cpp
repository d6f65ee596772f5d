/*
 * Tests the condominium-32 command set with a virtual clock and recording fakes in place of the
 * windows. Each test drives IComandos through TControle and feeds it packets built with TPacote.
 * It then checks what went out (rebuilt from the TX trace lines of TTComunicacao), the pending
 * list, the CPU image and the calls logged by Janelas. Janelas registers itself and its Monitor as
 * the shell, progress, editor and monitor ports when built and clears them when destroyed, so the
 * ports are in place before any command runs. Every test runs twice, once for the standard model
 * and once for Lite.
 */
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "condominio32/portascondominio32.h"
#include "condominio32/tcomandoscondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "condominio32/tregistrocondominio32.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/tpacote.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"

#include <gtest/gtest.h>

namespace {

// Spaces are dropped before decoding, so "00 02 01" becomes the three bytes 0x00 0x02 0x01.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// The monitor counts as open while it holds a close callback; the command set hands that callback
// over in abre and expects it to be run when the monitor closes.
class Monitor : public IPortaMonitorCondominio32
{
public:
    bool existe() const override { return bool(fAoFechar); }
    void abre(std::function<void()> aoFechar) override { fAoFechar = std::move(aoFechar); }
    // Each event is the packet body as lowercase spaced hex with the letter first: recebe('h', "00
    // 05 E4") is stored as "68 00 05 e4".
    void rxStatusRamaisTronco(const QByteArray& d) override { eventos << d.toHex(' '); }
    void fecha()
    {
        // Moving the callback out before calling it means existe() is already false while it runs.
        // A callback that calls abre again keeps its new callback. Call this only while a callback
        // is held.
        auto f = std::move(fAoFechar);
        fAoFechar = nullptr;
        f();
    }
    std::function<void()> fAoFechar;
    QStringList eventos;
};

// Shell, progress windows and editor, recording what they are asked.
class Janelas : public IPortaShell, public IPortaProgresso, public IPortaEditorCondominio32
{
public:
    Janelas()
    {
        // The casts choose which define overload receives each interface of this one object.
        TPortas::define(static_cast<IPortaShell*>(this));
        TPortas::define(static_cast<IPortaProgresso*>(this));
        TPortasCondominio32::define(static_cast<IPortaEditorCondominio32*>(this));
        TPortasCondominio32::define(static_cast<IPortaMonitorCondominio32*>(&monitor));
    }
    ~Janelas() override
    {
        // Clearing every port keeps a later test from reaching this object after it is destroyed.
        TPortas::define(static_cast<IPortaShell*>(nullptr));
        TPortas::define(static_cast<IPortaProgresso*>(nullptr));
        TPortasCondominio32::define(static_cast<IPortaEditorCondominio32*>(nullptr));
        TPortasCondominio32::define(static_cast<IPortaMonitorCondominio32*>(nullptr));
    }
    // shell
    bool conectado() const override { return fConectado; }
    void atualizaBarraDeStatus(const QString& c, const QString& fw, const QString& hw) override
    {
        // Only the exact text "T" counts as connected; "F" or anything else reads as off line.
        fConectado = c == "T";
        log << QStringLiteral("status %1 %2 %3").arg(c, fw, hw);
    }
    // Logged as "editor <model as int> <arg>". The log-in test expects "2 0" for the standard
    // model and "3 1" for Lite.
    void chamaProgramacao(TModelo m, int arg) override { log << QStringLiteral("editor %1 %2").arg(int(m)).arg(arg); }
    bool versaoCompativel(TModelo, bool) override { log << "versao"; return true; }
    void atualizaSenha(const QString& id, const QString& s) override { log << "atualizaSenha " + id + " " + s; }
    // progress
    void abre(TJanelaProgresso j, int total) override { log << QStringLiteral("abre %1 %2").arg(int(j)).arg(total); fAberta[int(j)] = true; }
    void fecha(TJanelaProgresso j) override { fAberta[int(j)] = false; }
    bool aberta(TJanelaProgresso j) const override { return fAberta[int(j)]; }
    // editor
    bool existe() const override { return true; }
    int paginaPrincipal() const override { return principal; }
    int subPagina() const override { return sub; }
    int numFisicoIndividual() const override { return 5; }
    void atualizaMatriz(int p, int s) override { log << QStringLiteral("atualizaMatriz %1 %2").arg(p).arg(s); }
    void atualizaCampos(int p, int s) override { log << QStringLiteral("atualizaCampos %1 %2").arg(p).arg(s); }
    // This check is the inverse of the others: it returns false (failure) when falha names it,
    // while the rest return true (a problem found) when named.
    bool atualizaMatrizAll_sucesso() override { return !verifica("atualizaMatrizAll_sucesso"); }
    bool verificaAlteroSenha_AlteracaoNaoConfere() override { return verifica("verificaAlteroSenha"); }
    bool CamposSenhasIncompletos() override { return verifica("CamposSenhasIncompletos"); }
    bool numsFlexiveisRepetidos() override { return verifica("numsFlexiveisRepetidos"); }
    bool numsFlexiveisRepetidos_daProgIndividual() override { return verifica("numsFlexiveisRepetidos_daProgIndividual"); }
    // Gives 0 when the "portaria" check is the one set to fail, and -1 otherwise.
    int atualizaMatRamalPortaria_sucesso() override { return verifica("portaria") ? 0 : -1; }
    void atualizaListaRamais() override { log << "atualizaListaRamais"; }
    QString senhaPendente() const override { return pendente; }
    void senhaAdotada() override { pendente.clear(); }
    void fecha() override { log << "fechaEditor"; }

    // Logs every check in the order it was asked and flags only the one named in falha. While
    // falha is cleared, no check matches, because every name passed here is non-empty.
    bool verifica(const QString& nome)
    {
        log << nome;
        return falha == nome;
    }

    QStringList log;
    // The name of the single check that should report a problem; the tests set it before each
    // command.
    QString falha;
    QString pendente;
    bool fConectado = false;
    bool fAberta[2] = {false, false};
    // The page and sub-page reported to the command set; gravarPagina and lerPagina choose their
    // items from these.
    int principal = 1, sub = 0;
    Monitor monitor;
};

class Comandos32 : public ::testing::TestWithParam<bool>
{
protected:
    // The command set for the parameter's model is created first. The trace collector keeps only
    // lines that start with "TX: ", without that prefix.
    void SetUp() override
    {
        registraCondominio32();
        controle.createComandos(lite() ? tmCondominio32Lite : tmCondominio32);
        com.setTraceVisivel(true);
        QObject::connect(&com, &TTComunicacao::linhaTrace, [this](const QString& l) {
            if (l.startsWith("TX: "))
                tx << l.mid(4);
        });
    }
    // Dropping the command set keeps one test's commands from outliving its fixture.
    void TearDown() override { controle.setComandos(nullptr); }
    bool lite() const { return GetParam(); }

    // What went out, as "letter data" of each packet.
    QStringList enviados() const
    {
        // Each byte occupies four characters of a trace line after one leading character, so two
        // hex digits are read at positions 1, 5, 9 and so on. The bytes are unwrapped by
        // desmontarPacote and shown as the letter plus uppercase spaced hex, for example "x 00
        // 01".
        QStringList r;
        for (const QString& l : tx) {
            QByteArray b;
            for (int i = 1; i < l.size(); i += 4)
                b.append(char(l.mid(i, 2).toInt(nullptr, 16)));
            const QByteArray p = TPacote::desmontarPacote(b);
            r << QString(QChar(p.at(0))) + " " + QString::fromLatin1(p.mid(1).toHex(' ').toUpper());
        }
        return r;
    }
    // Delivers a packet as if the central had sent it; with no data, as in recebe('b'), only the
    // letter goes in.
    void recebe(char c, const char* dados = "") { controle.recebeDados(TPacote::montarPacote(c, hex(dados))); }
    // Answers every pending item: 'e' with `byte` for reads, 'b' for writes.
    void respondeTudo(char byte = 0x05)
    {
        // The 500-round guard ends the loop if the list never drains. While the current command is
        // the read 'd', the answer is 'e' holding as many copies of `byte` as the item's fourth
        // byte says: an item whose fourth byte is 3 gets 05 05 05. Any other command gets 'b'.
        for (int guarda = 0; guarda < 500 && !com.listaPendente().isEmpty(); ++guarda) {
            const QByteArray item = com.listaPendente().first();
            if (com.comando() == 'd')
                controle.recebeDados(TPacote::montarPacote('e', QByteArray(quint8(item.at(3)), byte)));
            else
                recebe('b');
        }
    }
    IComandos& cmd() { return *controle.Comandos(); }
    TCpuCondominio32& cpu() { return *TCpuCondominio32::getInstance(); }

    // Declaration order matters: relogio is built before com and com before controle, because each
    // is passed to the next.
    TRelogioVirtual relogio;
    TTComunicacao com{&relogio};
    TControle controle{com};
    Janelas janelas;
    TNotificadorGravador notif;
    QStringList tx;
};

// false runs the standard model and true runs Lite; the lambda names each instance.
INSTANTIATE_TEST_SUITE_P(Modelos, Comandos32, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Lite" : "MX100"; });

TEST_P(Comandos32, LoginPorModeloKeepAliveELogoff)
{
    // The log-in packet differs between the models only in its first data byte. The log-off later
    // reuses the same packet with FF.
    cmd().conectar(3, "7048");
    EXPECT_EQ(enviados(), QStringList{lite() ? "` 2C 07 00 04 08" : "` 1D 07 00 04 08"});
    // Factory defaults follow this connection's model.
    EXPECT_EQ(cpu().E2Prom().getVersaoBaseDados(), lite() ? "001" : "002");
    // The first 'a' answer after a log-in sends one "q 00" query.
    recebe('a', "01 03 02 00 00 02 00");
    EXPECT_EQ(enviados().mid(1), QStringList{"q 00"});
    // The 'r' answer completes identification. The shell gets status, then opens the editor, then
    // checks the version, the list holds 32 extensions and nothing is left sending.
    recebe('r', "00 01 03 02 00 00 02 06 16 26 36 46 56 66 76 8F 9F AF");
    EXPECT_EQ(janelas.log, (QStringList{"status T 132 002", QStringLiteral("editor %1 %2").arg(lite() ? 3 : 2).arg(lite() ? 1 : 0), "versao"}));
    EXPECT_EQ(cpu().fListaRamaisBast00.size(), 32);
    EXPECT_FALSE(com.enviandoLista());

    // Keep-alive while connected: the log-in again; its 'a' sends no 'q'.
    cmd().conectar(3, "7048");
    recebe('a', "01 03 02 00 00 02 00");
    // Three packets in all: the first log-in, its "q 00" and the keep-alive log-in.
    EXPECT_EQ(enviados().size(), 3);
    EXPECT_FALSE(com.enviandoLista());

    // Log-off goes out as FF, and a 'b' answer to it leaves no engine running.
    cmd().conectar(255, "7048");
    EXPECT_EQ(enviados().last(), "` FF 07 00 04 08");
    recebe('b');
    EXPECT_EQ(com.engine(), nullptr);
}

TEST_P(Comandos32, LeituraTodaChegaNaImagem)
{
    // With the full extension list, lerTudo queues 102 reads and opens progress window 0 with that
    // total.
    cpu().setaListaRamaisComMaximo();
    cmd().lerTudo();
    EXPECT_EQ(com.listaPendente().size(), 102);
    EXPECT_TRUE(janelas.log.contains("abre 0 102"));
    recebe('b'); // not an answer to a read
    EXPECT_EQ(com.listaPendente().size(), 102);
    // Four bytes match the length of the first item in flight, so they become the product ID.
    controle.recebeDados(TPacote::montarPacote('e', "TRVL"));
    // An answer of another length belongs to no item in flight.
    controle.recebeDados(TPacote::montarPacote('e', "TR"));
    controle.recebeDados(TPacote::montarPacote('e', hex("00 00 01")));
    // After the three-byte answer, the remaining reads are filled with 05. The base version then
    // reads 001 for both models, the flash and night values show 05, and a password that was never
    // read keeps FF FF.
    respondeTudo();
    EXPECT_EQ(cpu().E2Prom().getIDproduto(), "TRVL");
    EXPECT_EQ(cpu().E2Prom().getVersaoBaseDados(), "001");
    EXPECT_EQ(cpu().E2Prom().getTempFlash(31), hex("05"));
    EXPECT_EQ(cpu().E2Prom().getNoturnoPortaria(), hex("05"));
    EXPECT_EQ(cpu().E2Prom().getNumSenha(0), hex("FF FF")); // never read
    // The refresh at the end uses the page that Janelas reports, page 1 and sub-page 0.
    EXPECT_EQ(janelas.log.last(), "atualizaCampos 1 0");
}

TEST_P(Comandos32, GravacaoTodaComPortasEFinalizador)
{
    cpu().setaListaRamaisComMaximo();
    // Each of these checks, when it fails, stops gravarTudo before anything is queued.
    for (const char* falha : {"atualizaMatrizAll_sucesso", "verificaAlteroSenha", "CamposSenhasIncompletos",
                              "numsFlexiveisRepetidos", "numsFlexiveisRepetidos_daProgIndividual"}) {
        janelas.falha = falha;
        cmd().gravarTudo();
        EXPECT_FALSE(com.enviandoLista()) << falha;
    }
    janelas.falha.clear();
    janelas.log.clear();
    cmd().gravarTudo();
    // A full write queues 101 items and ends with the finalizer item.
    ASSERT_EQ(com.listaPendente().size(), 101);
    EXPECT_EQ(com.listaPendente().last(), hex("78 00 01"));
    EXPECT_TRUE(janelas.log.contains("abre 1 101"));
    // The extension list is refreshed last, before the first item goes out.
    EXPECT_EQ(janelas.log.last(), "atualizaListaRamais");
    respondeTudo();
    // The finalizer goes out as command 'x' 00 01.
    EXPECT_EQ(enviados().last(), "x 00 01");
    // Every queued item goes out once: 101 packets, the last being the finalizer.
    EXPECT_EQ(enviados().size(), 101);
}

TEST_P(Comandos32, GravacaoDePaginas)
{
    cpu().setaListaRamaisComMaximo();
    struct Caso { int principal, sub; const char* falha; int itens; };
    // Each case gives the page, the sub-page, the check set to fail, and how many items should be
    // queued. A failing check queues nothing; pages 1/1 and 0/0 queue nothing even when no check
    // fails. respondeTudo drains each batch so the next case starts from an empty list.
    for (const Caso c : {Caso{1, 2, "", 33}, Caso{1, 0, "numsFlexiveisRepetidos", 0}, Caso{1, 0, "", 33},
                         Caso{1, 1, "", 0}, Caso{1, 1, "CamposSenhasIncompletos", 0}, Caso{1, 4, "", 4},
                         Caso{1, 4, "numsFlexiveisRepetidos_daProgIndividual", 0}, Caso{3, 0, "", 5},
                         Caso{3, 0, "portaria", 0}, Caso{3, 0, "verificaAlteroSenha", 0}, Caso{0, 0, "", 0}}) {
        janelas.principal = c.principal;
        janelas.sub = c.sub;
        janelas.falha = c.falha;
        cmd().gravarPagina();
        EXPECT_EQ(com.listaPendente().size(), c.itens) << c.principal << "," << c.sub << " " << c.falha;
        respondeTudo();
    }
    // Page read of the categories: 32 items, no finalizer.
    janelas.principal = 1;
    janelas.sub = 2;
    cmd().lerPagina();
    EXPECT_EQ(com.listaPendente().size(), 32);
}

TEST_P(Comandos32, SenhaNovaSoDepoisDaConfirmacao)
{
    // The password path runs only while the shell reads as connected.
    janelas.fConectado = true;
    janelas.setIdCliente("7");
    janelas.setSenhaSistema("7248");
    janelas.principal = 3;
    janelas.sub = 0;
    janelas.pendente = "1234";
    cmd().gravarPagina();
    // The first item carries the pending password while the shell still holds 7248; adoption waits
    // for the 'b' answer.
    ASSERT_EQ(com.listaPendente().first(), hex("00 00 20 04 07 02 04 08"));
    EXPECT_EQ(janelas.senhaSistema(), "7248");
    recebe('b');
    // Confirmed: adopted before the next item goes out.
    EXPECT_EQ(janelas.senhaSistema(), "1234");
    EXPECT_TRUE(janelas.log.contains("atualizaSenha 7 1234"));
    // Page 3 queued five items, so four remain after the confirmed password item.
    EXPECT_EQ(com.listaPendente().size(), 4);

    // Never confirmed: the shell keeps the old password.
    janelas.pendente = "5555";
    cmd().gravarPagina();
    // Sixty virtual seconds without an answer end the send with an error notice, and the password
    // stays 1234.
    relogio.avancar(60000);
    EXPECT_EQ(janelas.senhaSistema(), "1234");
    EXPECT_EQ(notif.mensagens.last(), "Erro no envio dos dados para central!\rTente enviar novamente!");
}

TEST_P(Comandos32, MonitorLigaEDesligaOFluxo)
{
    // Opening the monitor sends "g 01", and "h" packets from then on reach the monitor. Closing it
    // through its callback sends "g 00".
    cmd().abrirCti();
    EXPECT_EQ(enviados(), QStringList{"g 01"});
    cmd().abrirCti(); // already open: nothing
    recebe('b');
    recebe('h', "00 05 E4");
    EXPECT_EQ(janelas.monitor.eventos, QStringList{"68 00 05 e4"});
    janelas.monitor.fecha();
    EXPECT_EQ(enviados(), (QStringList{"g 01", "g 00"}));
}

TEST_P(Comandos32, QSemRespostaRelataFalha)
{
    cmd().conectar(1, "7248");
    // An 'a' answer with only "00" is followed by silence. After ten seconds a receive error is
    // reported, and the editor is never opened.
    recebe('a', "00");
    relogio.avancar(10000);
    EXPECT_EQ(notif.mensagens, QStringList{"Erro no recebimento dos dados da central!\rTente receber novamente!"});
    EXPECT_FALSE(janelas.log.join(' ').contains("editor"));
}

} // namespace
