// The history of a central and the back-up of every site, through the CLI
// against rozavorovir-simulador.
#include "comum/arquivos.h"
#include "comum/impressao_qt.h"
#include "comum/processo_cli.h"
#include "modelos/thistorico.h"
#include "modelos/ttextoprogramacao.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "register/ttgenericdao.h"
#include "tmodeloscli.h"
#include "tsimuladorprocesso.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Flexible number of extension 21 in the PABX's memory.
constexpr int enderecoFlex21 = 256 + 512;

// Registers the CLI models once per suite and gives every test a fresh temporary register and
// directory. criaClientes fills the register.
class CliHistorico : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registraModelosCli(); }

    // Clients of a fresh register; each (nome, modelo, host, porta, serial).
    void criaClientes(const QList<QStringList>& clientes)
    {
        TTGenericDao dao(reg.banco());
        dao.aplicaPatch();
        dao.garanteClientePadrao();
        for (const QStringList& c : clientes) {
            // Field order of each entry: 0 name, 1 model, 2 host, 3 port, 4 serial path. Every
            // client gets the password 7248, and serial clients have an empty host and port.
            TClienteDao().criar(TCliente("0", c[3], "1", c[0], c[1], c[2], "7248"));
            if (!c[4].isEmpty())
                TClienteSerial::define(TClienteDao().lerTodos().last().fId, c[4]);
        }
    }
    // Every entry of the history is kept under the register's data directory.
    QString raizHistorico() const { return reg.dados() + QStringLiteral("/historico"); }

    TRegistroTemporario reg;
    QTemporaryDir dir;
};

// A read and a write through the CLI each leave an entry; the write's "before"
// image is the read one, and sending it back undoes the write.
TEST_F(CliHistorico, LeituraEGravacaoFicamNoHistoricoEAGravacaoSeDesfaz)
{
    TSimuladorProcesso sim;
    const QString dump = dir.filePath("dump.bin");
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--dump", dump}));
    criaClientes({{"Loja Sul", "PABX ZEPH", "127.0.0.1", QString::number(sim.porta()), ""},
                  {"Loja Leste", "PABX ZEPH", "127.0.0.1", QString::number(sim.porta()), ""}});

    const QString lido = dir.filePath("lido.txt"), editado = dir.filePath("editado.txt");
    auto r = rodaCli({"ler", "--cliente", "Loja Sul", "--arquivo", lido});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    QByteArray imagem = leArquivo(lido);
    ASSERT_FALSE(imagem.isEmpty());
    const QByteArray flexAntes = imagem.mid(enderecoFlex21, 4);
    // Four bytes at 768 are replaced, and the history's field diff then shows the new value as
    // "301".
    imagem.replace(enderecoFlex21, 4, QByteArray::fromHex("00030001"));
    ASSERT_TRUE(gravaArquivo(editado, imagem));
    r = rodaCli({"gravar", "--cliente", "Loja Sul", "--arquivo", editado});
    ASSERT_EQ(r.codigo, 0) << r.erros;

    const QList<TEntradaHistorico> h = THistorico::lista(raizHistorico(), "Loja Sul");
    // Entries are listed newest first: the write, then the read.
    ASSERT_EQ(h.size(), 2);
    const TEntradaHistorico& gravacao = h[0];
    const TEntradaHistorico& leitura = h[1];
    EXPECT_FALSE(leitura.gravacao);
    EXPECT_EQ(leitura.acao, "ler (CLI)");
    EXPECT_EQ(leArquivo(leitura.imagem(0)), leArquivo(lido)) << "the read's image is the file ler saved";
    EXPECT_TRUE(leArquivo(leitura.texto(0)).startsWith(TTextoProgramacao::cabecalho));
    EXPECT_TRUE(gravacao.gravacao);
    EXPECT_EQ(gravacao.acao, "gravar (CLI)");
    EXPECT_EQ(gravacao.resultado, "OK");
    EXPECT_EQ(gravacao.modelo, "PABX ZEPH");
    // gravar runs in a new process, so its "before" image must come from the history left by the
    // earlier ler.
    EXPECT_EQ(gravacao.origemAntes.left(13), "histórico de ") << "a new process knows the central from the history";
    EXPECT_EQ(leArquivo(gravacao.imagem(0, true)), leArquivo(lido));
    EXPECT_EQ(leArquivo(gravacao.imagem(0, false)).mid(enderecoFlex21, 4), QByteArray::fromHex("00030001"));
    ASSERT_EQ(gravacao.campos.size(), 1) << "only the field that changed";
    EXPECT_EQ(gravacao.campos[0].depois, "301");
    EXPECT_NE(gravacao.campos[0].antes, "301");
    EXPECT_FALSE(leArquivo(gravacao.texto(0, true)).isEmpty());
    EXPECT_FALSE(leArquivo(gravacao.texto(0, false)).isEmpty());

    r = rodaCli({"historico", "--cliente", "Loja Sul"});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const QStringList linhas = r.saida.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 3) << r.saida;
    // The first line is the newest entry and ends with its folder; the changed field appears as
    // "-> 301".
    EXPECT_TRUE(linhas[0].contains(" | gravar (CLI) | ") && linhas[0].endsWith(" | OK | " + gravacao.pasta)) << r.saida;
    EXPECT_TRUE(r.saida.contains(" -> 301\n")) << r.saida;
    EXPECT_TRUE(linhas.last().contains(" | ler (CLI) | ")) << r.saida;

    // With nothing in the history the central is read first, so that the write can be undone.
    r = rodaCli({"gravar", "--cliente", "Loja Leste", "--arquivo", editado});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const QList<TEntradaHistorico> leste = THistorico::lista(raizHistorico(), "Loja Leste");
    ASSERT_EQ(leste.size(), 2);
    EXPECT_EQ(leste[1].acao, "leitura antes de gravar (CLI)");
    // Both clients point at the same simulator, which already holds the edited file, so the read
    // before writing finds no changed field.
    EXPECT_EQ(leste[0].origemAntes, "leitura desta conexão");
    EXPECT_EQ(leArquivo(leste[0].imagem(0, true)), leArquivo(leste[1].imagem(0)));
    EXPECT_TRUE(leste[0].campos.isEmpty()) << "the central already held the file";

    // Undone: the "before" image sent back.
    r = rodaCli({"gravar", "--cliente", "Loja Sul", "--arquivo", gravacao.imagem(0, true)});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    ASSERT_TRUE(sim.parar());
    // The dump, complete only after parar, has the original four bytes back.
    EXPECT_EQ(leArquivo(dump).mid(enderecoFlex21, 4), flexAntes);
    const QList<TEntradaHistorico> depois = THistorico::lista(raizHistorico(), "Loja Sul");
    ASSERT_EQ(depois.size(), 3);
    EXPECT_EQ(leArquivo(depois[0].imagem(0, true)), leArquivo(gravacao.imagem(0, false)))
        << "the undo knows the write's result as the central's image";
    ASSERT_EQ(depois[0].campos.size(), 1);
    // The undo's diff runs from 301 back to the old value.
    EXPECT_EQ(depois[0].campos[0].antes, "301");

    // An unknown client has no history: exit 0 with a notice on standard error. Leaving out
    // --cliente is a usage error.
    r = rodaCli({"historico", "--cliente", "Ninguém"});
    EXPECT_EQ(r.codigo, 0);
    EXPECT_TRUE(r.erros.contains("Nenhuma leitura ou gravação guardada")) << r.erros;
    EXPECT_EQ(rodaCli({"historico"}).codigo, 2);
}

// Two PABXes and a 32-extension central, one PABX frozen: its row says why, the
// others are saved with their texts, exit 5; --git commits the texts that changed.
TEST_F(CliHistorico, BackupDeTodosOsClientes)
{
    // The two condominium simulators start without --porta and announce a pty instead; their
    // clients use the serial path and no host.
    TSimuladorProcesso pabx1, pabx2, cond, bastidores;
    ASSERT_TRUE(pabx1.iniciar({"--modelo", "pabx", "--porta", "0"}));
    ASSERT_TRUE(pabx2.iniciar({"--modelo", "pabx", "--porta", "0"}));
    ASSERT_TRUE(cond.iniciar({"--modelo", "cond32"}));
    ASSERT_TRUE(bastidores.iniciar({"--modelo", "condominio", "--bastidores", "2"})); // cabinets 0 and 2
    criaClientes({{"Loja Sul", "PABX ZEPH", "127.0.0.1", QString::number(pabx1.porta()), ""},
                  {"Loja Norte", "PABX ZEPH", "127.0.0.1", QString::number(pabx2.porta()), ""},
                  {"Edifício Sol", "TRIVANO 32 (MX-100)", "", "", cond.pty()},
                  {"Condomínio Lua", "TRIVANO 48/64/144", "", "", bastidores.pty()}});
    // Stopped: the connection is taken, nothing ever answers.
    ASSERT_EQ(::kill(pid_t(pabx2.pid()), SIGSTOP), 0);

    const QString pasta = dir.filePath("backup");
    ASSERT_TRUE(QDir().mkpath(pasta));
    QProcess git;
    git.setWorkingDirectory(pasta);
    git.start("git", {"init", "-q"});
    ASSERT_TRUE(git.waitForFinished());

    // pabx2 is resumed right after the run, so the fixtures can stop it normally at the end.
    auto r = rodaCli({"backup", "--pasta", pasta, "--git"}, 600'000, 50);
    ::kill(pid_t(pabx2.pid()), SIGCONT);
    EXPECT_EQ(r.codigo, 5) << r.erros;
    QStringList linhas = r.saida.split('\n', Qt::SkipEmptyParts);
    // A header plus one row per client, in the order they were created; each row ends with its
    // time in seconds.
    ASSERT_EQ(linhas.size(), 5) << r.saida;
    EXPECT_EQ(linhas[0], "cliente | modelo | resultado | tempo");
    EXPECT_TRUE(linhas[1].startsWith("Loja Sul | PABX ZEPH | ok")) << r.saida;
    EXPECT_TRUE(linhas[2].startsWith("Loja Norte | PABX ZEPH | falhou: ")) << r.saida;
    EXPECT_TRUE(linhas[3].startsWith("Edifício Sol | TRIVANO 32 (MX-100) | ok")) << r.saida;
    EXPECT_TRUE(linhas[4].startsWith("Condomínio Lua | TRIVANO 48/64/144 | ok")) << r.saida;
    for (const QString& l : linhas.mid(1))
        EXPECT_TRUE(l.endsWith(" s")) << l.toStdString();
    for (const QString& c : {QStringLiteral("Loja Sul"), QStringLiteral("Edifício Sol")}) {
        EXPECT_FALSE(leArquivo(pasta + "/" + c + "/programacao.txt").isEmpty()) << c.toStdString();
        EXPECT_TRUE(leArquivo(pasta + "/" + c + "/programacao_texto.txt").startsWith(TTextoProgramacao::cabecalho));
        ASSERT_EQ(THistorico::lista(raizHistorico(), c).size(), 1) << "the back-up's read is in the history";
        EXPECT_EQ(THistorico::lista(raizHistorico(), c).first().acao, "backup (CLI)");
    }
    // A client that failed gets no files.
    EXPECT_FALSE(QFile::exists(pasta + "/Loja Norte/programacao.txt"));
    // A central with cabinets: a file and a text per cabinet.
    const QDir lua(pasta + "/Condomínio Lua");
    // Two cabinets give two texts and four .txt files in all. The text for cabinet 2 says so.
    const QStringList textos = lua.entryList({"*_texto.txt"});
    ASSERT_EQ(textos.size(), 2) << lua.entryList().join(' ').toStdString();
    EXPECT_EQ(lua.entryList({"*.txt"}).size(), 4);
    EXPECT_TRUE(leArquivo(lua.filePath(textos.filter("Bastidor2").value(0))).contains("\nbastidor = 2\n"))
        << textos.join(' ').toStdString();
    auto log = [&] {
        git.start("git", {"log", "--format=%s", "--name-only"});
        git.waitForFinished();
        return QString::fromUtf8(git.readAllStandardOutput());
    };
    QString historicoGit = log();
    // The commit subject names the clients that were saved, so Loja Norte is absent. Only the text
    // files are committed.
    EXPECT_TRUE(historicoGit.contains("Loja Sul, Edifício Sol, Condomínio Lua")) << historicoGit;
    EXPECT_TRUE(historicoGit.contains("Loja Sul/programacao_texto.txt")) << historicoGit;
    EXPECT_FALSE(historicoGit.contains("Loja Sul/programacao.txt\n")) << "only the texts are committed";

    // Nothing changed in the centrals: no new commit.
    r = rodaCli({"backup", "--pasta", pasta, "--git", "--cliente", "Loja Sul", "--cliente", "Edifício Sol"}, 600'000, 50);
    // The second run covers two clients, giving a header and two rows. Since nothing changed, the
    // git log is identical.
    EXPECT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(r.saida.split('\n', Qt::SkipEmptyParts).size(), 3) << r.saida;
    EXPECT_EQ(log(), historicoGit);
}

// A destination that cannot take the back-up is told before anything is read.
TEST_F(CliHistorico, BackupRecusaDestinoInutilAntesDeLer)
{
    // The client's port is never reached: every case fails before reading.
    criaClientes({{"Loja Sul", "PABX ZEPH", "127.0.0.1", "1", ""}});
    const QString arquivo = dir.filePath("um-arquivo");
    ASSERT_TRUE(gravaArquivo(arquivo, "x"));
    struct TCaso
    {
        QStringList args;
        int codigo;
        const char* mensagem;
    };
    const QList<TCaso> casos{
        {{"backup", "--pasta", arquivo + "/sub"}, 1, "Não foi possível criar a pasta do backup"},
        {{"backup", "--pasta", dir.filePath("sem-git"), "--git"}, 1, "não é um repositório git"},
        {{"backup", "--pasta", dir.filePath("x"), "--cliente", "Não existe"}, 1, "Cliente não encontrado"},
        {{"backup"}, 2, "--pasta"},
        {{"backup", "--pasta", dir.filePath("x"), "--paralelo", "0"}, 2, "--paralelo"},
    };
    // Each case fails with its code and message and prints nothing on standard output.
    for (const TCaso& c : casos) {
        const auto r = rodaCli(c.args);
        EXPECT_EQ(r.codigo, c.codigo) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.erros.contains(QString::fromUtf8(c.mensagem))) << r.erros.toStdString();
        EXPECT_TRUE(r.saida.isEmpty()) << r.saida.toStdString();
    }
    // The folder without git never got a client folder, which shows nothing was read.
    EXPECT_FALSE(QFile::exists(dir.filePath("sem-git/Loja Sul"))) << "nothing read";
}

} // namespace
