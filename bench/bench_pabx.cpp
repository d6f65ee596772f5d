#include "pabx/te2prompabx.h"
#include "pabx/tsimpleaddresspabxfactory.h"

#include <benchmark/benchmark.h>
#include <QRandomGenerator>

namespace {

TE2PromPabx imagemCheia()
{
    QByteArray b(TE2PromPabx::tamanho, '\0');
    QRandomGenerator g(7);
    for (auto& c : b)
        c = char(g.bounded(256));
    TE2PromPabx e2;
    e2.setMatrizProq(b);
    return e2;
}

// What "Gravar tudo" builds before sending: 347 write items with their bytes.
// A byte of the image changes before each list, as after an edit: an image
// left as it was gets the list it already had.
void BM_ListaGravacaoTotal(benchmark::State& state)
{
    TE2PromPabx e2 = imagemCheia();
    qint64 itens = 0;
    char b = 0;
    for (auto _ : state) {
        e2.escreveNaMatriz(0x0100, QByteArray(1, ++b));
        QList<QByteArray> lista;
        e2.getFormatedAddrAll(lista, true);
        itens += lista.size();
        benchmark::DoNotOptimize(lista.data());
    }
    state.SetItemsProcessed(itens);
}
BENCHMARK(BM_ListaGravacaoTotal);

void BM_ListaLeituraTotal(benchmark::State& state)
{
    const TE2PromPabx e2 = imagemCheia();
    qint64 itens = 0;
    for (auto _ : state) {
        QList<QByteArray> lista;
        e2.getFormatedAddrAll(lista, false);
        itens += lista.size();
        benchmark::DoNotOptimize(lista.data());
    }
    state.SetItemsProcessed(itens);
}
BENCHMARK(BM_ListaLeituraTotal);

void BM_PaginaRamalIndividual(benchmark::State& state)
{
    const TE2PromPabx e2 = imagemCheia();
    qint64 itens = 0;
    for (auto _ : state) {
        QList<QByteArray> lista;
        TSimpleAddressPabxFactory::FormatedAddress(e2, 0, 21, lista, true, 23);
        itens += lista.size();
        benchmark::DoNotOptimize(lista.data());
    }
    state.SetItemsProcessed(itens);
}
BENCHMARK(BM_PaginaRamalIndividual);

} // namespace

BENCHMARK_MAIN();
