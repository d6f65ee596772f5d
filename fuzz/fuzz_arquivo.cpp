// A programming file of any content, for every registered model, is either
// taken whole or refused, from memory (no file system per input): an accepted
// file puts exactly its first image-size bytes into the model's image.
#include "imagem/tarquivoprogramacao.h"
#include "modelos/tregistromodelos.h"
#include "tmodeloscli.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
// Per model, zeros one image plus the growth range long, made once: an input grown
// to the image's size is written over their start and wiped off after the run.
struct Modelo
{
    const TDescritorModelo* descritor;
    std::vector<char> zeros;
};

std::vector<Modelo>& modelos()
{
    static std::vector<Modelo> v;
    return v;
}

class Apaga
{
public:
    Apaga(char* inicio, size_t n) : fInicio(inicio), fN(n) {}
    ~Apaga() { std::memset(fInicio, 0, fN); }

private:
    char* fInicio;
    size_t fN;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    registraModelosCli();
    for (const TDescritorModelo* d : TRegistroModelos::todos())
        modelos().push_back({d, std::vector<char>(size_t(d->arquivo.tamanho) + 64, '\0')});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 2)
        return 0;
    Modelo& m = modelos().at(dados[0] % modelos().size());
    const TDescritorModelo& d = *m.descritor;
    const char* corpo = reinterpret_cast<const char*>(dados + 2);
    const size_t n = tamanho - 2;
    // Inputs are short: the second byte says how to grow them to the image's size,
    // so the product and version checks are reached as well as the short-file one.
    // Now and then the file is a few bytes longer than the image: taking its image
    // then costs a copy of the image, the exact size none.
    size_t escrito = 0;
    QByteArray conteudo;
    const size_t total = size_t(d.arquivo.tamanho) + (((dados[1] >> 2) & 7) == 7 ? (dados[1] >> 5) + 1 : 0);
    if ((dados[1] & 1) && n < total) {
        escrito = n;
        std::memcpy(m.zeros.data(), corpo, n);
        conteudo = QByteArray::fromRawData(m.zeros.data(), qsizetype(total));
    } else {
        conteudo = QByteArray::fromRawData(corpo, qsizetype(n));
    }
    const Apaga apaga(m.zeros.data(), escrito);
    const QString versao = (dados[1] & 2) ? QStringLiteral("002") : QString();
    QByteArray imagem;
    const auto r = TArquivoProgramacao::confere(d.arquivo, conteudo, versao, &imagem);
    if (r != TArquivoProgramacao::TResultado::Ok)
        return 0;
    if (QByteArrayView(imagem) != QByteArrayView(conteudo).first(d.arquivo.tamanho)
        || !d.arquivo.produtos.contains(imagem.left(4))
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
