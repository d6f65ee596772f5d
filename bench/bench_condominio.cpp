// Whole read of one cabinet of the multi-cabinet condominium central against
// rozavorovir-simulador over a pseudo-terminal paced like the real 115200 bit/s
// line. Reported beside the wire's own floor, with the console's CPU per item.
#include "condominio/comandos/tcomandoscondominio.h"
#include "condominio/modelo/tregistrocondominio.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/tnotificador.h"
#include "link/ttcomunicacao.h"
#include "modelos/tregistromodelos.h"
#include "tsimuladorprocesso.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

class Shell : public IPortaShell, public INotificador
{
public:
    QString retornaSenha(const QString&) override { return QStringLiteral("7248"); }
    bool conectado() const override { return fConectado; }
    void atualizaBarraDeStatus(const QString& c, const QString&, const QString&) override { fConectado = c == "T"; }
    void chamaAbaEscolhaBastidor(const QString&, int) override { fIdentificado = true; }
    void mensagem(const QString& t, TIconeAviso) override { fErro = t; }
    bool pergunta(const QString&) override { return false; }
    bool fConectado = false, fIdentificado = false;
    QString fErro;
};

double cpuSegundos()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop (sleeping until events arrive) until ok() or the time is up.
bool espera(const std::function<bool()>& ok, int ms)
{
    QTimer limite;
    limite.setSingleShot(true);
    limite.start(ms);
    while (!ok() && limite.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return ok();
}

// Bytes of the packets in the simulator's log lines ("RX F0 01 ..."), by direction.
void bytesNoLog(const QByteArray& trecho, qint64& rx, qint64& tx)
{
    for (const QByteArray& linha : trecho.split('\n')) {
        const qint64 n = (linha.size() - 2) / 3;
        if (linha.startsWith("RX "))
            rx += n;
        else if (linha.startsWith("TX "))
            tx += n;
    }
}

void leituraBastidor(benchmark::State& state, const QStringList& opcoesSimulador)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("sim.log");
    TSimuladorProcesso sim;
    if (!sim.iniciar(QStringList{"--modelo", "condominio", "--log", log} + opcoesSimulador)) {
        state.SkipWithError("simulador não iniciou");
        return;
    }
    Shell shell;
    TPortas::define(static_cast<IPortaShell*>(&shell));
    TNotificador::define(&shell);
    TTComunicacao com;
    com.setShellConectado([&] { return shell.fConectado; });
    TControle controle(com);
    registraCondominio();
    const TDescritorModelo& modelo = *TRegistroModelos::porModelo(tmCondominio);
    controle.createComandos(tmCondominio);
    controle.conectar(sim.pty(), 5, "1");
    if (!espera([&] { return shell.fIdentificado && !com.enviandoLista(); }, 20000) || !modelo.selecionaBastidor(0)) {
        state.SkipWithError("identificação não chegou");
        return;
    }
    qint64 itens = 0;
    bool concluida = false;
    QObject::connect(&com, &TTComunicacao::listaConcluida, [&](char c) { concluida = concluida || c == 'd'; });
    // The console's own turnaround: from the last bytes received to the next request written.
    com.setTraceVisivel(true);
    double giro = 0;
    std::chrono::steady_clock::time_point ultimoRx{};
    bool temRx = false;
    QObject::connect(&com, &TTComunicacao::linhaTrace, [&](const QString& linha) {
        const auto agora = std::chrono::steady_clock::now();
        if (linha.startsWith(QLatin1String("RX: "))) {
            ultimoRx = agora;
            temRx = true;
        } else if (temRx) {
            giro += std::chrono::duration<double>(agora - ultimoRx).count();
            temRx = false;
        }
    });
    double cpu = 0, parede = 0;
    qint64 rx = 0, tx = 0;
    for (auto _ : state) {
        QFile f(log);
        f.open(QIODevice::ReadOnly);
        const qint64 antes = f.size();
        concluida = false;
        temRx = false;
        const double c0 = cpuSegundos();
        const auto t0 = std::chrono::steady_clock::now();
        controle.execute(tcLerTudo);
        itens = com.listaPendente().size();
        if (!espera([&] { return concluida || !shell.fErro.isEmpty(); }, 120000) || !shell.fErro.isEmpty()) {
            state.SkipWithError("leitura falhou");
            break;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu += cpuSegundos() - c0;
        parede += s;
        state.SetIterationTime(s);
        f.seek(antes);
        bytesNoLog(f.readAll(), rx, tx);
    }
    const double n = double(state.iterations());
    state.counters["itens"] = double(itens);
    state.counters["s_por_leitura"] = parede / n;
    state.counters["cpu_us_por_item"] = cpu / n / double(itens) * 1e6;
    state.counters["giro_console_us_por_item"] = giro / n / double(itens) * 1e6;
    // Wire floor: every bit of the packets exchanged at 115200 bit/s, 10 bits a byte.
    const double pisoTotal = (rx + tx) * 10.0 / 115200 / n;
    state.counters["razao_piso_ida_e_volta"] = parede / n / pisoTotal;
    // The wire's floor plus only what the console itself adds between an answer and the next request.
    state.counters["razao_piso_mais_console"] = (pisoTotal + giro / n) / pisoTotal;
    controle.desconectar();
    controle.setComandos(nullptr);
    TPortas::define(static_cast<IPortaShell*>(nullptr));
    TNotificador::define(nullptr);
}

// Cabinet 0 of the simulator's default boards (52 extensions, 4 trunks), and a
// cabinet full of extensions (176) on a central with four more cabinets.
void BM_LeituraBastidorPty115200(benchmark::State& s) { leituraBastidor(s, {"--baud", "115200"}); }
void BM_LeituraBastidorCheioPty115200(benchmark::State& s)
{
    leituraBastidor(s, {"--baud", "115200", "--bastidores", "15", "--placas", "0=01112131415161718191A1"});
}
BENCHMARK(BM_LeituraBastidorPty115200)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeituraBastidorCheioPty115200)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
