/*
 * Times the link's packet code: building a packet and checking it, and a TEnquadrador splitting a
 * 1 MiB stream of packets and filler bytes when fed in reads of three sizes.
 */
#include "link/tenquadrador.h"
#include "link/tpacote.h"

#include <benchmark/benchmark.h>
#include <QRandomGenerator>

namespace {

void BM_MontarEValidar(benchmark::State& state)
{
    const QByteArray dados(int(state.range(0)), '\x5A');
    for (auto _ : state) {
        const QByteArray p = TPacote::montarPacote('f', dados);
        benchmark::DoNotOptimize(TPacote::pacoteEValido(p));
    }
    state.SetItemsProcessed(state.iterations());
    // Each item's bytes are counted as the data length plus 4.
    state.SetBytesProcessed(state.iterations() * (state.range(0) + 4));
}
BENCHMARK(BM_MontarEValidar)->Arg(3)->Arg(64)->Arg(250);

// 1 MiB of mixed packets (some with F0 00 in their data) and junk, fed in TCP-sized reads.
QByteArray fluxoMisto()
{
    // The fixed seed makes every run feed the same stream.
    QRandomGenerator rng(42);
    QByteArray fluxo;
    while (fluxo.size() < (1 << 20)) {
        // Data runs 0 to 249 bytes, and about one packet in eight is followed by 1 to 5 filler
        // bytes of 0x55.
        QByteArray dados(int(rng.bounded(250)), Qt::Uninitialized);
        for (auto& c : dados)
            c = char(rng.bounded(256));
        fluxo += TPacote::montarPacote('e', dados);
        if (rng.bounded(8) == 0)
            fluxo += QByteArray(int(rng.bounded(5)) + 1, '\x55');
    }
    return fluxo;
}

void BM_EnquadradorFluxo1MiB(benchmark::State& state)
{
    const QByteArray fluxo = fluxoMisto();
    const qsizetype leitura = state.range(0);
    qsizetype pacotes = 0;
    for (auto _ : state) {
        // A new framer each iteration, so no partial packet carries over; the last read can be
        // shorter than leitura because mid stops at the end.
        TEnquadrador e;
        for (qsizetype pos = 0; pos < fluxo.size(); pos += leitura)
            pacotes += e.alimentar(fluxo.mid(pos, leitura)).size();
    }
    benchmark::DoNotOptimize(pacotes);
    state.SetBytesProcessed(state.iterations() * fluxo.size());
}
BENCHMARK(BM_EnquadradorFluxo1MiB)->Arg(64)->Arg(1460)->Arg(65536);

} // namespace

BENCHMARK_MAIN();
