// The simulator's fault flags and its packet log, seen from the wire.

#include "apoio_simulador.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QTemporaryDir>

namespace {

QStringList pabx(const QStringList& extras)
{
    return QStringList{QStringLiteral("--porta"), QStringLiteral("0")} + extras;
}

qint64 msDesde(const TConexaoTeste& con, qint64 inicioNs)
{
    return (con.leituras().constLast().instanteNs - inicioNs) / 1000000;
}

TEST(FalhasSimulador, recusaTodoLoginComOCodigoDadoEMaisNada)
{
    for (int codigo : {4, 5, 6, 8}) {
        SCOPED_TRACE(codigo);
        SimuladorConectado sim;
        ASSERT_TRUE(sim.iniciar(pabx({QStringLiteral("--recusa"), QString::number(codigo)})));
        EXPECT_EQ(sim.conexao->pedir('`', loginDados(0x01)), QList<QByteArray>{QByteArray("k") + char(codigo)});
        // Still not logged in: the next request is refused as such, nothing came in between.
        EXPECT_EQ(sim.conexao->pedir('v'), QList<QByteArray>{hx("6B06")});
    }
}

TEST(FalhasSimulador, descartaCadaNesimoPedido)
{
    SimuladorConectado sim;
    ASSERT_TRUE(sim.iniciar(pabx({QStringLiteral("--descarta-cada"), QStringLiteral("3")})));
    TConexaoTeste& con = *sim.conexao;
    ASSERT_EQ(con.pedir('`', loginDados(0x01)).size(), 1); // request 1
    // Requests 2..8 read 1..7 bytes; the 3rd and 6th requests are dropped,
    // and acknowledgements from the console do not count.
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(con.enviar('d', QByteArray::fromHex("0000") + char(n)));
        ASSERT_TRUE(con.enviar('b'));
    }
    QList<qsizetype> comprimentos;
    for (const QByteArray& r : con.receber(5))
        comprimentos.append(r.size() - 1);
    EXPECT_EQ(comprimentos, (QList<qsizetype>{1, 3, 4, 6, 7}));
}

TEST(FalhasSimulador, lixoPrecedeCadaResposta)
{
    SimuladorConectado sim;
    ASSERT_TRUE(sim.iniciar(pabx({QStringLiteral("--lixo")})));
    TConexaoTeste& con = *sim.conexao;
    ASSERT_EQ(con.pedir('`', loginDados(0x01)).size(), 1);
    ASSERT_EQ(con.pedir('v').size(), 1);
    QByteArray esperado;
    for (const QByteArray& pacote : {hx("F00E61010005000002000C0004000000CA"), hx("F00162D9")})
        esperado += QByteArray(1, '\x55') + pacote;
    EXPECT_EQ(con.brutos(), esperado);
}

// --split: the answer leaves in two writes with the pause between them;
// --atraso-ms: nothing arrives before the delay.
TEST(FalhasSimulador, splitEAtrasoRespeitamOTempo)
{
    const struct
    {
        const char* nome;
        QStringList opcoes;
        qint64 minimoMs;
        int minimoLeituras;
    } casos[] = {
        {"split", {QStringLiteral("--split"), QStringLiteral("--split-ms"), QStringLiteral("400")}, 400, 2},
        {"atraso", {QStringLiteral("--atraso-ms"), QStringLiteral("300")}, 300, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SimuladorConectado sim;
        ASSERT_TRUE(sim.iniciar(pabx(c.opcoes)));
        TConexaoTeste& con = *sim.conexao;
        const qint64 inicio = con.relogio().nsecsElapsed();
        const QList<QByteArray> r = con.pedir('`', loginDados(0x01));
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].left(1), "a");
        EXPECT_GE(msDesde(con, inicio), c.minimoMs);
        EXPECT_GE(con.leituras().size(), c.minimoLeituras);
    }
}

// At 2400 bit/s a 204-byte answer needs 203 byte times after its first byte.
TEST(FalhasSimulador, baudCompassaASaidaNoPseudoTerminal)
{
    SimuladorConectado sim;
    ASSERT_TRUE(sim.iniciar({QStringLiteral("--modelo"), QStringLiteral("cond32"), QStringLiteral("--baud"),
                             QStringLiteral("2400")}));
    TConexaoTeste& con = *sim.conexao;
    ASSERT_EQ(con.pedir('`', loginDados(0x1D)).size(), 1);
    const qint64 inicio = con.relogio().nsecsElapsed();
    const QList<QByteArray> r = con.pedir('d', hx("000000C8"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].size(), 201);
    EXPECT_GE(msDesde(con, inicio), 203 * 10 * 1000 / 2400);
    EXPECT_GT(con.leituras().size(), 2);
}

// --mudo: the request is received (logged) and nothing is ever answered.
TEST(FalhasSimulador, mudoRecebeENaoResponde)
{
    QTemporaryDir tmp;
    const QString log = tmp.filePath(QStringLiteral("pacotes.log"));
    SimuladorConectado sim;
    ASSERT_TRUE(sim.iniciar(pabx({QStringLiteral("--mudo"), QStringLiteral("--log"), log})));
    TConexaoTeste& con = *sim.conexao;
    QFileSystemWatcher vigia({log});
    QObject::connect(&vigia, &QFileSystemWatcher::fileChanged, &con, [&con] { emit con.chegou(); });
    auto conteudo = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ASSERT_TRUE(con.enviar('`', loginDados(0x01)));
    ASSERT_TRUE(con.aguardar([&] { return conteudo().contains("RX "); }, 5000));
    // The request was handled before the signal is: whatever it produced is out
    // by the exit, and read here before the connection is seen closed.
    ASSERT_TRUE(sim.processo.parar());
    ASSERT_TRUE(con.aguardar([&con] { return !con.aberta(); }, 5000));
    EXPECT_FALSE(conteudo().contains("TX"));
    EXPECT_TRUE(con.brutos().isEmpty());
}

// Every packet is logged in both directions, flushed while the simulator runs.
TEST(FalhasSimulador, logRegistraCadaPacoteEmHexa)
{
    QTemporaryDir tmp;
    const QString log = tmp.filePath(QStringLiteral("pacotes.log"));
    SimuladorConectado sim;
    ASSERT_TRUE(sim.iniciar(pabx({QStringLiteral("--log"), log, QStringLiteral("--lixo")})));
    TConexaoTeste& con = *sim.conexao;
    ASSERT_TRUE(con.enviarBruto(hx("0055"))); // junk before a packet is no packet
    ASSERT_EQ(con.pedir('`', loginDados(0x01)).size(), 1);
    ASSERT_EQ(con.pedir('v').size(), 1);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("RX F0 06 60 01 07 02 04 08 3E\n"
                                      "TX F0 0E 61 01 00 05 00 00 02 00 0C 00 04 00 00 00 CA\n"
                                      "RX F0 01 76 25\n"
                                      "TX F0 01 62 D9\n"));
}

TEST(FalhasSimulador, opcoesInvalidasTerminamComErro)
{
    QTemporaryDir tmp;
    const QString roteiroRuim = tmp.filePath(QStringLiteral("ruim.txt"));
    {
        QFile f(roteiroRuim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("100 1G\n");
    }
    const QList<QStringList> casos{
        {QStringLiteral("--modelo"), QStringLiteral("central")},
        {QStringLiteral("--recusa"), QStringLiteral("7")},
        {QStringLiteral("--senha"), QStringLiteral("72a8")},
        {QStringLiteral("--placas"), QStringLiteral("0=0102")},
        {QStringLiteral("--imagem"), tmp.filePath(QStringLiteral("nao-existe.img"))},
        {QStringLiteral("--modelo"), QStringLiteral("cond32"), QStringLiteral("--imagem"),
         QStringLiteral("1=") + roteiroRuim},
        {QStringLiteral("--eventos"), roteiroRuim},
    };
    for (const QStringList& args : casos) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        TSimuladorProcesso sim;
        EXPECT_FALSE(sim.iniciar(pabx(args)));
        EXPECT_EQ(sim.aguardarFim(), 2);
        EXPECT_FALSE(sim.erros().isEmpty());
    }
}

} // namespace
