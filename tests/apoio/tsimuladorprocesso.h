#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs rozavorovir-simulador for a test: starts it, reads its first line
// ("PORTA <n>" or "PTY <path>") with a bounded wait, and stops it with SIGTERM,
// waiting for the exit so the --dump files are complete.
class TSimuladorProcesso
{
public:
    TSimuladorProcesso() = default;
    TSimuladorProcesso(const TSimuladorProcesso&) = delete;
    TSimuladorProcesso& operator=(const TSimuladorProcesso&) = delete;
    ~TSimuladorProcesso();

    static QString executavel();

    // False when the program did not start or did not announce itself in time
    // (erros() then holds what it printed).
    bool iniciar(const QStringList& argumentos, int esperaMs = 10000);
    // True when it exited by itself with code 0 after SIGTERM.
    bool parar(int esperaMs = 10000);
    // Waits for the program to end on its own (bad options...); its exit code, -1 on time-out.
    int aguardarFim(int esperaMs = 10000);

    bool rodando() const { return fProcesso.state() != QProcess::NotRunning; }
    quint16 porta() const { return fPorta; }
    QString pty() const { return fPty; }
    QString primeiraLinha() const { return fPrimeiraLinha; }
    QByteArray erros();
    qint64 pid() const { return fProcesso.processId(); }

private:
    QProcess fProcesso;
    QByteArray fErros;
    QString fPrimeiraLinha;
    QString fPty;
    quint16 fPorta = 0;
};
