// A readable text of any content is either refused with its line ("linha N: ...")
// and nothing else, or taken; the text of what a taken one changed reads back as
// it is and names every byte it changed, so on its own it makes the same image.
// The fields a text leaves alone keep the factory's bytes, whose whole text goes
// back and forth unchanged: checked once at start.
#include "modelos/tregistromodelos.h"
#include "modelos/ttextoprogramacao.h"
#include "tmodeloscli.h"

#include <QCoreApplication>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace {
// A model's fields, or its factory image, for a cabinet: made on the first
// call and handed out shared afterwards, since nothing in this process
// connects to a central and the state they are made from never changes.
// Cabinets past the first few (a text may name any number) are made each
// time, keeping the memory bounded.
template<typename T>
std::function<T(int)> lembrados(std::function<T(int)> faz)
{
    if (!faz)
        return faz;
    auto feitos = std::make_shared<std::map<int, T>>();
    return [faz = std::move(faz), feitos](int bastidor) {
        if (bastidor < 0 || bastidor >= 8)
            return faz(bastidor);
        auto it = feitos->find(bastidor);
        if (it == feitos->end())
            it = feitos->emplace(bastidor, faz(bastidor)).first;
        return it->second;
    };
}

// "linha N: ..." with N from 1.
bool comLinha(const QString& erro)
{
    static const QString prefixo = QStringLiteral("linha ");
    if (!erro.startsWith(prefixo) || erro.size() <= prefixo.size() || erro.at(prefixo.size()) == QLatin1Char('0'))
        return false;
    qsizetype i = prefixo.size();
    while (i < erro.size() && erro.at(i).isDigit() && erro.at(i).unicode() < 128)
        ++i;
    return i > prefixo.size() && QStringView(erro).sliced(i).startsWith(QStringLiteral(": "));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    registraModelosCli();
    for (const TDescritorModelo* d : TRegistroModelos::todos()) {
        TDescritorModelo copia = *d;
        copia.camposTexto = lembrados(copia.camposTexto);
        copia.camposComparaveis = lembrados(copia.camposComparaveis);
        copia.imagemFabrica = lembrados(copia.imagemFabrica);
        TRegistroModelos::registra(std::move(copia));
    }
    for (const TDescritorModelo* d : TRegistroModelos::todos())
        for (int b = 0; b <= (d->comBastidores ? 4 : 0); ++b) {
            const QByteArray fabrica = d->imagemFabrica(b);
            const TTextoProgramacao::TImportacao r =
                TTextoProgramacao::importa(TTextoProgramacao::exporta(*d, b, fabrica).toUtf8());
            if (!r.ok() || r.imagem != fabrica)
                __builtin_trap();
        }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    namespace T = TTextoProgramacao;
    const QByteArray texto = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    const T::TImportacao r = T::importa(texto);
    if (!r.ok()) {
        if (!comLinha(r.erro) || !r.imagem.isEmpty() || !r.edicoes.isEmpty() || r.modelo)
            __builtin_trap();
        return 0;
    }
    if (!r.modelo || r.imagem.size() != r.modelo->arquivo.tamanho)
        __builtin_trap();
    // The text of what it changed reads back as it is over what it made...
    const QByteArray alteracoes = T::exportaAlteracoes(*r.modelo, r.bastidor, r.imagem).toUtf8();
    const T::TImportacao s = T::importa(alteracoes, &r.imagem);
    if (!s.ok() || s.imagem != r.imagem)
        __builtin_trap();
    // ...and names every byte that differs from the factory's (the version's
    // bytes come with the header), so on its own it makes the same image.
    const TFormatoArquivo& f = r.modelo->arquivo;
    const QByteArray fabrica = r.modelo->imagemFabrica(r.bastidor);
    for (const TEdicaoImagem::TEdicao& e : r.edicoes)
        for (int a = e.campo.endereco; a < e.campo.endereco + e.campo.largura; ++a) {
            if (r.imagem.at(a) == fabrica.at(a) || (a >= f.offsetVersao && a < f.offsetVersao + f.larguraVersao))
                continue;
            bool nomeado = false;
            for (const TEdicaoImagem::TEdicao& n : s.edicoes)
                nomeado = nomeado || (a >= n.campo.endereco && a < n.campo.endereco + n.campo.largura);
            if (!nomeado)
                __builtin_trap();
        }
    return 0;
}
