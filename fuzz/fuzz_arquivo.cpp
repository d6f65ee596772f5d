// A programming file of any content is either taken whole or refused with the
// image left exactly as it was.
#include "pabx/paginas/tarquivoprogramacaopabx.h"
#include "pabx/te2prompabx.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("prog.txt"));
    if (tamanho < 1)
        return 0;
    // Inputs are short: the first byte says how to grow them to an image's size,
    // so the product and version checks are reached as well as the short-file one.
    QByteArray conteudo(reinterpret_cast<const char*>(dados + 1), qsizetype(tamanho - 1));
    if (dados[0] & 1)
        conteudo = conteudo.leftJustified(TE2PromPabx::tamanho + (dados[0] >> 1), '\0');
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size())
            return 0;
    }
    TE2PromPabx e2;
    e2.setIDproduto("ZEPH");
    e2.setVersaoBaseDados(QStringLiteral("2"));
    const QByteArray antes = e2.getMatrizProg();
    const bool conectado = dados[0] & 2;
    const auto r = TArquivoProgramacaoPabx::abre(caminho, e2, conectado, QStringLiteral("002"));
    const QByteArray depois = e2.getMatrizProg();
    if (r != TArquivoProgramacaoPabx::TResultado::Ok) {
        if (depois != antes)
            __builtin_trap();
    } else if (depois != conteudo.left(TE2PromPabx::tamanho) || e2.getIDproduto() != "ZEPH"
               || (conectado && e2.getVersaoBaseDados() != QStringLiteral("002"))) {
        __builtin_trap();
    }
    return 0;
}
