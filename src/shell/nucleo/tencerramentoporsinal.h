#pragma once

#include <QObject>
#include <atomic>
#include <thread>

// SIGTERM, SIGINT and SIGHUP become a signal on the event loop. The signals are
// blocked in every thread and taken by one watcher thread with sigwait(): a
// termination signal delivered to a thread of the embedded database engine
// interrupts it and leaves the engine unable to close the register.
class TEncerramentoPorSinal : public QObject
{
    Q_OBJECT
public:
    // Call first in main(), before any thread exists, so every thread inherits the mask.
    static void bloqueiaNoProcesso();

    explicit TEncerramentoPorSinal(QObject* parent = nullptr);
    ~TEncerramentoPorSinal() override;

signals:
    void encerramentoPedido(int sinal);

private:
    void vigia();

    std::atomic<bool> fParando{false};
    std::thread fVigia;
};
