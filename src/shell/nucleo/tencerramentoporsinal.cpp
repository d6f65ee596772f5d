/*
 * Turns SIGTERM, SIGINT and SIGHUP into a queued encerramentoPedido signal. The three signals are
 * blocked, and a dedicated thread takes them synchronously with sigwait, then posts the emission
 * to this object's thread.
 */
#include "shell/nucleo/tencerramentoporsinal.h"

#include <QMetaObject>
#include <csignal>
#include <pthread.h>

namespace {
sigset_t conjunto()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGHUP);
    return s;
}
} // namespace

void TEncerramentoPorSinal::bloqueiaNoProcesso()
{
    const sigset_t s = conjunto();
    // The mask applies to the calling thread and to threads it starts afterwards.
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

TEncerramentoPorSinal::TEncerramentoPorSinal(QObject* parent) : QObject(parent)
{
    bloqueiaNoProcesso();
    fVigia = std::thread([this] { vigia(); });
}

TEncerramentoPorSinal::~TEncerramentoPorSinal()
{
    fParando = true;
    // SIGHUP wakes sigwait so the thread sees fParando and returns; join then waits for it.
    pthread_kill(fVigia.native_handle(), SIGHUP);
    fVigia.join();
}

void TEncerramentoPorSinal::vigia()
{
    const sigset_t s = conjunto();
    for (;;) {
        int sinal = 0;
        if (sigwait(&s, &sinal) != 0)
            continue;
        if (fParando)
            return;
        // Queued, so the signal is emitted from this object's thread's event loop, not from the
        // watcher thread.
        QMetaObject::invokeMethod(this, [this, sinal] { emit encerramentoPedido(sinal); }, Qt::QueuedConnection);
    }
}
