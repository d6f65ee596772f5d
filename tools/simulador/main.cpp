// rozavorovir-simulador: a central (PABX over TCP, condominium models over a
// pseudo-terminal) for integration tests and demonstrations without hardware.

#include "tcentralsimulada.h"
#include "topcoessimulador.h"
#include "tptysimulada.h"
#include "tsessaosimulada.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler writes into end 0 and Qt watches end 1, turning an asynchronous signal into an event
// of the loop.
int gSinais[2] = {-1, -1};

void aoSinal(int)
{
    // The handler only writes one byte, since write() may be called from a signal handler while Qt
    // calls may not.
    const char c = 1;
    [[maybe_unused]] const auto r = ::write(gSinais[0], &c, 1);
}

// SIGTERM/SIGINT end the event loop, so the memories are dumped on the way out.
bool instalarSinais(QCoreApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSinais) != 0)
        return false;
    auto* notificador = new QSocketNotifier(gSinais[1], QSocketNotifier::Read, &app);
    QObject::connect(notificador, &QSocketNotifier::activated, &app, [] {
        char c;
        // The byte is drained so the notifier does not fire again for the same signal.
        [[maybe_unused]] const auto r = ::read(gSinais[1], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    // A parent that takes its own termination signals with sigwait() (the console,
    // and the tests that start it) hands its blocked mask down through exec.
    sigset_t desbloquear;
    sigemptyset(&desbloquear);
    sigaddset(&desbloquear, SIGTERM);
    sigaddset(&desbloquear, SIGINT);
    return ::sigprocmask(SIG_UNBLOCK, &desbloquear, nullptr) == 0;
}

void anunciar(const QString& linha)
{
    // Flushed at once because stdout into a pipe is block-buffered, and a parent process waits for
    // this line.
    std::fputs(qPrintable(linha + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int falhar(const QString& texto)
{
    std::fprintf(stderr, "rozavorovir-simulador: %s\n", qPrintable(texto));
    // Every setup failure ends the program with exit code 2.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Qt's own words of the help ("Uso:", "Opções:") in Portuguese, when installed.
    QTranslator traducao;
    // When the translation is not found, Qt's help words stay in English.
    if (traducao.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traducao);
    QString erro;
    QString ajuda;
    const auto opcoes = TOpcoesSimulador::interpretar(app.arguments(), &erro, &ajuda);
    if (!opcoes) {
        // interpretar returns nothing both for an error and for a help request; a filled help text
        // means help, printed on stdout with exit code 0.
        if (!ajuda.isEmpty()) {
            std::fputs(qPrintable(ajuda), stdout);
            return 0;
        }
        return falhar(erro);
    }
    TCentralSimulada central(*opcoes);
    // The images and script are loaded before anything is announced, so a bad file ends the
    // program before a parent sees a port or terminal.
    if (!central.preparar(&erro))
        return falhar(erro);
    if (!instalarSinais(app))
        return falhar(QStringLiteral("socketpair falhou"));

    QTcpServer servidor;
    TPtySimulada pty;
    TSessaoSimulada* sessaoPty = nullptr;
    if (opcoes->usaTcp()) {
        // Only the loopback interface listens; the announced port comes from serverPort(), so it
        // is the one actually bound.
        if (!servidor.listen(QHostAddress::LocalHost, opcoes->porta))
            return falhar(QStringLiteral("porta %1: %2").arg(opcoes->porta).arg(servidor.errorString()));
        QObject::connect(&servidor, &QTcpServer::newConnection, &servidor, [&] {
            // Every pending connection is taken on each signal, each getting its own session over
            // the shared central.
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                // The session is parented to its socket, so the socket's deleteLater after
                // disconnection also deletes the session.
                auto* sessao = new TSessaoSimulada(central, [s](const QByteArray& b) {
                    // Paced bytes may fall due after the console has gone.
                    if (s->state() == QAbstractSocket::ConnectedState) {
                        s->write(b);
                        s->flush();
                    }
                }, s);
                QObject::connect(s, &QTcpSocket::readyRead, sessao, [s, sessao] { sessao->receber(s->readAll()); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        // "PORTA n" on stdout is the line a launching process reads to learn where to connect.
        anunciar(QStringLiteral("PORTA %1").arg(servidor.serverPort()));
    } else {
        if (!pty.abrir(&erro))
            return falhar(erro);
        if (!opcoes->link.isEmpty() && !pty.criarLink(opcoes->link, &erro))
            return falhar(erro);
        // The pseudo-terminal gets one session for the whole run, parented to the pty object.
        sessaoPty = new TSessaoSimulada(central, [&pty](const QByteArray& b) { pty.escrever(b); }, &pty);
        QObject::connect(&pty, &TPtySimulada::recebido, sessaoPty, &TSessaoSimulada::receber);
        anunciar(QStringLiteral("PTY %1").arg(pty.caminho()));
    }

    // The loop ends when a termination signal calls quit().
    const int rc = app.exec();
    servidor.close();
    // The dump is written after the loop so it holds every write the sessions made; a failed dump
    // turns the exit code into 2.
    if (!central.gravarDump(&erro))
        return falhar(erro);
    return rc;
}
