/*
 * Drives TComandosCondominio through TControle and a TTComunicacao on a virtual clock, with no
 * device. Answer packets are fed in by hand through recebe, and what went out is read back from
 * the link's trace. Janelas stands in for the shell, progress and condominium editor ports and
 * logs each call, and Monitor stands in for the monitor window. The cabinet store is a singleton
 * reset in SetUp, and identifica performs the login and board scan that most cases need first.
 */
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "condominio/comandos/portascondominio.h"
#include "condominio/comandos/tcomandoscondominio.h"
#include "condominio/modelo/tregistrocondominio.h"
#include "condominio/tarmazembastidores.h"
#include "condominio/tcpucondominio.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/tpacote.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"

#include "imagem/tformatoitem.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// Counts as open once abre has stored the closing callback; a case calls fAoFechar to act as the
// window closing.
class Monitor : public IPortaMonitorCondominio
{
public:
    bool existe() const override { return bool(fAoFechar); }
    void abre(std::function<void()> aoFechar) override { fAoFechar = std::move(aoFechar); }
    std::function<void()> fAoFechar;
};

// Shell, progress windows and condominium editor, recording what they are asked.
class Janelas : public IPortaShell, public IPortaProgresso, public IPortaEditorCondominio
{
public:
    // Installs itself in every port it implements, plus its Monitor, so the commands reach only
    // this object.
    Janelas()
    {
        TPortas::define(static_cast<IPortaShell*>(this));
        TPortas::define(static_cast<IPortaProgresso*>(this));
        TPortasCondominio::define(static_cast<IPortaEditorCondominio*>(this));
        TPortasCondominio::define(static_cast<IPortaMonitorCondominio*>(&monitor));
    }
    // Clears each port again so no later case reaches this destroyed object.
    ~Janelas() override
    {
        TPortas::define(static_cast<IPortaShell*>(nullptr));
        TPortas::define(static_cast<IPortaProgresso*>(nullptr));
        TPortasCondominio::define(static_cast<IPortaEditorCondominio*>(nullptr));
        TPortasCondominio::define(static_cast<IPortaMonitorCondominio*>(nullptr));
    }
    // shell
    bool conectado() const override { return fConectado; }
    void atualizaBarraDeStatus(const QString& c, const QString& fw, const QString& hw) override
    {
        // Connected exactly when the status reports "T"; conectado() then returns that.
        fConectado = c == "T";
        log << QStringLiteral("status %1 %2 %3").arg(c, fw, hw);
    }
    void chamaAbaEscolhaBastidor(const QString& s, int q) override { log << QStringLiteral("escolha %1 %2").arg(s).arg(q); }
    void atualizaSenha(const QString& id, const QString& s) override { log << QStringLiteral("senha %1 %2").arg(id, s); }
    // progress
    void abre(TJanelaProgresso, int total) override { log << QStringLiteral("abre %1").arg(total); }
    void fecha(TJanelaProgresso) override {}
    // editor
    bool existe() const override { return fEditor; }
    bool mostrando() const override { return fEditor; }
    int paginaPrincipal() const override { return principal; }
    int subPagina() const override { return sub; }
    void atualizaMatriz(int p, int s) override { log << QStringLiteral("atualizaMatriz %1 %2").arg(p).arg(s); }
    bool naoPermiteEnviarAbaSistemaGeral() override { return verifica("naoPermiteEnviarAbaSistemaGeral"); }
    bool numsFlexiveisRepetidos() override { return verifica("numsFlexiveisRepetidos"); }
    bool CamposSenhasIncompletos() override { return verifica("CamposSenhasIncompletos"); }
    // Returns 3 only when falha names "atendentes", a case that expects nothing sent; -1
    // otherwise, which lets the write go on.
    int atualizaMatRamalPortariaRamaisAtend_sucesso() override { return falha == "atendentes" ? 3 : -1; }
    void atualizaCampos(int p, int s) override { log << QStringLiteral("atualizaCampos %1 %2").arg(p).arg(s); }
    void habilitaTransferencia() override { log << "habilita"; }
    void destroiBotoesChamadaBastidores(const QString& s, int q) override { log << QStringLiteral("destroi %1 %2").arg(s).arg(q); }

    // Each editor check fails only when falha holds its name.
    bool verifica(const QString& nome) { return falha == nome; }

    QStringList log;
    QString falha;
    bool fConectado = false, fEditor = false;
    int principal = 0, sub = 0;
    Monitor monitor;
};

class ComandosCondominio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store is process-wide; a fresh value per case keeps one case's cabinets out of the
        // next.
        TArmazemBastidores::instancia() = TArmazemBastidores();
        registraCondominio();
        controle.createComandos(tmCondominio);
        // Turned on so outgoing packets can be read back from linhaTrace; received lines are
        // dropped.
        com.setTraceVisivel(true);
        QObject::connect(&com, &TTComunicacao::linhaTrace, [this](const QString& l) {
            if (l.startsWith("TX: "))
                tx << l.mid(4);
        });
    }
    // Releases the commands while the link and windows still exist.
    void TearDown() override { controle.setComandos(nullptr); }

    // What went out, as "letter data" of each packet.
    QStringList enviados() const
    {
        // Reads two hex digits at positions 1, 5, 9 and so on of each trace line, rebuilds the
        // bytes and unwraps the packet. Output is the letter then spaced upper-case hex, trimmed
        // so a packet with no data is just its letter, as in "b".
        QStringList r;
        for (const QString& l : tx) {
            QByteArray b;
            for (int i = 1; i < l.size(); i += 4)
                b.append(char(l.mid(i, 2).toInt(nullptr, 16)));
            const QByteArray p = TPacote::desmontarPacote(b);
            r << (QString(QChar(p.at(0))) + " " + QString::fromLatin1(p.mid(1).toHex(' ').toUpper())).trimmed();
        }
        return r;
    }
    // Wraps a letter and data as a packet arriving from the central.
    void recebe(char c, const QByteArray& dados = {}) { controle.recebeDados(TPacote::montarPacote(c, dados)); }
    IComandos& cmd() { return *controle.Comandos(); }
    TComandosCondominio& cond() { return static_cast<TComandosCondominio&>(*controle.Comandos()); }
    TCpuCondominio& cpu() { return *TCpuCondominio::getInstance(); }
    // Logs in and scans a central of this mask, every cabinet with slot 0 of extensions and slot 1 of trunks.
    void identifica(quint8 mascara)
    {
        cmd().conectar(5, "7248");
        // Login answer: six fixed bytes followed by the cabinet mask.
        QByteArray a = hex("01 03 02 00 00 03");
        a.append(char(mascara));
        recebe('a', a);
        // Answers each pending 'q' with an 'r' whose first byte echoes the cabinet asked for,
        // until the scan stops asking.
        while (com.enviandoLista() && com.comando() == 'q')
            recebe('r', QByteArray(1, com.listaPendente().first().at(0)) + hex("01 03 02 00 00 03 01 12 2F 3F 4F 5F 6F 7F 8F 9F AF"));
    }

    // Declared before com, which takes its address; com is declared before controle, which takes
    // com by reference.
    TRelogioVirtual relogio;
    TTComunicacao com{&relogio};
    TControle controle{com};
    Janelas janelas;
    TNotificadorGravador notif;
    QStringList tx;
};

TEST_F(ComandosCondominio, LoginELogoffLevamOsDigitosComoValores)
{
    identifica(0x05);
    cmd().conectar(255, "7048");
    // The password "7248" goes out as the byte values 07 02 04 08, not as text.
    EXPECT_EQ(enviados().first(), "` 0E 07 02 04 08");
    // Log-off with 255 and "7048" sends FF and 07 00 04 08.
    EXPECT_EQ(enviados().last(), "` FF 07 00 04 08");
    // Log-off also removes the cabinet buttons, here for mask 0x05, shown as "0101" with 2
    // cabinets.
    EXPECT_TRUE(janelas.log.contains("destroi 0101 2"));
    // The confirmed log-off stops the engine.
    recebe('b');
    EXPECT_EQ(com.engine(), nullptr);
}

TEST_F(ComandosCondominio, VarreduraPedeOsBastidoresNaOrdemDaMascara)
{
    const struct
    {
        quint8 mascara;
        QStringList pedidos;
        QString escolha;
    } casos[] = {
        {0x00, {"q 00"}, "escolha 0000 0"},
        {0x0A, {"q 00", "q 04", "q 02"}, "escolha 1010 2"},
        {0x05, {"q 00", "q 03", "q 01"}, "escolha 0101 2"},
    };
    // Mask bit n stands for cabinet n + 1, asked highest first after cabinet 0. 0x0A asks 0, 4, 2
    // and shows "1010" with 2 cabinets; 0x00 asks cabinet 0 only.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolha.toStdString());
        // A fresh commands object per case, so no scan state carries over.
        controle.createComandos(tmCondominio);
        tx.clear();
        janelas.log.clear();
        janelas.fConectado = false;
        identifica(c.mascara);
        // mid(1) skips the login packet.
        EXPECT_EQ(enviados().mid(1), c.pedidos);
        EXPECT_EQ(janelas.log, (QStringList{"status T 132 003", c.escolha}));
        // Each scan answer fills 16 extensions and 16 trunks for cabinet 0.
        EXPECT_EQ(TArmazemBastidores::instancia().retornaListaRamaisBastidor(0).size(), 16);
        EXPECT_EQ(TArmazemBastidores::instancia().retornaListaTroncosBastidor(0).size(), 16);
    }
    // A later identification (keep-alive) refreshes the presence text only.
    tx.clear();
    // Mask 0x01 now: the text becomes "0001" and no scan starts.
    recebe('a', hex("01 03 02 00 00 03 01"));
    EXPECT_EQ(cpu().fStrBastidores, "0001");
    EXPECT_TRUE(tx.isEmpty());
}

TEST_F(ComandosCondominio, NumeracaoAtrasadaDeOutroBastidorEIgnorada)
{
    cmd().conectar(5, "7248");
    // Mask 0x02: cabinet 0 is scanned first, then cabinet 2.
    recebe('a', hex("01 03 02 00 00 03 02"));
    const QByteArray placas = hex("01 03 02 00 00 03 01 12 2F 3F 4F 5F 6F 7F 8F 9F AF");
    recebe('r', QByteArray(1, 0) + placas);
    ASSERT_EQ(enviados().last(), "q 02");
    recebe('r', QByteArray(1, 0) + placas); // a late copy for cabinet 0
    // The late copy is dropped, and no window is asked anything.
    EXPECT_TRUE(janelas.log.isEmpty());
    // The request for cabinet 2 is still the one pending.
    EXPECT_EQ(com.listaPendente().first(), QByteArray(1, 2));
    recebe('r', QByteArray(1, 2) + placas);
    // Only the matching answer finishes the scan.
    EXPECT_EQ(janelas.log.last(), "escolha 0010 1");
}

TEST_F(ComandosCondominio, LeituraConfirmaComBSoComOEditorNaTela)
{
    identifica(0x02);
    // Works on cabinet 2, so requests carry 02.
    cpu().fBastidorAtual = 2;
    cpu().E2Prom().zeraMatriz();
    janelas.principal = 1;
    janelas.sub = 0;
    // The same read twice: editor hidden, then shown.
    for (bool naTela : {false, true}) {
        janelas.fEditor = naTela;
        tx.clear();
        cmd().lerPagina();
        ASSERT_EQ(enviados().first(), "d 02 11 A8 03");
        // Three bytes answer the first item, flexible number 0.
        recebe('e', hex("00 00 07"));
        recebe('e', hex("00 00")); // another item's length: a late answer, not this one's
        // Each 'e' is acknowledged before it is processed, the late one too.
        const QStringList e = enviados();
        // Both answers are acknowledged when the editor is shown, and neither when it is hidden.
        EXPECT_EQ(e.count("b"), naTela ? 2 : 0);
        EXPECT_TRUE(e.contains("d 02 12 60 03"));
        if (naTela) {
            EXPECT_LT(e.indexOf("b"), e.indexOf("d 02 12 60 03"));
        }
    }
    EXPECT_EQ(cpu().E2Prom().getNumFlexivel(0), hex("00 00 07"));
    // Item 1 is still unanswered: the two-byte reply did not fill it.
    EXPECT_EQ(cpu().E2Prom().getNumFlexivel(1), hex("FF FF FF"));
    // The last answer refreshes the page.
    for (int p = 1; p < 16; ++p)
        recebe('e', hex("00 01 00"));
    // Fifteen more answers cover items 1 to 15 of page 1/0.
    EXPECT_EQ(janelas.log.last(), "atualizaCampos 1 0");
}

// The client's password follows the central only once it confirmed the item
// that carries the new one; a write that fails first leaves it alone.
TEST_F(ComandosCondominio, SenhaNovaAdotadaQuandoACentralConfirma)
{
    identifica(0x01);
    // The shell holds client 7 with password 7248 before the write.
    janelas.setIdCliente("7");
    janelas.setSenhaSistema("7248");
    cpu().E2Prom().zeraMatriz();
    // The image holds 01 02 03 04, the password "1234" once written.
    cpu().E2Prom().setSenhaRozavorovir(hex("01 02 03 04"));
    janelas.log.clear();
    janelas.fEditor = true;
    janelas.principal = 3;
    janelas.sub = 1;
    cmd().gravarPagina();
    // A single item for cabinet 00 carrying the four password bytes.
    ASSERT_EQ(enviados().last(), "f 00 00 10 04 01 02 03 04");
    // Not adopted while the item is unconfirmed.
    EXPECT_EQ(janelas.senhaSistema(), "7248");
    recebe('b');
    EXPECT_EQ(janelas.senhaSistema(), "1234");
    EXPECT_TRUE(janelas.log.contains("senha 7 1234"));
    // The keep-alive logs in with the new password.
    tx.clear();
    // connected() runs the keep-alive login.
    controle.connected();
    EXPECT_EQ(enviados().last(), "` 0E 01 02 03 04");

    // Failed write: nothing adopted.
    cpu().E2Prom().setSenhaRozavorovir(hex("05 05 05 05"));
    cmd().gravarPagina();
    // The central fails the write: 05 05 05 05 is not adopted, and the transfer button comes back.
    controle.falhaComando('f');
    EXPECT_EQ(janelas.senhaSistema(), "1234");
    EXPECT_EQ(janelas.log.last(), "habilita");
}

// System settings written from one cabinet reach every cabinet: each cabinet's
// kept copy takes the bytes its memory now holds, and only once confirmed.
TEST_F(ComandosCondominio, ConfiguracoesDoSistemaChegamAsCopiasDeTodosOsBastidores)
{
    // Mask 0x05: cabinets 0, 1 and 3 are present.
    identifica(0x05);
    TArmazemBastidores& armazem = TArmazemBastidores::instancia();
    const QByteArray copia0 = armazem.retornaMatProgramacao(0);
    // Edits cabinet 3's image, so the system items must also reach cabinets 0 and 1.
    cpu().selecionaBastidor(3, armazem);
    cpu().E2Prom().zeraMatriz();
    janelas.fEditor = true;
    janelas.principal = 3;
    janelas.sub = 1;
    cmd().gravarPagina();
    const QList<QByteArray> itens = com.listaPendente();
    QSet<int> bastidores;
    for (const QByteArray& i : itens)
        bastidores << TFormatoItem::le(TFormatoItem::TForma::ComBastidor, i)->bastidor;
    ASSERT_TRUE(bastidores.contains(0));
    ASSERT_TRUE(bastidores.contains(3));
    // Unconfirmed: no copy changed yet.
    EXPECT_EQ(armazem.retornaMatProgramacao(0), copia0);
    // Confirms each item in turn while the write list is being sent.
    while (com.enviandoLista() && com.comando() == 'f')
        recebe('b');
    for (const QByteArray& i : itens) {
        const auto it = TFormatoItem::le(TFormatoItem::TForma::ComBastidor, i);
        if (it->bastidor == 3)
            continue; // the working image's own cabinet is saved whole after the send
        // Each confirmed item's data now sits at its address in that cabinet's copy.
        EXPECT_EQ(armazem.retornaMatProgramacao(it->bastidor).mid(it->endereco, it->comprimento), it->dados)
            << it->bastidor << " " << it->endereco;
    }
    // A cabinet no item named keeps its copy.
    EXPECT_EQ(armazem.retornaMatProgramacao(2), QByteArray(TArmazemBastidores::tamanhoMatriz, '\0'));
}

TEST_F(ComandosCondominio, VerificacoesDoEditorSeguramOEnvio)
{
    // Mask 0x00: cabinet 0 alone.
    identifica(0x00);
    janelas.fEditor = true;
    const struct
    {
        int principal, sub;
        const char* falha;
    } casos[] = {
        {1, 0, "numsFlexiveisRepetidos"},
        {1, 1, "CamposSenhasIncompletos"},
        {3, 1, "naoPermiteEnviarAbaSistemaGeral"},
        {3, 1, "atendentes"},
    };
    // Each case fails the one editor check that guards its page; neither the page write nor the
    // whole write may send anything.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falha);
        janelas.principal = c.principal;
        janelas.sub = c.sub;
        janelas.falha = c.falha;
        tx.clear();
        cmd().gravarPagina();
        cmd().gravarTudo();
        EXPECT_TRUE(tx.isEmpty());
    }
    janelas.falha.clear();
    // With every check passing, the whole write starts with an item for cabinet 00.
    cmd().gravarTudo();
    EXPECT_TRUE(enviados().last().startsWith("f 00"));
}

TEST_F(ComandosCondominio, MonitorJaAbertoNaoLigaOFluxo)
{
    identifica(0x00);
    // Opening asks the central with "g 01".
    cmd().abrirCti();
    EXPECT_EQ(enviados().last(), "g 01");
    // The confirmation opens the monitor window, so the second call sends nothing.
    recebe('b');
    tx.clear();
    cmd().abrirCti();
    EXPECT_TRUE(tx.isEmpty());
    // Closing the window sends "g 00".
    janelas.monitor.fAoFechar();
    EXPECT_EQ(enviados().last(), "g 00");
}

} // namespace
