#pragma once

#include "imagem/tarquivoprogramacao.h"

#include <QString>

class TE2PromPabx;

// Programming files of the PABX: the raw 262144-byte image, nothing before or
// after. Shared by the editor window and the command-line tool.
class TArquivoProgramacaoPabx
{
public:
    enum class TResultado {
        Ok,
        ErroLeitura,  // the file could not be opened or read
        Incompativel, // too short, another product, or another database version
    };

    static constexpr const char* produto = "ZEPH";
    // The file format: product "ZEPH", the whole image, version digits at 7.
    static const TFormatoArquivo& formato();
    static constexpr const char* mensagemIncompativel =
        "Produto ou versão da programação salva incompatível com a programação aberta!\r"
        "Verifique se o produto e a versão da programação do arquivo é a correta.";

    // Offline, an image never read from a PABX gets the product "ZEPH" (when its
    // identifier is four zero bytes) and the database version 2 (when it reads
    // "000" or nothing). Connected, nothing changes.
    static void carimbaIdentidade(TE2PromPabx& e2, bool conectado);
    // "<cliente>ZEPH_v<versão>.txt", the version as the image holds it ("002").
    static QString nomeSugerido(const QString& cliente, const TE2PromPabx& e2);
    // The name as chosen when it holds ".txt" anywhere, else with ".txt" appended.
    static QString nomeFinal(const QString& escolhido);

    // Writes the image to a temporary file beside `caminho` and renames it into
    // place, so a failed save leaves an older file as it was. `caminho` is used
    // as given (apply nomeFinal first). False with *erro filled on failure.
    static bool salva(const QString& caminho, const TE2PromPabx& e2, QString* erro = nullptr);
    // Reads a file into the image. A file shorter than the image, without the
    // product "ZEPH", or (when `conectado`) whose database version differs from
    // `versaoHw`, is refused and the image is left as it was.
    static TResultado abre(const QString& caminho, TE2PromPabx& e2, bool conectado,
                           const QString& versaoHw, QString* erro = nullptr);
};
