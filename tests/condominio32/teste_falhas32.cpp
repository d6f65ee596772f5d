// Both condominium-32 models on a bad serial line, through the CLI against the
// simulator's pty: a whole transfer ends with the central's exact bytes, or with a
// clean failure that leaves the file and the report honest, never a shifted image.
#include "comum/impressao_qt.h"
#include "comum/processo_cli.h"
#include "imagens_cond32.h"
#include "tsimuladorprocesso.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace Imagens32;

struct Falha {
    const char* nome;
    QStringList opcoes;
};

void PrintTo(const Falha& f, std::ostream* os) { *os << f.nome; }

// The CLI's link runs this many times faster than real time: time-outs, the wait
// for late copies and the simulator's delays below keep their proportions at a
// fraction of the wait. Times in the comments are link time.
constexpr int acelerado = 5;

// An answer later than the 2 s time-out, in real milliseconds for the simulator.
const QString tarde = QString::number(2100 / acelerado);

// A pause of a few milliseconds between the halves is enough to make the console
// receive every answer in two reads.
const Falha falhas[] = {
    {"dividida", {"--split", "--split-ms", "5"}},
    {"lixo", {"--lixo"}},
    // Each dropped request costs a 2 s time-out and each late answer about 2.1 s
    // (the copy sent at the time-out is drained before the next item), so drops and
    // late answers run once per model and direction, with the other two faults.
    // Every 25th answer late: the stale copy would land on the next item, of the
    // same length on most of the list.
    {"descarta_atrasa_dividida_lixo",
     {"--descarta-cada", "10", "--atraso-ms", tarde, "--atrasa-cada", "25", "--split", "--split-ms", "5", "--lixo"}},
};

using Parametro = std::tuple<bool, Falha>;

class Transferencia32 : public ::testing::TestWithParam<Parametro>
{
protected:
    bool lite() const { return std::get<0>(GetParam()); }
    const Falha& falha() const { return std::get<1>(GetParam()); }
    QStringList simulador(const QStringList& extra) const
    {
        return QStringList{"--modelo", lite() ? "cond32lite" : "cond32"} + extra + falha().opcoes;
    }
    QStringList cli(const QString& comando, const QString& arquivo) const
    {
        return {comando, "--modelo", lite() ? "TRIVANO 32 (MX-200)" : "TRIVANO 32 (MX-100)", "--serial", sim.pty(),
                "--senha", "7248", "--arquivo", arquivo};
    }
    quint32 semente(quint32 base) const { return base + (lite() ? 100 : 0); }

    QTemporaryDir dir;
    TSimuladorProcesso sim;
};

// A random file as the CLI sends it: with the connection's programmer password,
// and forced past the checks its random numbers fail.
QByteArray arquivoAleatorio(quint32 semente, bool lite)
{
    QByteArray a = aleatoria(semente, lite);
    a.replace(TE2PromCondominio32::getAddrSenhaRozavorovir(), 4, QByteArray::fromHex("07020408"));
    return a;
}

TEST_P(Transferencia32, LeituraTotalIdentica)
{
    const QByteArray central = aleatoria(semente(1), lite());
    const QString img = dir.filePath("central.bin"), arq = dir.filePath("lida.txt");
    ASSERT_TRUE(grava(img, central));
    ASSERT_TRUE(sim.iniciar(simulador({"--imagem", img}))) << sim.erros().toStdString();
    const auto r = rodaCli(cli("ler", arq), 600'000, acelerado);
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const QByteArray lida = le(arq), esperada = aplicaItens(fabrica(lite()), central, listaToda(false));
    ASSERT_EQ(lida.size(), esperada.size());
    for (int a = 0; a < lida.size(); ++a)
        ASSERT_EQ(quint8(lida[a]), quint8(esperada[a])) << "endereço " << a;
}

TEST_P(Transferencia32, EscritaTotalIdentica)
{
    const QByteArray central = aleatoria(semente(2), lite()), arquivo = arquivoAleatorio(semente(3), lite());
    const QString img = dir.filePath("central.bin"), arq = dir.filePath("prog.txt"), dump = dir.filePath("dump.bin");
    ASSERT_TRUE(grava(img, central));
    ASSERT_TRUE(grava(arq, arquivo));
    ASSERT_TRUE(sim.iniciar(simulador({"--imagem", img, "--dump", dump}))) << sim.erros().toStdString();
    const auto r = rodaCli(cli("gravar", arq) << "--forcar" << "--sem-historico", 600'000, acelerado);
    ASSERT_EQ(r.codigo, 0) << r.erros;
    ASSERT_TRUE(sim.parar()) << sim.erros().toStdString();
    const QByteArray gravada = le(dump), esperada = aplicaItens(central, arquivo, listaToda(true));
    ASSERT_EQ(gravada.size(), esperada.size());
    for (int a = 0; a < gravada.size(); ++a)
        ASSERT_EQ(quint8(gravada[a]), quint8(esperada[a])) << "endereço " << a;
}

INSTANTIATE_TEST_SUITE_P(Simulador, Transferencia32, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(falhas)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param) ? "Lite_" : "MX100_") + std::get<1>(i.param).nome;
                         });

// ---- an answer later than every attempt: a clean failure ----

class FalhaLimpa32 : public ::testing::TestWithParam<bool>
{
protected:
    bool lite() const { return GetParam(); }
    // The 40th request (an item in the middle of the list) is answered after 2.1 s:
    // with no further attempt the item fails at 2 s, and its late answer, arriving
    // during the log-off, must not complete anything.
    QStringList simulador(const QStringList& extra) const
    {
        return QStringList{"--modelo", lite() ? "cond32lite" : "cond32", "--atraso-ms", tarde, "--atrasa-cada", "40"}
               + extra;
    }
    QStringList cli(const QString& comando, const QString& arquivo) const
    {
        return {comando, "--modelo", lite() ? "TRIVANO 32 (MX-200)" : "TRIVANO 32 (MX-100)", "--serial", sim.pty(),
                "--senha", "7248", "--tentativas", "0", "--arquivo", arquivo};
    }

    QTemporaryDir dir;
    TSimuladorProcesso sim;
};

INSTANTIATE_TEST_SUITE_P(Modelos, FalhaLimpa32, ::testing::Bool(),
                         [](const auto& i) { return i.param ? "Lite" : "MX100"; });

TEST_P(FalhaLimpa32, LeituraInterrompidaNaoTocaOArquivo)
{
    const QString arq = dir.filePath("copia.txt");
    ASSERT_TRUE(grava(arq, "copia anterior"));
    ASSERT_TRUE(sim.iniciar(simulador({}))) << sim.erros().toStdString();
    const auto r = rodaCli(cli("ler", arq), 600'000, acelerado);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Erro no recebimento dos dados da central!"))) << r.erros;
    EXPECT_EQ(le(arq), "copia anterior");
}

TEST_P(FalhaLimpa32, EscritaInterrompidaRelatadaComoFalha)
{
    const QByteArray central = aleatoria(7, lite()), arquivo = arquivoAleatorio(8, lite());
    const QString img = dir.filePath("central.bin"), arq = dir.filePath("prog.txt"), dump = dir.filePath("dump.bin");
    ASSERT_TRUE(grava(img, central));
    ASSERT_TRUE(grava(arq, arquivo));
    ASSERT_TRUE(sim.iniciar(simulador({"--imagem", img, "--dump", dump}))) << sim.erros().toStdString();
    const auto r = rodaCli(cli("gravar", arq) << "--forcar" << "--sem-historico", 600'000, acelerado);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Erro no envio dos dados para central!"))) << r.erros;
    ASSERT_TRUE(sim.parar()) << sim.erros().toStdString();
    // What did reach the central is the file's bytes at their own addresses: a
    // prefix of the list, nothing shifted, nothing after the failed item.
    const QByteArray gravada = le(dump);
    ASSERT_EQ(gravada.size(), central.size());
    const QList<QByteArray> itens = listaToda(true);
    int escritos = -1;
    for (int k = 0; k <= itens.size(); ++k)
        if (gravada == aplicaItens(central, arquivo, itens.mid(0, k)))
            escritos = k;
    EXPECT_GT(escritos, 0);
    EXPECT_LT(escritos, itens.size() - 1);
}

} // namespace
