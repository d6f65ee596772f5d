/*
 * Runs the command-line tool against a simulated 32-extension central for both models; the boolean
 * parameter selects the Lite. Each test writes its inputs into a temporary directory, starts the
 * simulator with a model and options, calls rodaCli, and checks the exit code and the output. It
 * stops the simulator before reading the dump or log the simulator wrote. Expected images come
 * from Imagens32: a read copy is the factory image with only the read list's bytes taken from the
 * central, and after a write every write item's bytes must match the file.
 */
#include "comum/impressao_qt.h"
#include "comum/processo_cli.h"
#include "imagens_cond32.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "register/ttgenericdao.h"
#include "tsimuladorprocesso.h"

#include <QRegularExpression>

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace Imagens32;

class Cli32 : public ::testing::TestWithParam<bool>
{
protected:
    bool lite() const { return GetParam(); }
    QString modeloSim() const { return lite() ? "cond32lite" : "cond32"; }
    QString nome() const { return lite() ? "TRIVANO 32 (MX-200)" : "TRIVANO 32 (MX-100)"; }
    // Connects with the model's display name, the simulator's pseudo-terminal, password 7248 and a
    // single attempt. Passing another model name logs in as that model.
    QStringList conexao(const QString& modelo = {}) const
    {
        return {"--modelo", modelo.isEmpty() ? nome() : modelo, "--serial", sim.pty(), "--senha", "7248",
                "--tentativas", "1"};
    }
    // Each test gets a new directory and simulator, so files and logs never carry over between
    // tests.
    QTemporaryDir dir;
    TSimuladorProcesso sim;
};

INSTANTIATE_TEST_SUITE_P(Modelos, Cli32, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Lite" : "MX100"; });

// The seeds differ per model, so each model gets its own random central.
TEST_P(Cli32, CopiaERestauraByteAByte)
{
    // Random bytes hold repeated numbers and a password other than the connection's:
    // restored knowingly, with the password the central logs in with.
    QByteArray central = aleatoria(lite() ? 11 : 12, lite());
    central.replace(TE2PromCondominio32::getAddrSenhaRozavorovir(), 4, QByteArray::fromHex("07020408"));
    const QString img = dir.filePath("central.bin"), arq = dir.filePath("copia.txt"), dump = dir.filePath("dump.bin");
    ASSERT_TRUE(grava(img, central));
    ASSERT_TRUE(sim.iniciar({"--modelo", modeloSim(), "--imagem", img}));
    auto r = rodaCli(QStringList{"identificar"} + conexao());
    EXPECT_EQ(r.codigo, 0) << r.erros;
    EXPECT_TRUE(r.saida.contains(lite() ? "versao_base_dados: 0.0.1\n" : "versao_base_dados: 0.0.2\n")) << r.saida;
    EXPECT_TRUE(r.saida.contains("ramais: 32\n")) << r.saida;

    r = rodaCli(QStringList{"ler"} + conexao() + QStringList{"--arquivo", arq});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    ASSERT_TRUE(sim.parar());
    // What was read lands on the model's factory image, product and version included.
    const QByteArray copia = le(arq);
    // Bytes outside the read list keep their factory values, product and version included.
    EXPECT_EQ(copia, aplicaItens(fabrica(lite()), central, listaToda(false)));

    // Restored to a central at its factory contents: the written bytes, nothing else.
    ASSERT_TRUE(sim.iniciar({"--modelo", modeloSim(), "--dump", dump}));
    r = rodaCli(QStringList{"gravar"} + conexao() + QStringList{"--arquivo", arq, "--forcar"});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    ASSERT_TRUE(sim.parar());
    // The dump is read only after the simulator has stopped.
    const QByteArray depois = le(dump);
    ASSERT_EQ(depois.size(), TE2PromCondominio32::tamanho);
    // Only the write list's spans are compared; the finalizer item addresses no bytes and is
    // skipped.
    for (const QByteArray& item : listaToda(true)) {
        if (item == TE2PromCondominio32::finalizador())
            continue;
        const int e = (quint8(item[1]) << 8) | quint8(item[2]);
        EXPECT_EQ(depois.mid(e, quint8(item[3])), copia.mid(e, quint8(item[3]))) << e;
    }
}

// Whether the simulator's log shows a write ('f') packet.
bool houveEscrita(const QString& log)
{
    // The pattern is compiled once, and the multiline option lets ^ match at every line of the
    // log.
    static const QRegularExpression escrita(QStringLiteral("^RX F0 [0-9A-F]{2} 66"), QRegularExpression::MultilineOption);
    return escrita.match(QString::fromLatin1(le(log))).hasMatch();
}

// "Enviar Tudo"'s checks before anything is written: a refused file leaves the
// central untouched, --forcar sends it, and a file's programmer password
// reaches the central only through --nova-senha, after which the register's
// client logs in with it.
TEST_P(Cli32, ConferenciasAntesDeGravar)
{
    TRegistroTemporario reg;
    // The factory image as the model's files carry it.
    const QByteArray limpa = [this] {
        TE2PromCondominio32 e;
        e.setTRIVANO32Lite(lite());
        e.setMatrizProq(fabrica(lite()));
        e.setVersaoBaseDados(lite() ? QStringLiteral("1") : QStringLiteral("2"));
        e.setIDproduto(e.produtoEsperado());
        return e.getMatrizProg();
    }();
    QByteArray arquivo = limpa;
    arquivo.replace(TE2PromCondominio32::getAddrSenhaRozavorovir(), 4, QByteArray::fromHex("07020408"));
    // Positions 1 and 2 share a number and position 5 is zero, which gives the two problems
    // expected below.
    for (int p : {1, 2})
        arquivo.replace(TE2PromCondominio32::getAddrNumFlexivel(p), 3, QByteArray::fromHex("000201"));
    arquivo.replace(TE2PromCondominio32::getAddrNumFlexivel(5), 3, QByteArray::fromHex("000000"));
    const QString arq = dir.filePath("prog.txt"), log = dir.filePath("sim.log");
    ASSERT_TRUE(grava(arq, arquivo));

    // Off line first: the model comes from the file.
    auto r = rodaCli({"conferir", "--arquivo", arq});
    // Exit code 4 means the checks refused the file; each problem is printed as page, extension
    // and field, then the message.
    EXPECT_EQ(r.codigo, 4) << r.erros;
    const QString problemas = QStringLiteral(
        "Configuração de numeração flexível | Ramal 002 | Número flexível: Número flexível já existe!\n"
        "Configuração de numeração flexível | Ramal 005 | Número flexível: Não é permitido programar número igual a zero!\n");
    EXPECT_EQ(r.saida, problemas);

    ASSERT_TRUE(sim.iniciar({"--modelo", modeloSim(), "--log", log}));
    r = rodaCli(QStringList{"gravar"} + conexao() + QStringList{"--arquivo", arq});
    EXPECT_EQ(r.codigo, 4);
    EXPECT_TRUE(r.erros.startsWith(problemas)) << r.erros;
    ASSERT_TRUE(sim.parar());
    // A refused send leaves no write packet in the simulator's log.
    EXPECT_FALSE(houveEscrita(log));

    ASSERT_TRUE(sim.iniciar({"--modelo", modeloSim(), "--log", log}));
    r = rodaCli(QStringList{"gravar"} + conexao() + QStringList{"--arquivo", arq, "--forcar"});
    EXPECT_EQ(r.codigo, 0) << r.erros;
    // With --forcar the problems are still printed, now as warnings, and the programming is
    // written.
    EXPECT_TRUE(r.erros.contains("Aviso: Configuração de numeração flexível | Ramal 005 |")) << r.erros;
    ASSERT_TRUE(sim.parar());
    EXPECT_TRUE(houveEscrita(log));

    // A clean file whose password is 1111, on a client registered with 7248.
    const QString nome = QStringLiteral("Ed. Lua");
    {
        // The client's stored password, 7248, is what the central accepts, so the file's 1111
        // conflicts with it.
        TTGenericDao dao(reg.banco());
        dao.aplicaPatch();
        dao.garanteClientePadrao();
        TClienteDao().criar(TCliente("0", "", "1", nome, this->nome(), "", "7248"));
    }
    QByteArray outraSenha = limpa;
    outraSenha.replace(TE2PromCondominio32::getAddrSenhaRozavorovir(), 4, QByteArray::fromHex("01010101"));
    ASSERT_TRUE(grava(arq, outraSenha));
    ASSERT_TRUE(sim.iniciar({"--modelo", modeloSim(), "--log", log}));
    const QStringList cliente{"--cliente", nome, "--serial", sim.pty(), "--tentativas", "1", "--arquivo", arq};
    r = rodaCli(QStringList{"gravar"} + cliente);
    EXPECT_EQ(r.codigo, 4);
    EXPECT_TRUE(r.erros.contains("A senha de sistema do arquivo é diferente da senha do cliente.")) << r.erros;
    r = rodaCli(QStringList{"gravar"} + cliente + QStringList{"--forcar"});
    EXPECT_EQ(r.codigo, 4) << "--forcar does not change the password";
    EXPECT_FALSE(houveEscrita(log));
    // Only --nova-senha lets the file's password through; the tool then updates the client's
    // password in the register.
    r = rodaCli(QStringList{"gravar"} + cliente + QStringList{"--nova-senha", "1111"});
    EXPECT_EQ(r.codigo, 0) << r.erros;
    EXPECT_TRUE(r.erros.contains("Senha do cliente Ed. Lua atualizada no registro local.")) << r.erros;
    // Identifying through the client succeeds, which shows that the register now holds the new
    // password.
    r = rodaCli(QStringList{"identificar", "--cliente", nome, "--serial", sim.pty(), "--tentativas", "1"});
    EXPECT_EQ(r.codigo, 0) << r.erros;
}

TEST_P(Cli32, ArquivoDoOutroModeloRecusadoAntesDeEnviar)
{
    const QString log = dir.filePath("sim.log"), arq = dir.filePath("outro.txt");
    // The random image carries the other model's product and version.
    ASSERT_TRUE(grava(arq, aleatoria(3, !lite())));
    ASSERT_TRUE(sim.iniciar({"--modelo", modeloSim(), "--log", log}));
    const auto r = rodaCli(QStringList{"gravar"} + conexao() + QStringList{"--arquivo", arq});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Produto ou versão da programação salva incompatível"))) << r.erros;
    ASSERT_TRUE(sim.parar());
    // An empty log shows the file was refused before any byte reached the simulator.
    EXPECT_TRUE(le(log).isEmpty());
}

TEST_P(Cli32, VersaoIncompativelELoginDoOutroModelo)
{
    // The Lite understands database 001 only; the MX-100 up to 002.
    ASSERT_TRUE(sim.iniciar({"--modelo", modeloSim(), "--hw", lite() ? "002" : "003"}));
    auto r = rodaCli(QStringList{"identificar"} + conexao());
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Versão da central incompatível"))) << r.erros;
    ASSERT_TRUE(sim.parar());

    // The other model's log-in byte is refused by the central.
    ASSERT_TRUE(sim.iniciar({"--modelo", modeloSim()}));
    r = rodaCli(QStringList{"identificar"} + conexao(lite() ? "TRIVANO 32 (MX-100)" : "TRIVANO 32 (MX-200)"));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Modelo do produto selecionado para conexão incorreto!"))) << r.erros;
}

TEST_P(Cli32, MonitorMostraOsEventos)
{
    const QString roteiro = dir.filePath("eventos.txt");
    // Each line of the script is one event the simulator sends.
    ASSERT_TRUE(grava(roteiro, "50 00 05 E4\n50 00 1F E0\n"));
    ASSERT_TRUE(sim.iniciar({"--modelo", modeloSim(), "--eventos", roteiro}));
    const auto r = rodaCli(QStringList{"monitor"} + conexao() + QStringList{"--segundos", "1"});
    EXPECT_EQ(r.codigo, 0) << r.erros;
    // The monitor prints the third byte in decimal and the fourth in hex: 0x05 gives 5 and 0x1F
    // gives 31.
    EXPECT_EQ(r.saida, QStringLiteral("5 E4\n31 E0\n"));
}

} // namespace
