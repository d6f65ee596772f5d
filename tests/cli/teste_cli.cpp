/*
 * Runs the command-line program against a simulator process and checks its exit code, standard
 * output and standard error. Each test gets a temporary directory and one simulator. The simulator
 * is started with --porta 0, and the port it announces is then passed through conexao. Exit codes
 * seen here: 0 for success, 1 for a refused operation, 2 for wrong usage, and 4 when the checks on
 * a file found problems.
 */
#include "comum/imagens_pabx.h"
#include "comum/impressao_qt.h"
#include "comum/processo_cli.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "register/tregistrogravacoes.h"
#include "register/ttgenericdao.h"
#include "link/tpacote.h"
#include "pabx/te2prompabx.h"
#include "tsimuladorprocesso.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Cli : public ::testing::Test
{
protected:
    // Connection options for the TCP model, with a single attempt. The password defaults to the
    // one every test starts its simulator with.
    QStringList conexao(quint16 porta, const QString& senha = QStringLiteral("7248"))
    {
        return {"--modelo", "PABX ZEPH", "--host", "127.0.0.1", "--porta", QString::number(porta),
                "--senha", senha, "--tentativas", "1"};
    }
    QTemporaryDir dir;
    TSimuladorProcesso sim;
};

TEST_F(Cli, IdentificarMostraVersoesEQuantidades)
{
    // The firmware given as 132 is expected back formatted as 1.3.2, with 8 extensions and 2
    // trunks.
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--fw", "132", "--hw", "002", "--ramais", "8", "--troncos", "2"}));
    const auto r = rodaCli(QStringList{"identificar"} + conexao(sim.porta()));
    EXPECT_EQ(r.codigo, 0) << r.erros;
    EXPECT_TRUE(r.saida.contains("versao_firmware: 1.3.2\n")) << r.saida;
    EXPECT_TRUE(r.saida.contains("ramais: 8\n"));
    EXPECT_TRUE(r.saida.contains("troncos: 2\n"));
    EXPECT_TRUE(r.saida.contains("numeracao_ramais: 20,21,22,23,24,25,26,27\n")) << r.saida;
    EXPECT_TRUE(r.saida.contains("numeracao_troncos: 1,2\n")) << r.saida;
}

TEST_F(Cli, LerGravaOQueOEditorSalvaria)
{
    const QByteArray imagem = imagemAleatoria(7);
    const QString img = dir.filePath("central.bin"), arq = dir.filePath("copia.txt");
    ASSERT_TRUE(gravaArquivo(img, imagem));
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--imagem", img}));
    const auto r = rodaCli(QStringList{"ler"} + conexao(sim.porta()) + QStringList{"--arquivo", arq});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    // What was read lands on an empty image stamped with the central's product and version.
    EXPECT_EQ(leArquivo(arq), aplicaItens(imagemCarimbada(), imagem, listaToda(false)));
    EXPECT_TRUE(r.erros.contains("100%"));
}

TEST_F(Cli, GravarDeixaNaCentralOsBytesDoArquivo)
{
    const QByteArray original = imagemAleatoria(1), arquivo = imagemAleatoria(2);
    const QString img = dir.filePath("central.bin"), arq = dir.filePath("prog.txt"), dump = dir.filePath("dump.bin");
    ASSERT_TRUE(gravaArquivo(img, original));
    ASSERT_TRUE(gravaArquivo(arq, arquivo));
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--imagem", img, "--dump", dump}));
    const auto r = rodaCli(QStringList{"gravar"} + conexao(sim.porta()) + QStringList{"--arquivo", arq});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    ASSERT_TRUE(sim.parar());
    // The dump is written when the simulator exits, so it is read only after parar. It must be the
    // original image with every written item taken from the file.
    EXPECT_EQ(leArquivo(dump), aplicaItens(original, arquivo, listaToda(true)));
}

TEST_F(Cli, RecusasECentralMuda)
{
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0"}));
    // Refused and silent log-ins wait out their time-outs: on a link five times faster.
    auto r = rodaCli(QStringList{"identificar"} + conexao(sim.porta(), "1111"), 600'000, 5);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.erros.trimmed(), QStringLiteral("Senha do cliente incorreta!"));
    ASSERT_TRUE(sim.parar());

    // A foreign file is refused before anything is sent.
    const QString log = dir.filePath("sim.log");
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--log", log}));
    const QString arq = dir.filePath("outro.txt");
    QByteArray estranho = imagemAleatoria(3);
    // Overwriting the first 4 bytes makes the file's product or version incompatible.
    estranho.replace(0, 4, "TRVN");
    ASSERT_TRUE(gravaArquivo(arq, estranho));
    r = rodaCli(QStringList{"gravar"} + conexao(sim.porta()) + QStringList{"--arquivo", arq});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Produto ou versão da programação salva incompatível"))) << r.erros;
    ASSERT_TRUE(sim.parar());
    // An empty traffic log shows the refusal came before the CLI sent anything.
    EXPECT_TRUE(leArquivo(log).isEmpty());

    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--mudo"}));
    // --mudo makes the simulator never answer, so the log-in times out.
    r = rodaCli(QStringList{"identificar"} + conexao(sim.porta()), 600'000, 5);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.erros.trimmed(), QStringLiteral("Não foi possível estabelecer a comunicação!\nVerifique as "
                                                "configurações e se o cabo está conectado corretamente."));
}

// "Enviar Tudo"'s checks on a file: off line with conferir, and before gravar
// sends anything (nothing reaches the PABX unless --forcar).
TEST_F(Cli, ConferenciasDoArquivo)
{
    TE2PromPabx e;
    e.setMatrizProq(imagemCarimbada());
    // Extensions 20 to 31 each get a distinct flexible number of two zero bytes followed by the
    // tens and units digits. For example, 21 becomes 00 00 02 01.
    for (int r = 20; r < 32; ++r)
        e.setNumFlexivel(r, QByteArray(2, '\0') + char(r / 10) + char(r % 10));
    const QString limpo = dir.filePath("limpo.txt"), repetido = dir.filePath("repetido.txt");
    ASSERT_TRUE(gravaArquivo(limpo, e.getMatrizProg()));
    // Extension 26 gets 21's bytes, so both rows are reported as duplicates.
    e.setNumFlexivel(26, QByteArray::fromHex("00000201")); // 21's number
    ASSERT_TRUE(gravaArquivo(repetido, e.getMatrizProg()));

    auto r = rodaCli({"conferir", "--arquivo", limpo});
    EXPECT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(r.saida, "");
    r = rodaCli({"conferir", "--arquivo", repetido, "--modelo", "PABX ZEPH"});
    // Problems go to standard output, one line each, with exit 4. Omitting --arquivo is a usage
    // error, exit 2.
    EXPECT_EQ(r.codigo, 4) << r.erros;
    EXPECT_EQ(r.saida, QStringLiteral("Configuração da numeração flexível | Ramal 21 | Número flexível: Número flexível já existe!\n"
                                      "Configuração da numeração flexível | Ramal 26 | Número flexível: Número flexível já existe!\n"));
    EXPECT_EQ(rodaCli({"conferir"}).codigo, 2);
    // The same programming as a readable text: the same problems; a bad line, refused.
    const QString texto = dir.filePath("repetido_texto.txt");
    ASSERT_EQ(rodaCli({"exportar", "--arquivo", repetido, "--saida", texto}).codigo, 0);
    const auto doTexto = rodaCli({"conferir", "--arquivo", texto});
    EXPECT_EQ(doTexto.codigo, 4) << doTexto.erros;
    // The exported text must produce the same problem lines as the binary file it came from.
    EXPECT_EQ(doTexto.saida, r.saida);
    QByteArray ruim = leArquivo(texto);
    // An unknown key placed before the end marker makes the text refused with exit 1 and a message
    // naming the file and line.
    ruim.replace("# fim", "chave_que_nao_existe = 1\n# fim");
    ASSERT_TRUE(gravaArquivo(dir.filePath("ruim.txt"), ruim));
    const auto recusado = rodaCli({"conferir", "--arquivo", dir.filePath("ruim.txt")});
    EXPECT_EQ(recusado.codigo, 1);
    EXPECT_TRUE(recusado.erros.contains(QRegularExpression("ruim\\.txt: linha \\d+: "))) << recusado.erros;

    const QString log = dir.filePath("sim.log");
    // Counts the received packets in the simulator log that match this pattern; it tells whether
    // gravar sent anything.
    const auto escritas = [&] { return QString::fromLatin1(leArquivo(log)).count(QRegularExpression("RX F0 [0-9A-F]{2} 66")); };
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--log", log}));
    r = rodaCli(QStringList{"gravar"} + conexao(sim.porta()) + QStringList{"--arquivo", repetido});
    EXPECT_EQ(r.codigo, 4);
    EXPECT_TRUE(r.erros.startsWith("Configuração da numeração flexível | Ramal 21 | Número flexível: Número flexível já existe!\n"))
        << r.erros;
    // Without --forcar the checks stop gravar, so none of these packets appear.
    EXPECT_EQ(escritas(), 0);
    r = rodaCli(QStringList{"gravar"} + conexao(sim.porta()) + QStringList{"--arquivo", repetido, "--forcar"});
    EXPECT_EQ(r.codigo, 0) << r.erros;
    // With --forcar the same problems become warnings on standard error and the write goes
    // through.
    EXPECT_TRUE(r.erros.contains("Aviso: Configuração da numeração flexível | Ramal 26 |")) << r.erros;
    ASSERT_TRUE(sim.parar());
    // Only after parar is the log complete; a full write produces more than 300 such packets.
    EXPECT_GT(escritas(), 300);
}

TEST_F(Cli, MonitorMostraOsEventosELigaDesligaOFluxo)
{
    const QString roteiro = dir.filePath("eventos.txt"), log = dir.filePath("sim.log");
    // Each event is given as bytes in hex; the monitor prints them in decimal. 15 becomes 21 and
    // 33 becomes 51. The event with 12 prints 18, and the quoted text goes through unchanged.
    ASSERT_TRUE(gravaArquivo(roteiro, "50 15 04 \"3345\"\n50 15 00\n50 33 12\n"));
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--eventos", roteiro, "--log", log}));
    const auto r = rodaCli(QStringList{"monitor"} + conexao(sim.porta()) + QStringList{"--segundos", "1"});
    EXPECT_EQ(r.codigo, 0) << r.erros;
    // Each line is two numbers followed by the text, so an event with no text ends in a space.
    EXPECT_EQ(r.saida, QStringLiteral("21 4 3345\n21 0 \n51 18 \n"));
    ASSERT_TRUE(sim.parar());
    const QString trafego = QString::fromLatin1(leArquivo(log));
    // The log must show the packets the monitor sent. The 'g' packet with one zero byte is built
    // the same way the CLI builds it, so the test matches its exact bytes.
    EXPECT_TRUE(trafego.contains("RX F0 02 67 01 6A"));
    EXPECT_TRUE(trafego.contains(QStringLiteral("RX %1").arg(QString::fromLatin1(TPacote::montarPacote('g', QByteArray(1, '\0')).toHex(' ').toUpper()))));
    EXPECT_TRUE(trafego.contains("RX F0 01 75 C7")); // and logged off
}

TEST_F(Cli, ClienteDoRegistroLocal)
{
    TRegistroTemporario reg;
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--ramais", "4"}));
    // Quotes and a semicolon check that the name is stored and printed exactly as given.
    const QString nome = QStringLiteral("Loja \"Sul\"; drop table cliente");
    {
        // The DAO holds the register for as long as this scope lasts.
        TTGenericDao dao(reg.banco());
        dao.aplicaPatch();
        dao.garanteClientePadrao();
        TClienteDao().criar(TCliente("0", QString::number(sim.porta()), "1", nome, "PABX ZEPH", "127.0.0.1", "7248"));

        // While another process holds the register the CLI says so.
        const auto r = rodaCli({"clientes"});
        EXPECT_EQ(r.codigo, 1);
        EXPECT_FALSE(r.erros.isEmpty());
    }
    // The scope has closed, so the register is free again. The listing gives the default client
    // from garanteClientePadrao and the new one, each as name, tab, model.
    auto r = rodaCli({"clientes"});
    EXPECT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(r.saida, QStringLiteral("default\tTRIVANO 32 (MX-200)\n") + nome + QStringLiteral("\tPABX ZEPH\n"));

    // The client's host, port and password come from the register, so no connection options are
    // needed.
    r = rodaCli({"identificar", "--cliente", nome});
    EXPECT_EQ(r.codigo, 0) << r.erros;
    EXPECT_TRUE(r.saida.contains("ramais: 4\n")) << r.saida;

    r = rodaCli({"identificar", "--cliente", "Não existe"});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Cliente não encontrado no registro local"))) << r.erros;
}

// With users holding passwords, writing needs one of them; the write is recorded
// with who made it.
TEST_F(Cli, UsuariosComSenhaExigemLoginEAGravacaoFicaRegistrada)
{
    TRegistroTemporario reg;
    {
        TTGenericDao dao(reg.banco());
        dao.aplicaPatch();
        TUsuarioDao().criar(TUsuario("ana", QString(100, QLatin1Char('T')), "a1", "", 0));
    }
    const QString img = dir.filePath("central.bin"), arq = dir.filePath("prog.txt");
    ASSERT_TRUE(gravaArquivo(img, imagemAleatoria(1)));
    ASSERT_TRUE(gravaArquivo(arq, imagemAleatoria(1)));
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--imagem", img}));
    const QStringList gravar = QStringList{"gravar"} + conexao(sim.porta()) + QStringList{"--arquivo", arq};

    // Once a user with a password exists, gravar without --usuario is a usage error.
    auto r = rodaCli(gravar);
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.contains("--usuario")) << r.erros;
    // The user's password is read from this environment variable. It is unset after the last run
    // so later tests don't inherit it.
    qputenv("ROZAVOROVIR_SENHA_USUARIO", "errada");
    r = rodaCli(gravar + QStringList{"--usuario", "ana"});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains("Usuário ou senha incorretos!")) << r.erros;
    qputenv("ROZAVOROVIR_SENHA_USUARIO", "a1");
    r = rodaCli(gravar + QStringList{"--usuario", "ana"});
    qunsetenv("ROZAVOROVIR_SENHA_USUARIO");
    EXPECT_EQ(r.codigo, 0) << r.erros;

    TTGenericDao dao(reg.banco());
    const QList<TGravacao> registro = TRegistroGravacoes::lista();
    // Only the accepted run is recorded. User and action carry the " (CLI)" suffix, and the client
    // is recorded as host:port.
    ASSERT_EQ(registro.size(), 1) << "refused runs wrote nothing";
    EXPECT_EQ(registro[0].usuario, "ana (CLI)");
    EXPECT_EQ(registro[0].acao, "gravar (CLI)");
    EXPECT_EQ(registro[0].cliente, QStringLiteral("127.0.0.1:%1").arg(sim.porta()));
    EXPECT_EQ(registro[0].modelo, "PABX ZEPH");
    EXPECT_EQ(registro[0].resultado, "OK");
    EXPECT_GT(registro[0].itens, 100);
}

TEST_F(Cli, UsoIncorreto)
{
    // Every case is a usage error, exit 2: no command, an unknown command, no connection options,
    // ler without --arquivo, and a password with a letter.
    for (const QStringList& args : {QStringList{}, QStringList{"apagar"}, QStringList{"identificar", "--modelo", "PABX ZEPH"},
                                    QStringList{"ler", "--modelo", "PABX ZEPH", "--host", "h", "--porta", "1", "--senha", "1234"},
                                    QStringList{"identificar", "--modelo", "PABX ZEPH", "--host", "h", "--porta", "1", "--senha", "12a4"}}) {
        const auto r = rodaCli(args);
        EXPECT_EQ(r.codigo, 2) << args.join(' ').toStdString();
    }
    // --help succeeds and prints the usage lines.
    const auto r = rodaCli({"--help"});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_TRUE(r.saida.contains("rozavorovir-cli identificar"));
}

} // namespace
