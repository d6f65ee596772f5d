/*
 * Tests how a PABX programming image is written to and read from files by TArquivoProgramacaoPabx.
 * It checks the identity stamp written when working offline, suggested and final file names, and a
 * byte-exact round trip of the image. It also checks that a rejected file leaves the image in
 * memory untouched and that a failed save keeps the earlier file intact with no temporary file
 * left behind. Each test gets its own temporary directory and a fresh TE2PromPabx image.
 */
#include "comum/impressao_qt.h"
#include "pabx/paginas/tarquivoprogramacaopabx.h"
#include "pabx/te2prompabx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using R = TArquivoProgramacaoPabx::TResultado;

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expectation.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

class ArquivoPabx : public ::testing::Test
{
protected:
    QString caminho(const QString& nome) const { return dir.filePath(nome); }
    QTemporaryDir dir;
    TE2PromPabx e2;
};

TEST_F(ArquivoPabx, CarimboOfflineENomes)
{
    // When connected, the identity is left for the PABX to supply, so the product id stays all
    // zero.
    TArquivoProgramacaoPabx::carimbaIdentidade(e2, true);
    EXPECT_EQ(e2.getIDproduto(), QByteArray(4, '\0')); // connected: untouched
    TArquivoProgramacaoPabx::carimbaIdentidade(e2, false);
    // Offline, the product id goes in bytes 0 to 3 and the database version in bytes 7 to 9, which
    // nomeSugerido turns into "v002".
    EXPECT_EQ(e2.leMatriz(0, 4), QByteArray("ZEPH"));
    EXPECT_EQ(e2.leMatriz(7, 3), QByteArray::fromHex("000002"));
    EXPECT_EQ(TArquivoProgramacaoPabx::nomeSugerido("Loja ", e2), "Loja ZEPH_v002.txt");
    // An image with its own identity keeps it.
    e2.setIDproduto("ABCD");
    e2.setVersaoBaseDados("1");
    TArquivoProgramacaoPabx::carimbaIdentidade(e2, false);
    EXPECT_EQ(e2.getIDproduto(), QByteArray("ABCD"));
    // A one-digit version is zero-padded to three digits.
    EXPECT_EQ(e2.getVersaoBaseDados(), "001");

    // A path without an extension gets ".txt". The other two cases show a name that already ends
    // in a suffix is left unchanged.
    EXPECT_EQ(TArquivoProgramacaoPabx::nomeFinal("/x/backup"), "/x/backup.txt");
    EXPECT_EQ(TArquivoProgramacaoPabx::nomeFinal("/x/a.txt.old"), "/x/a.txt.old");
    EXPECT_EQ(TArquivoProgramacaoPabx::nomeFinal("/x/a.txt"), "/x/a.txt");
}

TEST_F(ArquivoPabx, SalvaEAbreOsBytesCrus)
{
    TArquivoProgramacaoPabx::carimbaIdentidade(e2, false);
    e2.escreveNaMatriz(256, "\x01\x02\x03");
    // Writing the very last byte checks that the saved file covers the whole image, up to its
    // final byte.
    e2.escreveNaMatriz(TE2PromPabx::tamanho - 1, "\x7F");
    ASSERT_TRUE(TArquivoProgramacaoPabx::salva(caminho("p.txt"), e2));
    EXPECT_EQ(le(caminho("p.txt")), e2.getMatrizProg());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"p.txt"}); // no temporary left

    TE2PromPabx outra;
    EXPECT_EQ(TArquivoProgramacaoPabx::abre(caminho("p.txt"), outra, false, {}), R::Ok);
    EXPECT_EQ(outra.getMatrizProg(), e2.getMatrizProg());
    // Connected: the database version must be the PABX's.
    EXPECT_EQ(TArquivoProgramacaoPabx::abre(caminho("p.txt"), outra, true, "002"), R::Ok);
    EXPECT_EQ(TArquivoProgramacaoPabx::abre(caminho("p.txt"), outra, true, "001"), R::Incompativel);
}

TEST_F(ArquivoPabx, RecusaDeixaAImagemComoEstava)
{
    TE2PromPabx boa;
    TArquivoProgramacaoPabx::carimbaIdentidade(boa, false);
    QByteArray estrangeira = boa.getMatrizProg();
    estrangeira.replace(0, 4, "TRVN");
    // Even one byte short of the full image size counts as incompatible, just like a foreign
    // product id or an empty file.
    QByteArray curta = boa.getMatrizProg().left(TE2PromPabx::tamanho - 1);
    grava(caminho("estrangeira.txt"), estrangeira);
    grava(caminho("curta.txt"), curta);
    grava(caminho("vazia.txt"), {});

    e2.escreveNaMatriz(300, "\x55\x66");
    const QByteArray antes = e2.getMatrizProg();
    for (const char* nome : {"estrangeira.txt", "curta.txt", "vazia.txt"}) {
        EXPECT_EQ(TArquivoProgramacaoPabx::abre(caminho(nome), e2, false, {}), R::Incompativel) << nome;
        EXPECT_EQ(e2.getMatrizProg(), antes) << nome;
    }
    // A file that cannot be read gives a distinct result from an incompatible one.
    EXPECT_EQ(TArquivoProgramacaoPabx::abre(caminho("nao-existe.txt"), e2, false, {}), R::ErroLeitura);
    EXPECT_EQ(e2.getMatrizProg(), antes);
}

TEST_F(ArquivoPabx, FalhaAoSalvarPreservaOArquivoAnterior)
{
    // The disk "fills up" half-way through the image (a file-size limit, which
    // binds root too): the save fails and the old file stays whole.
    const QString alvo = caminho("p.txt");
    grava(alvo, "anterior");
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    // Exceeding the file-size limit raises SIGXFSZ, which by default ends the process. Ignoring it
    // makes the write fail with an error instead.
    const auto sinalAntes = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes;
    // The image must be larger than 4096 bytes for the write to fail part-way.
    limite.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString erro;
    const bool salvou = TArquivoProgramacaoPabx::salva(alvo, e2, &erro);
    // The limit and the signal handler are restored before any assertion, so a failing check
    // cannot leave them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinalAntes);
    EXPECT_FALSE(salvou);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(le(alvo), QByteArray("anterior"));
    EXPECT_EQ(QDir(QFileInfo(alvo).path()).entryList(QDir::Files), QStringList{"p.txt"}); // no temporary left
}

} // namespace
