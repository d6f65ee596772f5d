// The link on bad lines: every transfer ends with the central's exact bytes or
// with a clean failure message, never with a shifted image reported as success.
#include "comum/aguarda.h"
#include "pabx/modelo/tregistropabx.h"
#include "comum/imagens_pabx.h"
#include "comum/impressao_qt.h"
#include "comum/processo_cli.h"
#include "comum/notificador_gravador.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/trelogio.h"
#include "link/trelogioacelerado.h"
#include "link/ttcomunicacao.h"
#include "pabx/comandos/portaspabx.h"
#include "pabx/comandos/tcomandospabx.h"
#include "pabx/tcpupabx.h"
#include "pabx/tsimpleaddresspabxfactory.h"
#include "tsimuladorprocesso.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>

namespace {

// The CLI's link runs this many times faster than real time: a dropped request
// costs its time-out and the wait for late copies (about 4.5 s of link time), and
// those keep their proportions to each other and to the simulator's pauses.
constexpr int acelerado = 5;

QStringList conexao(quint16 porta, int tentativas = 5)
{
    return {"--modelo", "PABX ZEPH", "--host", "127.0.0.1", "--porta", QString::number(porta),
            "--senha", "7248", "--tentativas", QString::number(tentativas)};
}

// ---- whole read and write through the CLI under each fault ----

struct Falha {
    const char* nome;
    QStringList opcoes;
};

void PrintTo(const Falha& f, std::ostream* os) { *os << f.nome; }

class TransferenciaComFalhas : public ::testing::TestWithParam<Falha>
{
protected:
    QTemporaryDir dir;
    TSimuladorProcesso sim;
};

TEST_P(TransferenciaComFalhas, LeituraTotalIdentica)
{
    const QByteArray central = imagemAleatoria(11);
    const QString img = dir.filePath("central.bin"), arq = dir.filePath("lida.txt");
    ASSERT_TRUE(gravaArquivo(img, central));
    ASSERT_TRUE(sim.iniciar(QStringList{"--modelo", "pabx", "--porta", "0", "--imagem", img} + GetParam().opcoes));
    const auto r = rodaCli(QStringList{"ler"} + conexao(sim.porta()) + QStringList{"--arquivo", arq}, 600'000, acelerado);
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(leArquivo(arq), aplicaItens(imagemCarimbada(), central, listaToda(false)));
}

TEST_P(TransferenciaComFalhas, EscritaTotalIdentica)
{
    const QByteArray central = imagemAleatoria(21), arquivo = imagemAleatoria(22);
    const QString img = dir.filePath("central.bin"), arq = dir.filePath("prog.txt"), dump = dir.filePath("dump.bin");
    ASSERT_TRUE(gravaArquivo(img, central));
    ASSERT_TRUE(gravaArquivo(arq, arquivo));
    ASSERT_TRUE(sim.iniciar(QStringList{"--modelo", "pabx", "--porta", "0", "--imagem", img, "--dump", dump}
                            + GetParam().opcoes));
    // The write alone: no read first for the history.
    const auto r = rodaCli(QStringList{"gravar"} + conexao(sim.porta()) + QStringList{"--arquivo", arq, "--sem-historico"},
                           600'000, acelerado);
    ASSERT_EQ(r.codigo, 0) << r.erros;
    ASSERT_TRUE(sim.parar());
    EXPECT_EQ(leArquivo(dump), aplicaItens(central, arquivo, listaToda(true)));
}

// Dropped requests cost a time-out each (about 40 in a whole transfer), so the
// drop case runs once, combined with the other two. A pause of a few milliseconds
// between the halves is enough to make the console receive every answer in two reads.
INSTANTIATE_TEST_SUITE_P(Simulador, TransferenciaComFalhas, ::testing::Values(
    Falha{"dividida", {"--split", "--split-ms", "5"}},
    Falha{"lixo", {"--lixo"}},
    Falha{"descarta_dividida_lixo", {"--descarta-cada", "10", "--split", "--split-ms", "5", "--lixo"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(CentralMuda, FalhaDepoisDeTMais1Envios)
{
    QTemporaryDir dir;
    TSimuladorProcesso sim;
    const QString log = dir.filePath("sim.log");
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--mudo", "--log", log}));
    const auto r = rodaCli(QStringList{"identificar"} + conexao(sim.porta(), 2), 600'000, acelerado);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Não foi possível estabelecer a comunicação!")));
    ASSERT_TRUE(sim.parar());
    EXPECT_EQ(leArquivo(log).count("RX F0 06 60 01 07 02 04 08"), 3);
}

// ---- through the core: a page transfer with late answers, a central that dies ----

class EditorNaPagina : public IPortaEditorPabx
{
public:
    EditorNaPagina(int p, int s) : fPrincipal(p), fSub(s) { TPortasPabx::define(this); }
    ~EditorNaPagina() override { TPortasPabx::define(static_cast<IPortaEditorPabx*>(nullptr)); }
    int paginaPrincipal() const override { return fPrincipal; }
    int subPagina() const override { return fSub; }
    int fPrincipal, fSub;
};

class Shell : public IPortaShell
{
public:
    Shell() { TPortas::define(this); }
    ~Shell() override { TPortas::define(static_cast<IPortaShell*>(nullptr)); }
    QString retornaSenha(const QString&) override { return QStringLiteral("7248"); }
    bool conectado() const override { return fConectado; }
    void atualizaBarraDeStatus(const QString& c, const QString&, const QString&) override { fConectado = c == "T"; }
    void chamaProgramacao(TModelo, int) override { ++editorAberto; }
    void desconectar() override { fConectado = false; }
    bool fConectado = false;
    int editorAberto = 0;
};

class NucleoContraSimulador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registraPabx();
        QObject::connect(&com, &TTComunicacao::listaConcluida, [this](char c) { concluidas += QChar(c); });
    }
    void TearDown() override { controle.setComandos(nullptr); }
    bool conecta(quint16 porta, int tentativas = 5)
    {
        shell.fConectado = false;
        shell.editorAberto = 0;
        controle.createComandos(tmPabx);
        controle.conectar("127.0.0.1", porta, tentativas, "1");
        return aguarda([&] { return shell.editorAberto > 0 && !com.enviandoLista(); }, 15000);
    }

    QTemporaryDir dir;
    TSimuladorProcesso sim;
    Shell shell;
    TNotificadorGravador notif;
    TRelogioAcelerado relogio{acelerado};
    TTComunicacao com{&relogio};
    TControle controle{com};
    QString concluidas;
};

TEST_F(NucleoContraSimulador, RespostasAtrasadasNaoDeslocamAPagina)
{
    // Every answer comes after the time-out (2 s of link time): each item goes out
    // twice and is answered twice.
    const QByteArray central = imagemAleatoria(31);
    const QString img = dir.filePath("central.bin"), dump = dir.filePath("dump.bin"), log = dir.filePath("sim.log");
    ASSERT_TRUE(gravaArquivo(img, central));
    const QString atraso = QString::number(2100 / acelerado);
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--imagem", img, "--dump", dump, "--atraso-ms", atraso,
                             "--log", log}));
    EditorNaPagina editor(1, 0); // trunk capacity: four items of the same length
    ASSERT_TRUE(conecta(sim.porta()));
    TCpuPabx& cpu = *TCpuPabx::getInstance();
    QList<QByteArray> itens;
    TSimpleAddressPabxFactory::FormatedAddress(cpu.E2Prom(), 1, 0, itens, false);
    ASSERT_GE(itens.size(), 4);

    concluidas.clear();
    controle.execute(tcLerPagina);
    ASSERT_TRUE(aguarda([&] { return concluidas.contains('d') || !notif.mensagens.isEmpty(); }, 60000));
    ASSERT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|');
    const QByteArray lida = cpu.E2Prom().getMatrizProg();
    EXPECT_EQ(aplicaItens(lida, central, itens), lida); // every byte read is the central's

    // And back: change the page and write it; the late confirmations must not skip an item.
    for (const QByteArray& item : itens) {
        const int endereco = (quint8(item[0]) << 8) | quint8(item[1]);
        cpu.E2Prom().escreveNaMatriz(endereco, QByteArray(quint8(item[2]), char(0xA0 + (endereco & 0x0F))));
    }
    QList<QByteArray> escrita;
    TSimpleAddressPabxFactory::FormatedAddress(cpu.E2Prom(), 1, 0, escrita, true);
    controle.execute(tcGravarPagina);
    ASSERT_TRUE(aguarda([&] { return concluidas.contains('f') || !notif.mensagens.isEmpty(); }, 60000));
    ASSERT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|');
    // Let the last copy's answer go out before the simulator stops: every request
    // its log shows received has its answer there too.
    auto respondeuTudo = [&] {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        int rx = 0, tx = 0;
        for (const QByteArray& linha : f.readAll().split('\n')) {
            rx += linha.startsWith("RX ");
            tx += linha.startsWith("TX ");
        }
        return rx > 0 && tx >= rx;
    };
    ASSERT_TRUE(aguarda(respondeuTudo, 10000));
    ASSERT_TRUE(sim.parar());
    EXPECT_EQ(leArquivo(dump), aplicaItens(central, cpu.E2Prom().getMatrizProg(), escrita));
}

TEST_F(NucleoContraSimulador, CentralQueCaiNoMeioDaEscritaEAProximaConexao)
{
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--atraso-ms", "5"}));
    ASSERT_TRUE(conecta(sim.porta(), 1));
    controle.execute(tcGravarTudo);
    ASSERT_TRUE(aguarda([&] { return com.listaPendente().size() < 300; }, 15000));
    ::kill(pid_t(sim.pid()), SIGKILL);
    ASSERT_TRUE(aguarda([&] { return !notif.mensagens.isEmpty(); }, 15000));
    EXPECT_EQ(notif.mensagens, QStringList{"Erro no envio dos dados para central!\rTente enviar novamente!"});
    EXPECT_TRUE(com.ocorreuFalhaNaComunicacao());
    EXPECT_FALSE(concluidas.contains('f'));
    sim.aguardarFim(5000);

    // A new central on a new port: the next connection works from a clean state.
    TSimuladorProcesso outro;
    ASSERT_TRUE(outro.iniciar({"--modelo", "pabx", "--porta", "0", "--ramais", "6"}));
    notif.mensagens.clear();
    ASSERT_TRUE(conecta(outro.porta()));
    EXPECT_EQ(TCpuPabx::getInstance()->QtdeRamais(), 6);
    EXPECT_TRUE(notif.mensagens.isEmpty());
}

// ---- programming files that are not what they claim ----

TEST(ArquivosRuins, RecusadosSemEnviarNada)
{
    QTemporaryDir dir;
    TSimuladorProcesso sim;
    const QString log = dir.filePath("sim.log");
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--log", log, "--hw", "002"}));
    QByteArray outraVersao = imagemAleatoria(5);
    outraVersao.replace(7, 3, QByteArray("\x00\x00\x03", 3));
    QByteArray outroProduto = imagemAleatoria(6);
    outroProduto.replace(0, 4, "TRV2");
    const struct { const char* nome; QByteArray conteudo; } casos[] = {
        {"vazio", {}},
        {"curto", imagemAleatoria(7).left(TE2PromPabx::tamanho - 1)},
        {"estrangeiro", outroProduto},
        {"outra_versao", outraVersao},
    };
    for (const auto& c : casos) {
        const QString arq = dir.filePath(QString::fromLatin1(c.nome));
        ASSERT_TRUE(gravaArquivo(arq, c.conteudo));
        const auto r = rodaCli(QStringList{"gravar"} + conexao(sim.porta()) + QStringList{"--arquivo", arq});
        EXPECT_EQ(r.codigo, 1) << c.nome;
        EXPECT_TRUE(r.erros.contains(QStringLiteral("Produto ou versão da programação salva incompatível"))) << c.nome << r.erros;
    }
    EXPECT_EQ(rodaCli(QStringList{"gravar"} + conexao(sim.porta()) + QStringList{"--arquivo", dir.filePath("nao_existe")}).codigo, 1);
    ASSERT_TRUE(sim.parar());
    // The other version is found only once connected: then nothing but the log-in,
    // the numbering and the log-off went out.
    const QByteArray trafego = leArquivo(log);
    EXPECT_FALSE(trafego.contains("RX F0 FA 66")) << "a write item was sent";
    EXPECT_EQ(trafego.count("RX F0 06 60"), 1);

    // A longer file is a full image followed by bytes that are ignored.
    TSimuladorProcesso sim2;
    ASSERT_TRUE(sim2.iniciar({"--modelo", "pabx", "--porta", "0"}));
    const QString longo = dir.filePath("longo.txt");
    ASSERT_TRUE(gravaArquivo(longo, imagemAleatoria(8) + QByteArray(100, 'x')));
    EXPECT_EQ(rodaCli(QStringList{"gravar"} + conexao(sim2.porta()) + QStringList{"--arquivo", longo}).codigo, 0);
}

} // namespace
