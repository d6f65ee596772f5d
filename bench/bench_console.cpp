// Console start-up to the main window shown, and resident memory with each
// model's editor open and with the status monitor open (offscreen; a fresh
// register folder of its own). Each memory case runs in a process of its own
// (this program again, with --caso=NAME), so no case inherits what an earlier
// one left in the heap; the editors are reached as a user does: client page,
// "Conectar", the central (rozavorovir-simulador) read whole by the editor.
// ROZAVOROVIR_MAPAS=1 build/bench/bench_console --caso=pabx prints where the
// memory is (mappings, heap, the editor's widgets per class and per page).
#include "comum/aguarda.h"
#include "condominio/editor/ttfrmprogramacaocondominio.h"
#include "condominio/tarmazembastidores.h"
#include "link/portas.h"
#include "link/tnotificador.h"
#include "link/trelogioacelerado.h"
#include "link/ttcomunicacao.h"
#include "register/tcamadasregistro.h"
#include "shell/tconexaojanelas.h"
#include "shell/tinicializacao.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttdlgcomethernet.h"
#include "shell/ttdlgcomserial.h"
#include "shell/ttfrmprincipal.h"
#include "tsimuladorprocesso.h"
#include "ui/editor/teditorbase.h"
#include "ui/editor/testiloeditor.h"
#include "ui/janelas/torigemimagem.h"
#include "ui/janelas/ttfrmresperarestaurardados.h"
#include "ui/modelos/tjanelasmodelo.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <malloc.h>
#include <map>
#include <vector>

namespace {

class Silencioso : public INotificador
{
public:
    void mensagem(const QString&, TIconeAviso) override {}
    bool pergunta(const QString&) override { return false; }
};

// Finds the first line of /proc/self/status that starts with the field name and takes the first
// number after it, in kB, divided by 1024: "VmRSS:   204800 kB" gives 200.0 MiB. Gives 0 when the
// file cannot be opened or the field is absent.
double campoStatus(const char* campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo)).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

double rssMiB() { return campoStatus("VmRSS:"); }

// With ROZAVOROVIR_MAPAS set: resident KiB per mapping (file, or [heap], [anon]...)
// on stderr, largest first, to see where the memory is.
void imprimeMapas(const char* momento)
{
    if (qEnvironmentVariableIsEmpty("ROZAVOROVIR_MAPAS"))
        return;
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    std::map<QByteArray, double> porNome;
    QByteArray nome;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QList<QByteArray> p = linha.simplified().split(' ');
        // A mapping's header line starts with an address range holding '-', and has at least five
        // fields; a sixth, the path, is missing for anonymous mappings, which are pooled as
        // "[anon]". Field lines such as "Rss:" end their first field with ':', so they are not
        // headers, and each Rss value is added to the last header seen.
        if (p.size() >= 5 && p.at(0).contains('-') && !p.at(0).endsWith(':'))
            nome = p.size() >= 6 ? p.at(5) : QByteArray("[anon]");
        else if (linha.startsWith("Rss:") && p.size() >= 2)
            porNome[nome] += p.at(1).toDouble();
    }
    std::vector<std::pair<double, QByteArray>> v;
    for (const auto& [n, kib] : porNome)
        v.emplace_back(kib, n);
    // Sorting through reverse iterators leaves v in descending order of KiB, so the 25 lines
    // printed below are the largest.
    std::sort(v.rbegin(), v.rend());
    // mallinfo2 reports the allocator's bytes in use (uordblks), free bytes it still holds
    // (fordblks) and bytes in blocks it mapped directly (hblkhd).
    const struct mallinfo2 mi = mallinfo2();
    std::fprintf(stderr, "-- %s: malloc em uso %.1f MiB, livre %.1f MiB, mmap %.1f MiB\n", momento,
                 mi.uordblks / 1048576.0, mi.fordblks / 1048576.0, mi.hblkhd / 1048576.0);
    for (size_t i = 0; i < v.size() && i < 25; ++i)
        std::fprintf(stderr, "%8.0f KiB  %s\n", v[i].first, v[i].second.constData());
}

// With ROZAVOROVIR_MAPAS set: the editor's widgets by class and by page (as the
// page stacks hold them: a page not built yet counts as what stands in for it).
void imprimeWidgets(TEditorBase* e)
{
    if (qEnvironmentVariableIsEmpty("ROZAVOROVIR_MAPAS"))
        return;
    const QList<QWidget*> todos = e->findChildren<QWidget*>();
    std::fprintf(stderr, "widgets do editor: %d\n", int(todos.size()));
    std::map<QByteArray, int> porClasse;
    for (QWidget* w : todos)
        ++porClasse[w->metaObject()->className()];
    for (const auto& [n, q] : porClasse)
        std::fprintf(stderr, "  %-28s %5d\n", n.constData(), q);
    // The outer loop stops at the first page index for which controlePaginas returns null.
    for (int p = 0; QStackedWidget* c = e->controlePaginas(p); ++p)
        for (int s = 0; s < c->count(); ++s)
            std::fprintf(stderr, "  página %d/%-2d %-32s %5d\n", p, s, qPrintable(c->widget(s)->objectName()),
                         int(c->widget(s)->findChildren<QWidget*>().size()));
}

// One temporary folder per process, made on first call. main calls this before anything else, so
// every --caso child, running its own main, gets a fresh folder rather than its parent's.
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
        // The data folder survives between iterations, so only the first iteration creates the
        // register and later ones open it.
        TInicializacao ini(&silencioso);
        if (ini.iniciar() != TInicializacao::TResultado::Pronta) {
            state.SkipWithError("a inicialização falhou");
            break;
        }
        // One pass of pending events, so work posted during start-up falls inside the timed span.
        QApplication::processEvents();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Only the first iteration's time is kept apart, since it alone includes creating the
        // register.
        if (primeira < 0)
            primeira = s;
        state.SetIterationTime(s);
    }
    state.counters["primeira_com_criacao_do_registro_ms"] = primeira * 1000;
}
BENCHMARK(BM_InicioAteJanelaPrincipal)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// ---- one memory case, in a process of its own ---------------------------------------

struct TCasoModelo
{
    // modelo picks the editor and window registry entries; cliente goes into the client record;
    // simulador is the simulator's --modelo; serial picks the pseudo-terminal over TCP.
    TModelo modelo;
    const char* cliente;
    const char* simulador;
    bool serial;
    int mascaraBastidores; // condominium: cabinets 1..4 beside the main one
};

const std::map<QString, TCasoModelo>& casosModelo()
{
    // Keyed by the case name given after --caso=; the mask 15 asks for cabinets 1 to 4, so that
    // case runs five cabinets.
    static const std::map<QString, TCasoModelo> c = {
        {QStringLiteral("pabx"), {tmPabx, "PABX ZEPH", "pabx", false, 0}},
        {QStringLiteral("condominio"), {tmCondominio, "TRIVANO 48/64/144", "condominio", true, 15}},
        {QStringLiteral("condominio32"), {tmCondominio32, "TRIVANO 32 (MX-100)", "cond32", true, 0}},
        {QStringLiteral("condominio32lite"), {tmCondominio32Lite, "TRIVANO 32 (MX-200)", "cond32lite", true, 0}},
    };
    return c;
}

class TCaso
{
public:
    explicit TCaso(const TCasoModelo& m) : fModelo(m) {}

    // Lines "NAME MiB" on stdout; false (with why on stderr) when it could not get there.
    bool executa(bool monitor)
    {
        QStringList args = {"--modelo", fModelo.simulador};
        if (fModelo.mascaraBastidores)
            args << "--bastidores" << QString::number(fModelo.mascaraBastidores);
        // For TCP the simulator is given port 0; the port it actually listens on is read back with
        // fSim.porta() for the client record and the dialog.
        if (!fModelo.serial)
            args << "--porta" << "0";
        if (!fSim.iniciar(args))
            return falha("o simulador não iniciou: " + fSim.erros());
        // The clock must be set before iniciar.
        fIni.setRelogio(&fRelogio);
        if (fIni.iniciar() != TInicializacao::TResultado::Pronta)
            return falha("a inicialização falhou");
        // The client goes straight into the register: serial clients get an empty port and IP, TCP
        // clients the simulator's port on 127.0.0.1.
        TClienteDao().criar(TCliente("0", fModelo.serial ? QString() : QString::number(fSim.porta()), "5",
                                     QStringLiteral("Central"), QString::fromUtf8(fModelo.cliente),
                                     fModelo.serial ? QString() : QStringLiteral("127.0.0.1"), "7248"));
        // The list is reloaded so the new record shows, and its row is made current because
        // Conectar acts on the current row.
        comp().carregaClientes();
        comp().vtblCliente().setLinhaAtual(comp().vtblCliente().localiza("nome", QStringLiteral("Central")));
        QTest::mouseClick(fIni.janela()->paginaClientes()->btnConectar, Qt::LeftButton);
        // Conectar opens a connection dialog; it is filled and confirmed as a user would.
        if (fModelo.serial) {
            TTDlgComSerial* dlg = comp().dialogoSerial();
            if (!dlg)
                return falha("sem o diálogo serial");
            dlg->cbPortas->setEditText(fSim.pty());
            QTest::mouseClick(dlg->btnConectar, Qt::LeftButton);
        } else {
            TTDlgComEthernet* dlg = comp().dialogoTcp();
            if (!dlg)
                return falha("sem o diálogo TCP");
            dlg->edtIP->setText(QStringLiteral("127.0.0.1"));
            dlg->edtPorta->setText(QString::number(fSim.porta()));
            QTest::mouseClick(dlg->btnConectar, Qt::LeftButton);
        }
        // Cabinets are opened from 4 down to 0; before each after the first, the open editor is
        // closed and deferred deletes are run, so only one editor lives at a time and cabinet 0 is
        // the one measured.
        if (fModelo.modelo == tmCondominio) {
            // Every cabinet read once (the last one read stays open).
            if (!aguarda([this] { return fIni.janela()->paginaAtual() == TTFrmPrincipal::tbsBastidores; }, 30000))
                return falha("a página dos bastidores não apareceu");
            for (int b : {4, 3, 2, 1, 0}) {
                if (b != 4) {
                    editor()->close();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                if (!abreBastidor(b))
                    return falha(QStringLiteral("o bastidor %1 não foi lido").arg(b).toUtf8());
            }
        } else if (!aguarda([this] { return editor() && TOrigemImagem::carregada() && ocioso(); }, 60000)) {
            return falha("a leitura inteira não terminou");
        }
        assenta();
        std::printf("rss_com_editor_MiB %.1f\n", rssMiB());
        imprimeMapas("editor");
        imprimeWidgets(editor());
        if (monitor) {
            QToolButton* cti = editor()->botao(TAcaoEditor::CTI);
            if (!cti->isEnabled())
                return falha("\"Monitor de status\" desabilitado");
            QTest::mouseClick(cti, Qt::LeftButton);
            IJanelasModelo* j = TRegistroJanelasModelo::porModelo(fModelo.modelo);
            if (!aguarda([j] { return j->monitorVisivel(); }, 20000))
                return falha("o monitor de status não abriu");
            // A few rounds of status answers.
            aguarda([] { return false; }, 1500);
            assenta();
            std::printf("rss_com_monitor_MiB %.1f\n", rssMiB());
            imprimeMapas("monitor");
        }
        // VmHWM is the highest resident size over the whole process, so it may exceed both figures
        // above.
        std::printf("pico_MiB %.1f\n", campoStatus("VmHWM:"));
        // stdout is a pipe in the child and so block-buffered; the figures are pushed out before
        // the windows are closed.
        std::fflush(stdout);
        if (IJanelasModelo* j = TRegistroJanelasModelo::porModelo(fModelo.modelo)) {
            j->fechaMonitor();
            j->fechaEditor();
        }
        return true;
    }

private:
    // The component behind the initialization is taken to be the window connection; every dialog
    // and client-list access goes through it.
    TConexaoJanelas& comp() { return static_cast<TConexaoJanelas&>(*fIni.compNoView()); }
    TEditorBase* editor()
    {
        IJanelasModelo* j = TRegistroJanelasModelo::porModelo(fModelo.modelo);
        return j ? qobject_cast<TEditorBase*>(j->editor()) : nullptr;
    }
    // Idle means no download or upload progress window and an empty list of pending link items.
    bool ocioso()
    {
        return !TPortas::progresso().aberta(TJanelaProgresso::Download)
               && !TPortas::progresso().aberta(TJanelaProgresso::Upload)
               && comp().comunicacao()->listaPendente().isEmpty();
    }
    // Cabinet 0 sits in "gbPrincipal", others in "gbBastidorN"; a missing or hidden box fails at
    // once. After clicking the box's first button it waits for idle, no wait-to-restore dialog,
    // and the editor's first download done.
    bool abreBastidor(int b)
    {
        auto* gb = fIni.janela()->findChild<QGroupBox*>(b == 0 ? QStringLiteral("gbPrincipal")
                                                                : QStringLiteral("gbBastidor%1").arg(b));
        if (!gb || !gb->isVisible())
            return false;
        QTest::mouseClick(gb->findChild<QPushButton*>(), Qt::LeftButton);
        auto* ed = qobject_cast<TTFrmProgramacaoCondominio*>(editor());
        return ed && aguarda([&] { return ocioso() && !TTFrmResperaRestaurarDados::instancia() && ed->jaRealizouDownloadUmaVez(); },
                             60000);
    }
    // Pending events and deferred deletes done, so the figure is the steady one.
    static void assenta()
    {
        aguarda([] { return false; }, 300);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static bool falha(const QByteArray& porque)
    {
        std::fprintf(stderr, "%s\n", porque.constData());
        return false;
    }

    // Members are built in declaration order, so fIni receives an fSilencioso and sits after an
    // fRelogio that already exist; teardown runs in reverse, ending with the simulator.
    TCasoModelo fModelo;
    TSimuladorProcesso fSim;
    Silencioso fSilencioso;
    TRelogioAcelerado fRelogio{5};
    TInicializacao fIni{&fSilencioso};
};

// "principal": the main window only; otherwise a model's name, with "+monitor" for
// its status monitor too.
int executaCaso(const QString& caso)
{
    // Resident size before initialization is the QApplication baseline the other figures compare
    // against.
    if (caso == QLatin1String("principal")) {
        std::printf("rss_qapplication_MiB %.1f\n", rssMiB());
        imprimeMapas("QApplication");
        Silencioso silencioso;
        TInicializacao ini(&silencioso);
        if (ini.iniciar() != TInicializacao::TResultado::Pronta)
            return 1;
        aguarda([] { return false; }, 300);
        std::printf("rss_janela_principal_MiB %.1f\n", rssMiB());
        imprimeMapas("janela principal");
        std::printf("pico_MiB %.1f\n", campoStatus("VmHWM:"));
        return 0;
    }
    // "+monitor" is eight characters, so "pabx+monitor" becomes "pabx". Exit code 2 means an
    // unknown case, 1 a failed one, 0 success.
    const bool monitor = caso.endsWith(QLatin1String("+monitor"));
    const auto it = casosModelo().find(monitor ? caso.chopped(8) : caso);
    if (it == casosModelo().end())
        return 2;
    TCaso c(it->second);
    return c.executa(monitor) ? 0 : 1;
}

// Runs one case in a child process and takes its figures as counters.
void BM_Memoria(benchmark::State& state, const char* caso)
{
    for (auto _ : state) {
        // The child is this same executable with --caso=NAME, which main routes to executaCaso;
        // its stderr shows in the console, its stdout is read here.
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--caso=%1").arg(QLatin1String(caso))});
        // Fails on a run past 180 s, a crash or a non-zero exit code; any of these ends the
        // benchmark with no figures.
        if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            state.SkipWithError("o caso falhou");
            break;
        }
        for (const QByteArray& linha : p.readAllStandardOutput().split('\n')) {
            // Only lines with exactly two space-separated fields become counters, so empty lines
            // and other output are ignored.
            const QList<QByteArray> partes = linha.split(' ');
            if (partes.size() == 2)
                state.counters[partes.at(0).toStdString()] = partes.at(1).toDouble();
        }
    }
}
// One iteration each: the figures come from a single child, and the time reported includes its
// whole start-up.
BENCHMARK_CAPTURE(BM_Memoria, principal, "principal")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memoria, pabx, "pabx")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memoria, condominio_5_bastidores, "condominio")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memoria, condominio32, "condominio32")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memoria, condominio32lite, "condominio32lite")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memoria, pabx_com_monitor, "pabx+monitor")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memoria, condominio_com_monitor, "condominio+monitor")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Memoria, condominio32_com_monitor, "condominio32+monitor")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before any QApplication exists, and before the --caso branch, so every child uses the
    // offscreen platform and its own data and lock paths.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ROZAVOROVIR_DADOS", QFile::encodeName(pastaDados().filePath(QStringLiteral("dados"))));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pastaDados().filePath(QStringLiteral("trava"))));
    // A --caso argument anywhere on the command line runs that one case and returns its exit code
    // without running the benchmarks.
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], "--caso=", 7) == 0) {
            QApplication app(argc, argv);
            TEstiloEditor::instala(); // as the program does before its first window
            return executaCaso(QString::fromLocal8Bit(argv[i] + 7));
        }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
