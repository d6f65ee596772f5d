// A readable text of any content is either refused with its line ("linha N: ...")
// and nothing else, or taken; a text taken, exported again from what it made and
// imported over that, changes nothing.
#include "modelos/tregistromodelos.h"
#include "modelos/ttextoprogramacao.h"
#include "tmodeloscli.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    registraModelosCli();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    namespace T = TTextoProgramacao;
    const QByteArray texto = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const T::TImportacao r = T::importa(texto);
    if (!r.ok()) {
        static const QRegularExpression linha(QStringLiteral("^linha [1-9][0-9]*: "));
        if (!linha.match(r.erro).hasMatch() || !r.imagem.isEmpty() || !r.edicoes.isEmpty() || r.modelo)
            __builtin_trap();
        return 0;
    }
    if (!r.modelo || r.imagem.size() != r.modelo->arquivo.tamanho)
        __builtin_trap();
    const QByteArray denovo = T::exporta(*r.modelo, r.bastidor, r.imagem).toUtf8();
    const T::TImportacao s = T::importa(denovo, &r.imagem);
    if (!s.ok() || s.imagem != r.imagem)
        __builtin_trap();
    return 0;
}
