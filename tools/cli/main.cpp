/*
 * Entry point of the command-line tool. interpreta's result decides what happens: -1 prints the
 * help and exits 0, -2 exits 0, any other non-zero value is the exit code, and 0 starts the work
 * on the Qt event loop. SIGINT and SIGTERM are routed through a socket pair, so interrompe runs on
 * the event loop rather than inside the signal handler.
 */
#include "tclirozavorovir.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int paresSinal[2] = {-1, -1};
// Only writes one byte, which is allowed inside a signal handler. The notifier on the other end of
// the pair calls interrompe later.
void aoSinal(int)
{
    const char c = 1;
    [[maybe_unused]] auto r = ::write(paresSinal[0], &c, 1);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TCliRozavorovir cli;
    const int r = cli.interpreta(app.arguments().mid(1));
    if (r == -1) {
        std::fputs(TCliRozavorovir::ajuda().toUtf8().constData(), stdout);
        return 0;
    }
    if (r == -2)
        return 0;
    if (r != 0)
        return r;

    // Ctrl+C and SIGTERM end the work cleanly (event flow off, log-off) on the event loop.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, paresSinal) == 0) {
        auto* n = new QSocketNotifier(paresSinal[1], QSocketNotifier::Read, &app);
        QObject::connect(n, &QSocketNotifier::activated, &app, [&cli] {
            char c;
            [[maybe_unused]] auto lidos = ::read(paresSinal[1], &c, 1);
            cli.interrompe();
        });
        std::signal(SIGINT, aoSinal);
        std::signal(SIGTERM, aoSinal);
    }
    cli.inicia();
    return app.exec();
}
