/*
 * Runs a command-line tool against a simulator process for two models, one reached over TCP and
 * one over a pseudo-terminal. For each model the central is read into a file, and comparing
 * against that file must print nothing. After three fields are changed, the comparison must print
 * three lines and exit with 3. The simulator is then restarted on the read image and sent only the
 * differences. Its packet log must show exactly the expected writes, and its memory dump must
 * change only those fields. A second test checks that a file of another product is refused before
 * anything is sent.
 */
#include "comum/impressao_qt.h"
#include "comum/processo_cli.h"
#include "condominio32/te2promcondominio32.h"
#include "pabx/te2prompabx.h"
#include "tsimuladorprocesso.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing log or dump shows up as a
// failed comparison.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the whole array was written.
bool grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// The data of every write packet ('f', and the finalizer 'x') the simulator
// received, in order ("03 00 04 00 03 00 05"; the finalizer as "78 00 01").
QStringList escritasRecebidas(const QString& log)
{
    QStringList r;
    // Matches received lines that start with F0 and one byte, followed either by the write marker
    // 66, which is dropped, or by 78, which the lookahead keeps in the capture. The line's last
    // byte is left out of the capture. MultilineOption makes ^ and $ match at each line of the
    // log.
    static const QRegularExpression linha(QStringLiteral("^RX F0 [0-9A-F]{2} (?:66 |(?=78))(.*) [0-9A-F]{2}$"),
                                          QRegularExpression::MultilineOption);
    auto it = linha.globalMatch(QString::fromLatin1(le(log)));
    while (it.hasNext())
        r << it.next().captured(1);
    return r;
}

// One model as the test drives it: how to start its simulator, connect, and
// change three fields of a file read from it.
struct ModeloCli
{
    const char* nome;
    QStringList simulador;
    std::function<QStringList(const TSimuladorProcesso&)> conexao;
    std::function<QByteArray(const QByteArray&)> alteraTres;
    QStringList linhas;        // what comparar prints
    QStringList escritas;      // the 'f' packets gravar --somente-diferencas sends
    QList<QPair<int, int>> campos; // the changed runs (address, width)
    // The central's memory at the start (empty: the simulator's factory image).
    std::function<QByteArray()> memoria;
};

class CliDiferencas : public ::testing::TestWithParam<ModeloCli>
{
protected:
    // Builds the command, then the connection options, then the extra ones. conexao is called
    // every time, so after a restart the port or terminal of the simulator now running is used.
    QStringList args(const QString& comando, const QStringList& extra = {})
    {
        return QStringList{comando} + GetParam().conexao(sim) + extra;
    }
    // Removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
    TSimuladorProcesso sim;
};

TEST_P(CliDiferencas, CompararMostraEGravarEnviaSoOQueDifereEConfere)
{
    const ModeloCli& m = GetParam();
    const QString simLog = dir.filePath("sim.log"), dump = dir.filePath("dump.bin");
    const QString lido = dir.filePath("lido.txt"), alterado = dir.filePath("alterado.txt");
    const QString cliLog = dir.filePath("cli.log");
    QStringList inicial;
    // An empty memoria starts the simulator on its own image; otherwise the built image is saved
    // and passed as --imagem.
    if (m.memoria) {
        ASSERT_TRUE(grava(dir.filePath("memoria.bin"), m.memoria()));
        inicial = {"--imagem", dir.filePath("memoria.bin")};
    }
    // The dump file is what the test reads after parar as the central's memory.
    ASSERT_TRUE(sim.iniciar(m.simulador + inicial + QStringList{"--dump", dump}));

    // ler saves the central's programming into lido, the baseline for every later step.
    auto r = rodaCli(args("ler", {"--arquivo", lido}));
    ASSERT_EQ(r.codigo, 0) << r.erros;

    // The file just read: nothing differs.
    r = rodaCli(args("comparar", {"--arquivo", lido}));
    EXPECT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(r.saida, "");

    const QByteArray original = le(lido);
    const QByteArray novo = m.alteraTres(original);
    ASSERT_TRUE(grava(alterado, novo));
    r = rodaCli(args("comparar", {"--arquivo", alterado}));
    // Exit code 3 marks differences found, against 0 when the file matches, and each of the three
    // changed fields gives one printed line.
    EXPECT_EQ(r.codigo, 3) << r.erros;
    EXPECT_EQ(r.saida.split('\n', Qt::SkipEmptyParts), m.linhas);

    ASSERT_TRUE(sim.parar());
    // Restarting on lido as the image puts the central back to the state just read, now logging
    // the packets it receives.
    ASSERT_TRUE(sim.iniciar(m.simulador + QStringList{"--imagem", lido, "--dump", dump, "--log", simLog}));
    r = rodaCli(args("gravar", {"--arquivo", alterado, "--somente-diferencas", "--log", cliLog}));
    ASSERT_EQ(r.codigo, 0) << r.erros;
    // The summary arrives on the error stream and counts three parameters sent and checked back.
    EXPECT_TRUE(r.erros.contains(QStringLiteral("3 parâmetro(s) enviado(s) e conferido(s)."))) << r.erros;
    ASSERT_TRUE(sim.parar());
    EXPECT_EQ(escritasRecebidas(simLog), m.escritas);

    const QByteArray central = le(dump);
    // Each changed run in the dump must equal the altered file at the same address and width.
    for (const auto& [endereco, largura] : m.campos)
        EXPECT_EQ(central.mid(endereco, largura), novo.mid(endereco, largura)) << endereco;
    // Nothing else moved: the rest is what the central held before.
    QByteArray esperado = original;
    // The expected memory is the original with only the changed runs swapped in; the dump is cut
    // to that length before comparing.
    for (const auto& [endereco, largura] : m.campos)
        esperado.replace(endereco, largura, novo.mid(endereco, largura));
    EXPECT_EQ(central.left(esperado.size()), esperado);

    // The trace names every packet with its time to the millisecond.
    const QStringList trace = QString::fromUtf8(le(cliLog)).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(trace.isEmpty());
    // A stamp of date, then time to the millisecond, then TX or RX and a colon, required on every
    // trace line.
    static const QRegularExpression carimbo(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} (TX|RX): "));
    for (const QString& l : trace)
        EXPECT_TRUE(carimbo.match(l).hasMatch()) << qPrintable(l);
}

TEST_P(CliDiferencas, ArquivoDeOutroModeloERecusadoSemNadaEnviar)
{
    const QString simLog = dir.filePath("sim.log"), arq = dir.filePath("outro.txt");
    ASSERT_TRUE(sim.iniciar(GetParam().simulador + QStringList{"--log", simLog}));
    // 40000 zero bytes with XXXX in the first four, where the PABX image built below keeps its
    // product name.
    QByteArray estranho(40000, '\0');
    estranho.replace(0, 4, "XXXX");
    ASSERT_TRUE(grava(arq, estranho));
    for (const QStringList& extra : {QStringList{"comparar", "--arquivo", arq},
                                     QStringList{"gravar", "--arquivo", arq, "--somente-diferencas"}}) {
        // The first word is the command and the rest are its options.
        const auto r = rodaCli(args(extra.first(), extra.mid(1)));
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Produto ou versão da programação salva incompatível"))) << r.erros;
    }
    ASSERT_TRUE(sim.parar());
    // No write packet may reach the simulator when the file is refused.
    EXPECT_TRUE(escritasRecebidas(simLog).isEmpty());
}

// Loads the read image and changes a flexible number, a category and the local area code. The
// result is cut to the original length so the altered file keeps its size.
QByteArray alteraPabx(const QByteArray& b)
{
    TE2PromPabx e;
    e.setMatrizProq(b);
    e.setNumFlexivel(21, QByteArray::fromHex("00030005"));
    e.setConfigCategoria(25, QByteArray::fromHex("01000000000002"));
    e.setNumDDDCliente(QByteArray::fromHex("0101"));
    return e.getMatrizProg().left(b.size());
}

QByteArray alteraCond32(const QByteArray& b)
{
    TE2PromCondominio32 e;
    e.setMatrizProq(b);
    e.setNumFlexivel(2, QByteArray::fromHex("000777"));
    e.setConfigCategoria(5, QByteArray(1, char(3)));
    // Inverts night mode: it writes 0 when the current value starts with byte 1 and 1 otherwise,
    // so the field differs whatever the central held.
    e.setNoturnoPortaria(QByteArray(1, char(e.getNoturnoPortaria().startsWith(char(1)) ? 0 : 1)));
    return e.getMatrizProg().left(b.size());
}

// The PABX packets read as a two-byte address, a length and the data: 03 00 then 04 is address
// 768, width 4, as in its campos. The condominium-32 packets use a three-byte address, 00 00 C0
// being 192, and end with the finalizer 78 00 01.
INSTANTIATE_TEST_SUITE_P(
    Modelos, CliDiferencas,
    ::testing::Values(
        ModeloCli{"pabx_tcp",
                  {"--modelo", "pabx", "--porta", "0"},
                  [](const TSimuladorProcesso& s) {
                      // The PABX is reached over TCP at the port the simulator reports, since it
                      // was started with port 0.
                      return QStringList{"--modelo", "PABX ZEPH", "--host", "127.0.0.1", "--porta",
                                         QString::number(s.porta()), "--senha", "7248", "--tentativas", "2"};
                  },
                  alteraPabx,
                  {"Configuração da numeração flexível | Ramal 21 | Número flexível | 21 | 305",
                   "Configuração de categoria | Ramal 25 | Categoria | 00 00 00 00 00 00 00 | 01 00 00 00 00 00 02",
                   "Configurações gerais | Sistema | DDD local | 00 | 11"},
                  {"03 00 04 00 03 00 05", "0B 0A 07 01 00 00 00 00 00 02", "36 88 02 01 01"},
                  {{768, 4}, {2826, 7}, {13960, 2}},
                  [] {
                      // Blank but for the product, the database version "002" and the
                      // extensions' numbers (their physical ones: a blank 0000 is refused).
                      QByteArray b(TE2PromPabx::tamanho, '\0');
                      b.replace(0, 4, "ZEPH");
                      b.replace(7, 3, QByteArray("\x00\x00\x02", 3));
                      TE2PromPabx e;
                      e.setMatrizProq(b);
                      // Extensions 20 to 31 get their own number as digits, so extension 21 holds
                      // 00 00 02 01, the "21" the compare line shows for the central.
                      for (int r = 20; r < 32; ++r)
                          e.setNumFlexivel(r, QByteArray(2, '\0') + char(r / 10) + char(r % 10));
                      return e.getMatrizProg();
                  }},
        ModeloCli{"condominio32_pty",
                  {"--modelo", "cond32"},
                  [](const TSimuladorProcesso& s) {
                      // The condominium-32 is reached through the simulator's pseudo-terminal.
                      return QStringList{"--modelo", "TRIVANO 32 (MX-100)", "--serial", s.pty(), "--senha", "7248",
                                         "--tentativas", "2"};
                  },
                  alteraCond32,
                  {"Configuração de numeração flexível | Ramal 002 | Número flexível | 203 | 777",
                   "Configuração de categoria | Ramal 005 | Categoria | 2-Normal | 3-Porteiro",
                   "Configurações gerais | Sistema | Modo noturno portaria | Desativado | Ativado"},
                  {"00 00 C0 03 00 07 77", "00 01 86 01 03", "00 00 27 01 01", "78 00 01"},
                  {{192, 3}, {390, 1}, {39, 1}},
                  {}}),
    [](const ::testing::TestParamInfo<ModeloCli>& i) { return std::string(i.param.nome); });

} // namespace
