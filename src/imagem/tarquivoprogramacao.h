#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The shape of a model's programming files: the raw image, nothing before or
// after it, identified by its product id at 0 and its database version digits.
struct TFormatoArquivo
{
    QList<QByteArray> produtos; // ids a file of this model may carry
    int tamanho = 0;            // bytes of the image
    int offsetVersao = 7;       // database version, one digit value per byte
    int larguraVersao = 3;
};

// Reads and writes programming files for any model, from a path or from bytes
// already in memory (the same checks either way).
class TArquivoProgramacao
{
public:
    enum class TResultado {
        Ok,
        ErroLeitura,  // the file could not be opened or read
        Incompativel, // too short, another product, or another database version
    };

    static constexpr const char* mensagemIncompativel =
        "Produto ou versão da programação salva incompatível com a programação aberta!\r"
        "Verifique se o produto e a versão da programação do arquivo é a correta.";

    // The database version of an image as text, each digit value in decimal ("002").
    static QString versao(const TFormatoArquivo& f, const QByteArray& imagem);
    static QByteArray produto(const QByteArray& imagem) { return imagem.left(4); }

    // Checks an image's bytes: long enough, one of the model's products, and
    // (when versaoExigida is not empty) that database version. `imagem` gets
    // the first f.tamanho bytes when accepted.
    static TResultado confere(const TFormatoArquivo& f, const QByteArray& dados, const QString& versaoExigida,
                              QByteArray* imagem = nullptr);
    // The same for a file.
    static TResultado abre(const TFormatoArquivo& f, const QString& caminho, const QString& versaoExigida,
                           QByteArray* imagem, QString* erro = nullptr);
    // Writes to a temporary file beside `caminho` and renames it into place, so a
    // failed save leaves an older file as it was.
    static bool salva(const QString& caminho, const QByteArray& imagem, QString* erro = nullptr);

    // The name as chosen when it holds ".txt" anywhere, else with ".txt" appended.
    static QString nomeFinal(const QString& escolhido);
    // A suggested file name safe for every file system: NULs, control
    // characters and path separators become '_' or vanish.
    static QString nomeSeguro(const QString& nome);
};
