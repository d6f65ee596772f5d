// rozavorovir-cli exportar and importar end to end, and gravar taking a
// readable text against the simulator.
#include "comum/arquivos.h"
#include "comum/impressao_qt.h"
#include "comum/processo_cli.h"
#include "modelos/tregistromodelos.h"
#include "modelos/ttextoprogramacao.h"
#include "tmodeloscli.h"
#include "tsimuladorprocesso.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The line of `texto` whose key starts with `prefixo`, replaced by `linha`.
QByteArray trocaLinha(const QByteArray& texto, const QString& prefixo, const QString& linha, int* numero = nullptr)
{
    // Only the first line starting with prefixo is replaced. The bracket in a key such as
    // "TempFlash[7]" keeps "TempFlash[70]" from matching. numero gets the 1-based line number so a
    // test can build the exact error the CLI prints.
    QStringList linhas = QString::fromUtf8(texto).split('\n');
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).startsWith(prefixo)) {
            linhas[i] = linha;
            if (numero)
                *numero = i + 1;
            return linhas.join('\n').toUtf8();
        }
    // A missing key is a non-fatal failure, and the text comes back unchanged, so the rest of the
    // test still runs and its own checks show the result.
    ADD_FAILURE() << "sem " << qPrintable(prefixo);
    return texto;
}

class TextoCli : public ::testing::Test
{
protected:
    // Models are registered again before every test, because the CLI looks them up through
    // TRegistroModelos.
    void SetUp() override { registraModelosCli(); }
    QString caminho(const char* nome) const { return dir.filePath(QString::fromLatin1(nome)); }
    // A fresh temporary directory per fixture, so output files such as nao.txt can be checked for
    // absence without leftovers from other tests.
    QTemporaryDir dir;
};

TEST_F(TextoCli, ExportarEImportar)
{
    const TDescritorModelo& d = *TRegistroModelos::porModelo(tmCondominio32);
    // The factory image of cabinet 0 stands as the programming file on disk that exportar reads
    // and importar takes as --base.
    const QByteArray base = d.imagemFabrica(0);
    ASSERT_TRUE(gravaArquivo(caminho("prog.txt"), base));

    auto r = rodaCli({"exportar", "--arquivo", caminho("prog.txt"), "--saida", caminho("texto.txt")});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const QByteArray texto = leArquivo(caminho("texto.txt"));
    ASSERT_TRUE(TTextoProgramacao::eTexto(texto));
    EXPECT_TRUE(texto.contains("modelo = TRIVANO 32 (MX-100)\nversao = 002\n"));
    // Without --saida, on stdout.
    r = rodaCli({"exportar", "--arquivo", caminho("prog.txt")});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_TRUE(r.saida.startsWith(QString::fromUtf8("# rozavorovir programação\nmodelo = TRIVANO 32 (MX-100)\n")));

    // One value changed: the file is the base with that byte only.
    ASSERT_TRUE(gravaArquivo(caminho("editado.txt"), trocaLinha(texto, "TempFlash[7]", "TempFlash[7] = 500")));
    r = rodaCli({"importar", "--texto", caminho("editado.txt"), "--base", caminho("prog.txt"), "--saida",
                 caminho("nova.txt")});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    // The expected image is the base with one byte changed. The test expects the typed 500 to be
    // stored as the byte 5, and checks that the field is one byte wide before writing into
    // esperada.
    QByteArray esperada = base;
    // Looks up the field by key. If no field matches, a default TCampo comes back, and the width
    // check that follows decides the test.
    const TCampo flash7 = [&] {
        for (const TCampo& c : d.camposTexto(0))
            if (c.chave == "TempFlash[7]")
                return c;
        return TCampo{};
    }();
    ASSERT_EQ(flash7.largura, 1);
    esperada[flash7.endereco] = '\x05';
    EXPECT_TRUE(leArquivo(caminho("nova.txt")) == esperada);
    // Only what differs from the factory: that one line, which alone makes the file again.
    r = rodaCli({"exportar", "--arquivo", caminho("nova.txt"), "--somente-diferencas", "--saida", caminho("so.txt")});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const QStringList so = QString::fromUtf8(leArquivo(caminho("so.txt"))).split('\n');
    // Of all lines that look like "Key[...]", the one that must remain is the edited one. If that
    // line is missing, value(0) gives an empty string, so the comparison still fails and prints
    // the whole file.
    EXPECT_EQ(so.filter(QRegularExpression("^[A-Za-z]+\\[")), QStringList{so.filter("TempFlash[7] = 500").value(0)})
        << qPrintable(so.join('\n'));
    // With no --base, the fields the diff-only text leaves out fall back to the factory image, so
    // the single line rebuilds esperada.
    r = rodaCli({"importar", "--texto", caminho("so.txt"), "--saida", caminho("de_novo.txt")});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_TRUE(leArquivo(caminho("de_novo.txt")) == esperada);
    // importar refuses --somente-diferencas. In these tests, exit code 2 marks refused arguments,
    // and 1 marks refused content.
    EXPECT_EQ(rodaCli({"importar", "--texto", caminho("so.txt"), "--saida", caminho("nao.txt"), "--somente-diferencas"})
                  .codigo,
              2);
    // Without --base: the model's factory image under it.
    r = rodaCli({"importar", "--texto", caminho("texto.txt"), "--saida", caminho("fabrica.txt")});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_TRUE(leArquivo(caminho("fabrica.txt")) == base);

    // A refused line: its number, and no file.
    int numero = 0;
    // Here 1200 would be stored as 900. The error names the file and the 1-based line from
    // trocaLinha, and ends with "Nada foi gravado".
    ASSERT_TRUE(gravaArquivo(caminho("ruim.txt"), trocaLinha(texto, "TempFlash[3]", "TempFlash[3] = 1200", &numero)));
    r = rodaCli({"importar", "--texto", caminho("ruim.txt"), "--base", caminho("prog.txt"), "--saida",
                 caminho("nao.txt")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.erros, QString::fromUtf8("%1: linha %2: TempFlash[3]: \"1200\" seria gravado como \"900\".\nNada foi gravado.\n")
                           .arg(caminho("ruim.txt"))
                           .arg(numero));
    EXPECT_FALSE(QFile::exists(caminho("nao.txt")));
    // A base of another model.
    const TDescritorModelo& pabx = *TRegistroModelos::porModelo(tmPabx);
    ASSERT_TRUE(gravaArquivo(caminho("pabx.txt"), pabx.imagemFabrica(0)));
    r = rodaCli({"importar", "--texto", caminho("texto.txt"), "--base", caminho("pabx.txt"), "--saida", caminho("nao.txt")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QString::fromUtf8("linha 2: a programação base não é do modelo TRIVANO 32 (MX-100)."))) << r.erros;
    EXPECT_FALSE(QFile::exists(caminho("nao.txt")));
    // An image where a text belongs.
    r = rodaCli({"importar", "--texto", caminho("prog.txt"), "--saida", caminho("nao.txt")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_FALSE(QFile::exists(caminho("nao.txt")));
    // importar without --saida is an argument error (2), not a content error.
    r = rodaCli({"importar", "--texto", caminho("texto.txt")});
    EXPECT_EQ(r.codigo, 2);

    // A cabinet the model cannot have.
    const TDescritorModelo& cond = *TRegistroModelos::porModelo(tmCondominio);
    ASSERT_TRUE(gravaArquivo(caminho("cond.txt"), cond.imagemFabrica(0)));
    // tmCondominio has cabinets 0 to 4, so --bastidor 5 is refused before anything is exported.
    r = rodaCli({"exportar", "--arquivo", caminho("cond.txt"), "--bastidor", "5"});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_TRUE(r.erros.startsWith(QString::fromUtf8("O modelo TRIVANO 48/64/144 não tem o bastidor 5 (são 0 a 4)."))) << r.erros;
}

// gravar with a text: the central is read, the text applied over what it
// holds, and only the field the text changes is written.
TEST_F(TextoCli, GravarTextoNoSimulador)
{
    const TDescritorModelo& d = *TRegistroModelos::porModelo(tmPabx);
    TSimuladorProcesso sim;
    // The simulator is started on port 0 and its real port is read back with porta(). --dump names
    // the file its memory is checked in afterwards.
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--dump", caminho("dump.bin")}));
    const QStringList conexao{"--modelo", d.nome, "--host", "127.0.0.1", "--porta", QString::number(sim.porta()),
                              "--senha", "7248", "--tentativas", "2"};
    auto r = rodaCli(QStringList{"ler"} + conexao + QStringList{"--arquivo", caminho("lido.txt")});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const QByteArray lido = leArquivo(caminho("lido.txt"));
    r = rodaCli({"exportar", "--arquivo", caminho("lido.txt"), "--saida", caminho("texto.txt")});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    const QByteArray texto =
        trocaLinha(leArquivo(caminho("texto.txt")), "ConfigDesvio[23]", "ConfigDesvio[23] = Se ocupado");
    ASSERT_TRUE(gravaArquivo(caminho("editado.txt"), texto));

    // gravar reads the central, applies the text over what it holds and writes what differs. Each
    // written field gives one output line, so a single line with "Ramal 23" means only
    // ConfigDesvio[23] was written.
    r = rodaCli(QStringList{"gravar"} + conexao + QStringList{"--arquivo", caminho("editado.txt")});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(r.saida.count('\n'), 1) << r.saida; // the one field that differs
    EXPECT_TRUE(r.saida.contains("Ramal 23")) << r.saida;
    // The simulator is stopped before dump.bin is read.
    ASSERT_TRUE(sim.parar());
    // The expected memory is the same text imported over the image read from the central. If it
    // equalled lido, the write check would prove nothing, hence the ASSERT_FALSE.
    const TTextoProgramacao::TImportacao esperada = TTextoProgramacao::importa(texto, &lido);
    ASSERT_TRUE(esperada.ok()) << esperada.erro;
    ASSERT_FALSE(esperada.imagem == lido);
    const QByteArray memoria = leArquivo(caminho("dump.bin"));
    ASSERT_GE(memoria.size(), lido.size());
    // Each comparable field of the dump must hold what the import produced. Fields outside
    // camposComparaveis are not checked.
    for (const TCampo& c : d.camposComparaveis(0))
        EXPECT_EQ(c.de(memoria), c.de(esperada.imagem)) << qPrintable(c.chave);
}

} // namespace
