// `gravar --somente-diferencas` of a one-field change against a whole `gravar`
// of the same file, each run by rozavorovir-cli against rozavorovir-simulador
// over a pseudo-terminal paced like the real 115200 bit/s line: condominium-32
// and one condominium cabinet. Each run starts from a central holding the
// file's original, so the differential write always has its one field to send.
#include "condominio/te2promcondominio.h"
#include "comum/arquivos.h"
#include "comum/processo_cli.h"
#include "condominio32/te2promcondominio32.h"
#include "tsimuladorprocesso.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>

namespace {

struct Modelo
{
    QStringList simulador;                     // --modelo ... of the simulator
    QString nome;                              // --modelo of the CLI
    QStringList bastidor;                      // the CLI's cabinet options
    std::function<QStringList(const QString&)> imagem; // the simulator's --imagem for a file
    std::function<QByteArray(const QByteArray&)> alteraUm;
};

const Modelo& modelo(const QString& qual)
{
    static const std::map<QString, Modelo> modelos = {
        {"cond32",
         {{"--modelo", "cond32"},
          "TRIVANO 32 (MX-100)",
          {},
          [](const QString& arq) { return QStringList{"--imagem", arq}; },
          [](const QByteArray& b) {
              TE2PromCondominio32 e;
              e.setMatrizProq(b);
              e.setNumFlexivel(2, QByteArray::fromHex("000777"));
              return e.getMatrizProg().left(b.size());
          }}},
        {"condominio",
         {{"--modelo", "condominio", "--bastidores", "0"},
          "TRIVANO 48/64/144",
          {"--bastidor", "0"},
          [](const QString& arq) { return QStringList{"--imagem", "0=" + arq}; },
          [](const QByteArray& b) {
              QByteArray r = b;
              const int a = TE2PromCondominio::getAddrTempFlash();
              r[a] = char(quint8(r[a]) == 7 ? 8 : 7);
              return r;
          }}},
    };
    return modelos.at(qual);
}

// One gravar per iteration, timed from the CLI's start to its end (connection,
// identification and, for the differential one, the read and the read-back included).
void gravacao(benchmark::State& state, const QString& qual, bool somenteDiferencas)
{
    const Modelo& m = modelo(qual);
    const QStringList pacing = {"--baud", "115200"};
    QTemporaryDir dir;
    const QString original = dir.filePath("original.txt"), alterado = dir.filePath("alterado.txt");
    auto conexao = [&](const TSimuladorProcesso& s) {
        return QStringList{"--modelo", m.nome, "--serial", s.pty(), "--senha", "7248"} + m.bastidor;
    };
    {
        TSimuladorProcesso sim;
        if (!sim.iniciar(m.simulador + pacing)) {
            state.SkipWithError("simulador não iniciou");
            return;
        }
        const TResultadoCli r = rodaCli(QStringList{"ler"} + conexao(sim) + QStringList{"--arquivo", original});
        if (r.codigo != 0) {
            fprintf(stderr, "%s\n", qPrintable(r.erros));
            state.SkipWithError("leitura falhou");
            return;
        }
        sim.parar();
    }
    if (!gravaArquivo(alterado, m.alteraUm(leArquivo(original)))) {
        state.SkipWithError("arquivo alterado não gravado");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        TSimuladorProcesso sim;
        if (!sim.iniciar(m.simulador + pacing + m.imagem(original))) {
            state.SkipWithError("simulador não iniciou");
            break;
        }
        QStringList args = QStringList{"gravar"} + conexao(sim) + QStringList{"--arquivo", alterado};
        if (somenteDiferencas)
            args << "--somente-diferencas";
        const auto t0 = std::chrono::steady_clock::now();
        const TResultadoCli r = rodaCli(args);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        sim.parar();
        if (r.codigo != 0 || (somenteDiferencas && !r.erros.contains(QStringLiteral("1 parâmetro(s) enviado(s)")))) {
            fprintf(stderr, "%s\n", qPrintable(r.erros));
            state.SkipWithError("gravar falhou");
            break;
        }
        state.SetIterationTime(s);
        total += s;
    }
    state.counters["s_por_gravacao"] = total / double(state.iterations());
}

void BM_Cond32GravacaoTotal(benchmark::State& s) { gravacao(s, "cond32", false); }
void BM_Cond32SomenteDiferencas(benchmark::State& s) { gravacao(s, "cond32", true); }
void BM_CondominioBastidorGravacaoTotal(benchmark::State& s) { gravacao(s, "condominio", false); }
void BM_CondominioBastidorSomenteDiferencas(benchmark::State& s) { gravacao(s, "condominio", true); }
BENCHMARK(BM_Cond32GravacaoTotal)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cond32SomenteDiferencas)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CondominioBastidorGravacaoTotal)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CondominioBastidorSomenteDiferencas)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
