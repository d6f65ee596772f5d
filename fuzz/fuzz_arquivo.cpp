// A programming file of any content, for every registered model, is either
// taken whole or refused, from memory (no file system per input): an accepted
// file puts exactly its first image-size bytes into the model's image.
#include "imagem/tarquivoprogramacao.h"
#include "modelos/tregistromodelos.h"
#include "tmodeloscli.h"

#include <QCoreApplication>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    registraModelosCli();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 2)
        return 0;
    const auto modelos = TRegistroModelos::todos();
    const TDescritorModelo& d = *modelos.at(dados[0] % modelos.size());
    // Inputs are short: the second byte says how to grow them to the image's size,
    // so the product and version checks are reached as well as the short-file one.
    QByteArray conteudo(reinterpret_cast<const char*>(dados + 2), qsizetype(tamanho - 2));
    if (dados[1] & 1)
        conteudo = conteudo.leftJustified(d.arquivo.tamanho + (dados[1] >> 2), '\0');
    const QString versao = (dados[1] & 2) ? QStringLiteral("002") : QString();
    QByteArray imagem;
    const auto r = TArquivoProgramacao::confere(d.arquivo, conteudo, versao, &imagem);
    if (r != TArquivoProgramacao::TResultado::Ok)
        return 0;
    if (imagem != conteudo.left(d.arquivo.tamanho) || !d.arquivo.produtos.contains(imagem.left(4))
        || (!versao.isEmpty() && TArquivoProgramacao::versao(d.arquivo, imagem) != versao))
        __builtin_trap();
    d.defineImagem(0, imagem);
    if (d.imagem(0) != imagem)
        __builtin_trap();
    const QString nome = d.nomeSugerido(QString::fromLatin1(conteudo.left(8)), 0);
    if (nome.contains(QLatin1Char('/')) || nome.contains(QChar(0)))
        __builtin_trap();
    return 0;
}
