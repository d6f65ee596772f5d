/*
 * Drives one simulator process. iniciar starts it and turns its first stdout line into a port or a
 * pty path; parar and the destructor end it. Standard error builds up in fErros across calls to
 * erros().
 */
#include "tsimuladorprocesso.h"

#include <QDeadlineTimer>

TSimuladorProcesso::~TSimuladorProcesso()
{
    // SIGTERM first, so the simulator can finish its output; killed only if still running after 5
    // s.
    if (rodando()) {
        parar(5000);
        if (rodando()) {
            fProcesso.kill();
            fProcesso.waitForFinished(5000);
        }
    }
}

QString TSimuladorProcesso::executavel()
{
    return QStringLiteral(ROZAVOROVIR_SIMULADOR);
}

bool TSimuladorProcesso::iniciar(const QStringList& argumentos, int esperaMs)
{
    fProcesso.setProgram(executavel());
    fProcesso.setArguments(argumentos);
    fProcesso.setProcessChannelMode(QProcess::SeparateChannels);
    fProcesso.start();
    // One deadline covers both the start and the wait for the first line.
    QDeadlineTimer prazo(esperaMs);
    if (!fProcesso.waitForStarted(int(prazo.remainingTime())))
        return false;
    while (!fProcesso.canReadLine()) {
        if (prazo.hasExpired() || fProcesso.state() == QProcess::NotRunning)
            return false;
        fProcesso.waitForReadyRead(int(std::max<qint64>(1, prazo.remainingTime())));
    }
    fPrimeiraLinha = QString::fromLocal8Bit(fProcesso.readLine()).trimmed();
    if (fPrimeiraLinha.startsWith(QLatin1String("PORTA "))) {
        bool ok = false;
        // Text that is not a number, or a port of 0, is refused. Example: "PORTA 41234" gives
        // fPorta 41234.
        fPorta = quint16(fPrimeiraLinha.mid(6).toUInt(&ok));
        return ok && fPorta != 0;
    }
    if (fPrimeiraLinha.startsWith(QLatin1String("PTY "))) {
        fPty = fPrimeiraLinha.mid(4);
        return !fPty.isEmpty();
    }
    return false;
}

bool TSimuladorProcesso::parar(int esperaMs)
{
    // Already stopped: success is judged by how it exited.
    if (!rodando())
        return fProcesso.exitStatus() == QProcess::NormalExit && fProcesso.exitCode() == 0;
    fProcesso.terminate(); // SIGTERM
    if (!fProcesso.waitForFinished(esperaMs))
        return false;
    return fProcesso.exitStatus() == QProcess::NormalExit && fProcesso.exitCode() == 0;
}

int TSimuladorProcesso::aguardarFim(int esperaMs)
{
    if (rodando() && !fProcesso.waitForFinished(esperaMs))
        return -1;
    return fProcesso.exitStatus() == QProcess::NormalExit ? fProcesso.exitCode() : -1;
}

QByteArray TSimuladorProcesso::erros()
{
    fErros.append(fProcesso.readAllStandardError());
    return fErros;
}
