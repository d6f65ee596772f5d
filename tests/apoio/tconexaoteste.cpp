/*
 * Reads bytes either from a TCP socket or from a non-blocking pty descriptor; only one of the two
 * is ever set. Every chunk goes through acrescentar, which records its arrival time and size,
 * keeps the raw bytes, frames packets and queues their payloads, then emits chegou. aguardar runs
 * a local event loop that chegou or a timer wakes, so receber and pedir wait for payloads without
 * sleeping. enviarBruto picks its path by whether a socket exists.
 */
#include "tconexaoteste.h"

#include "link/tpacote.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

TConexaoTeste::TConexaoTeste()
{
    // Started at construction, so the instants in leituras count from the connection's creation.
    fRelogio.start();
}

TConexaoTeste::~TConexaoTeste()
{
    delete fNotificador;
    if (fFd >= 0)
        ::close(fFd);
}

std::unique_ptr<TConexaoTeste> TConexaoTeste::tcp(quint16 porta, int esperaMs)
{
    std::unique_ptr<TConexaoTeste> c(new TConexaoTeste);
    c->fSocket = new QTcpSocket(c.get());
    c->fSocket->connectToHost(QStringLiteral("127.0.0.1"), porta);
    if (!c->fSocket->waitForConnected(esperaMs))
        return nullptr;
    // Connected only after the connection succeeded, with the object itself as receiver, so the
    // handlers end with it.
    connect(c->fSocket, &QTcpSocket::readyRead, c.get(),
            [raw = c.get()] { raw->acrescentar(raw->fSocket->readAll()); });
    // Buffered bytes are drained before marking the connection closed. chegou is emitted even when
    // nothing was left, because acrescentar skips empty input and a waiting aguardar must still
    // recheck.
    connect(c->fSocket, &QTcpSocket::disconnected, c.get(), [raw = c.get()] {
        raw->acrescentar(raw->fSocket->readAll());
        raw->fFechada = true;
        emit raw->chegou();
    });
    return c;
}

std::unique_ptr<TConexaoTeste> TConexaoTeste::pty(const QString& caminho)
{
    std::unique_ptr<TConexaoTeste> c(new TConexaoTeste);
    c->fFd = ::open(caminho.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (c->fFd < 0)
        return nullptr;
    // Raw mode keeps the terminal line discipline from changing or holding back bytes; if
    // tcgetattr fails the pty is used as it is.
    termios modo {};
    if (::tcgetattr(c->fFd, &modo) == 0) {
        cfmakeraw(&modo);
        ::tcsetattr(c->fFd, TCSANOW, &modo);
    }
    c->fNotificador = new QSocketNotifier(c->fFd, QSocketNotifier::Read);
    connect(c->fNotificador, &QSocketNotifier::activated, c.get(), [raw = c.get()] { raw->lerPty(); });
    return c;
}

void TConexaoTeste::lerPty()
{
    char buffer[4096];
    // Reads until the descriptor is drained: EINTR retries and EAGAIN means nothing more for now.
    for (;;) {
        const ssize_t n = ::read(fFd, buffer, sizeof buffer);
        if (n > 0) {
            acrescentar(QByteArray(buffer, n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            fNotificador->setEnabled(false); // hung up: stop, do not spin
        return;
    }
}

void TConexaoTeste::acrescentar(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    fLeituras.append({fRelogio.nsecsElapsed(), bytes.size()});
    fBrutos.append(bytes);
    for (const QByteArray& p : fEnquadrador.alimentar(bytes))
        fPayloads.append(TPacote::desmontarPacote(p));
    emit chegou();
}

bool TConexaoTeste::enviar(char letra, const QByteArray& dados)
{
    return enviarBruto(TPacote::montarPacote(letra, dados));
}

bool TConexaoTeste::enviarBruto(const QByteArray& bytes)
{
    if (fSocket) {
        if (fSocket->write(bytes) != bytes.size())
            return false;
        fSocket->flush();
        return true;
    }
    // The pty descriptor is non-blocking, so writes may be partial or fail with EAGAIN; the loop
    // retries until every byte is out, giving up after 5 s or on any other error.
    qsizetype feito = 0;
    QDeadlineTimer prazo(5000);
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fFd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n > 0)
            feito += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        else if (prazo.hasExpired())
            return false;
    }
    return true;
}

bool TConexaoTeste::aguardar(const std::function<bool()>& ok, int esperaMs)
{
    QDeadlineTimer prazo(esperaMs);
    while (!ok()) {
        if (prazo.hasExpired())
            return false;
        // A fresh loop on each pass quits on chegou or when the timer reaches the remaining time,
        // at least 1 ms, and then ok() is checked again.
        QEventLoop laco;
        QTimer limite;
        limite.setSingleShot(true);
        connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
        connect(this, &TConexaoTeste::chegou, &laco, &QEventLoop::quit);
        limite.start(int(std::max<qint64>(1, prazo.remainingTime())));
        laco.exec();
    }
    return true;
}

QList<QByteArray> TConexaoTeste::receber(int n, int esperaMs)
{
    // The result of the wait is ignored: after a time-out it takes whatever arrived. Example: n =
    // 3 with 2 payloads queued gives k = 2, returns both and empties the queue.
    aguardar([&] { return fPayloads.size() >= n; }, esperaMs);
    const int k = int(std::min<qsizetype>(n, fPayloads.size()));
    QList<QByteArray> r = fPayloads.mid(0, k);
    fPayloads.remove(0, k);
    return r;
}

QList<QByteArray> TConexaoTeste::pedir(char letra, const QByteArray& dados, int n, int esperaMs)
{
    // A packet that could not be sent returns an empty list without waiting.
    if (!enviar(letra, dados))
        return {};
    return receber(n, esperaMs);
}
