// Console start-up to the main window shown, and resident memory with the PABX
// editor open (offscreen; a fresh register folder of its own).
#include "link/tnotificador.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "shell/tinicializacao.h"
#include "shell/ttfrmprincipal.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

class Silencioso : public INotificador
{
public:
    void mensagem(const QString&, TIconeAviso) override {}
    bool pergunta(const QString&) override { return false; }
};

double rssMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

QTemporaryDir& pastaDados()
{
    static QTemporaryDir d;
    return d;
}

// The first iteration creates the register; the others open it.
void BM_InicioAteJanelaPrincipal(benchmark::State& state)
{
    Silencioso silencioso;
    double primeira = -1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        TInicializacao ini(&silencioso);
        if (ini.iniciar() != TInicializacao::TResultado::Pronta) {
            state.SkipWithError("a inicialização falhou");
            break;
        }
        QApplication::processEvents();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (primeira < 0)
            primeira = s;
        state.SetIterationTime(s);
    }
    state.counters["primeira_com_criacao_do_registro_ms"] = primeira * 1000;
}
BENCHMARK(BM_InicioAteJanelaPrincipal)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MemoriaComEditorPabx(benchmark::State& state)
{
    Silencioso silencioso;
    for (auto _ : state) {
        TInicializacao ini(&silencioso);
        if (ini.iniciar() != TInicializacao::TResultado::Pronta) {
            state.SkipWithError("a inicialização falhou");
            break;
        }
        QApplication::processEvents();
        state.counters["rss_janela_principal_MiB"] = rssMiB();
        TTFrmProgramacaoPabx* e = TTFrmProgramacaoPabx::chamaProgramacaoPABX();
        QApplication::processEvents();
        state.counters["rss_com_editor_pabx_MiB"] = rssMiB();
        delete e;
    }
}
BENCHMARK(BM_MemoriaComEditorPabx)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ROZAVOROVIR_DADOS", QFile::encodeName(pastaDados().filePath(QStringLiteral("dados"))));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pastaDados().filePath(QStringLiteral("trava"))));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
