/*
 * Exercises saving and opening the PABX image as a file through the editor's "Salvar" (51) and
 * "Abrir" (52) menu items, with both file dialogs replaced by lambdas that answer from a temporary
 * directory. A save writes the whole image and carries the name, product tag and version bytes. An
 * open either restores image and page fields together or refuses with one message and leaves both
 * as they were. Connected, the file's version must match the PABX, and saving keeps the PABX's own
 * bytes.
 */
#include "apoio_editor.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The one message both kinds of refusal raise: a foreign tag, a short file and a version other
// than the PABX's.
const QString recusa = "Produto ou versão da programação salva incompatível com a programação aberta!\r"
                       "Verifique se o produto e a versão da programação do arquivo é a correta.";

class ArquivosEditor : public EditorPabx
{
protected:
    // A missing file reads as an empty array, so the comparisons that follow fail instead of
    // crashing.
    QByteArray le(const QString& nome)
    {
        QFile f(dir.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void grava(const QString& nome, const QByteArray& dados)
    {
        QFile f(dir.filePath(nome));
        // ASSERT_TRUE in a void helper returns from the helper only; the test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    // Dialogs answered by the test: the name offered is recorded, the answer given.
    void respostas(const QString& salvarComo, const QString& abrir)
    {
        // An empty answer returns an empty path, which the editor treats as a cancelled dialog.
        editor->setDialogoSalvar([this, salvarComo](const QString& sugerido) {
            oferecido = sugerido;
            return salvarComo.isEmpty() ? QString() : dir.filePath(salvarComo);
        });
        editor->setDialogoAbrir([this, abrir] { return abrir.isEmpty() ? QString() : dir.filePath(abrir); });
    }
    // A fresh directory for each test, removed with the fixture, so files never leak between
    // cases.
    QTemporaryDir dir;
    QString oferecido;
};

TEST_F(ArquivosEditor, SalvarOfflineCarimbaEAbrirDevolveAImagem)
{
    abreOffline();
    editor->setNomeCliente("Loja Centro ");
    menu(0);
    digita("edtFlexRamal022", "4455");
    respostas("backup", "");
    menu(51); // commits the page shown, then saves
    // The suggested name is the client name as given, trailing space included, followed by
    // "ZEPH_v002" and ".txt".
    EXPECT_EQ(oferecido, "Loja Centro ZEPH_v002.txt");
    // The dialog answered a path without an extension ("backup"), so the editor wrote
    // "backup.txt".
    const QByteArray salvo = le("backup.txt");
    // 262144 bytes is the full image size; the short file below is refused because of this length.
    ASSERT_EQ(salvo.size(), 262144);
    EXPECT_EQ(salvo.left(4), QByteArray("ZEPH"));
    EXPECT_EQ(salvo.mid(7, 3), hex("00 00 02"));
    // The typed "4455" is stored as one byte per digit, in the order typed (04 04 05 05), at
    // offset 256 + 2 * 512 for extension 22.
    EXPECT_EQ(salvo.mid(256 + 2 * 512, 4), hex("04 04 05 05"));

    // A name that already has an ending ("a.txt.old") is written as given, with no ".txt" added.
    respostas("a.txt.old", "");
    menu(51);
    EXPECT_EQ(le("a.txt.old"), salvo);

    // Change the image, then open the file: image and fields come back.
    cpu().E2Prom().setNumFlexivel(22, hex("00 00 00 09"));
    digita("edtFlexRamal022", "9");
    respostas("", "backup.txt");
    menu(52);
    EXPECT_EQ(cpu().E2Prom().getMatrizProg(), salvo);
    EXPECT_EQ(w<QLineEdit>("edtFlexRamal022")->text(), "4455");
    EXPECT_TRUE(cpu().EndFlexivelRamais().contains("4455-22"));
    EXPECT_TRUE(notificador.mensagens.isEmpty());

    // A cancelled dialog changes nothing and says nothing.
    respostas("", "");
    menu(52);
    menu(51);
    EXPECT_TRUE(notificador.mensagens.isEmpty());
}

// Both files would replace the image. One has the full size but another product tag ("TRVN"); the
// other has "ZEPH" but only 1000 bytes.
TEST_F(ArquivosEditor, ArquivoEstranhoOuCurtoERecusado)
{
    abreOffline();
    QByteArray estrangeiro(262144, '\0');
    estrangeiro.replace(0, 4, "TRVN");
    grava("estrangeiro.txt", estrangeiro);
    QByteArray curto(1000, '\0');
    curto.replace(0, 4, "ZEPH");
    grava("curto.txt", curto);
    cpu().E2Prom().setNumFlexivel(20, hex("00 00 03 03"));
    menu(0);
    digita("edtFlexRamal", "77");
    for (const char* nome : {"estrangeiro.txt", "curto.txt"}) {
        // Cleared on each pass, so each file must raise exactly one message of its own.
        notificador.mensagens.clear();
        const QByteArray antes = cpu().E2Prom().getMatrizProg();
        respostas("", nome);
        menu(52);
        EXPECT_EQ(cpu().E2Prom().getMatrizProg(), antes) << nome;
        EXPECT_EQ(w<QLineEdit>("edtFlexRamal")->text(), "77") << nome;
        EXPECT_EQ(notificador.mensagens, QStringList{recusa}) << nome;
    }
}

TEST_F(ArquivosEditor, ConectadoAVersaoDoArquivoTemDeSerADoPabx)
{
    // Connected with "001", the file stamped 00 00 02 in bytes 7..9 is refused.
    abreConectado(12, 4, "001");
    QByteArray v2(262144, '\0');
    v2.replace(0, 4, "ZEPH");
    v2.replace(7, 3, hex("00 00 02"));
    grava("v2.txt", v2);
    respostas("", "v2.txt");
    menu(52);
    EXPECT_EQ(notificador.mensagens, QStringList{recusa});
    // Connected, saving keeps the PABX's identity as it is.
    respostas("c", "");
    menu(51);
    EXPECT_EQ(le("c.txt").mid(7, 3), hex("00 00 01"));
}

} // namespace
