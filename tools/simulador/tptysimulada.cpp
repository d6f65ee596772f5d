/*
 * Serves a raw-mode pseudo-terminal to the simulator. abrir creates the master/slave pair and
 * hooks socket notifiers to the master. ler passes incoming bytes out through the recebido signal.
 * escrever queues bytes in fPendente, and descarregar writes them as far as the master accepts.
 * abrir must succeed before criarLink, escrever or the notifiers are used. The destructor removes
 * the link and closes both ends.
 */
#include "tptysimulada.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

TPtySimulada::TPtySimulada(QObject* parent)
    : QObject(parent)
{
}

TPtySimulada::~TPtySimulada()
{
    // The notifiers are deleted before their descriptor is closed, so no notifier is left watching
    // a closed descriptor.
    if (!fLink.isEmpty())
        QFile::remove(fLink);
    delete fLeitura;
    delete fEscrita;
    if (fMestre >= 0)
        ::close(fMestre);
    if (fEscravo >= 0)
        ::close(fEscravo);
}

bool TPtySimulada::abrir(QString* erro)
{
    char nome[256] = {};
    termios modo {};
    // cfmakeraw turns off echo, line editing and character translation, so bytes pass through
    // unchanged in both directions.
    cfmakeraw(&modo);
    if (::openpty(&fMestre, &fEscravo, nome, &modo, nullptr) != 0) {
        *erro = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    ::fcntl(fMestre, F_SETFL, ::fcntl(fMestre, F_GETFL) | O_NONBLOCK);
    ::fcntl(fMestre, F_SETFD, FD_CLOEXEC);
    ::fcntl(fEscravo, F_SETFD, FD_CLOEXEC);
    fCaminho = QString::fromLocal8Bit(nome);
    fLeitura = new QSocketNotifier(fMestre, QSocketNotifier::Read);
    connect(fLeitura, &QSocketNotifier::activated, this, &TPtySimulada::ler);
    fEscrita = new QSocketNotifier(fMestre, QSocketNotifier::Write);
    // The write notifier stays off until a write leaves bytes pending; otherwise a writable master
    // would fire it over and over.
    fEscrita->setEnabled(false);
    connect(fEscrita, &QSocketNotifier::activated, this, &TPtySimulada::descarregar);
    return true;
}

bool TPtySimulada::criarLink(const QString& caminho, QString* erro)
{
    const QFileInfo info(caminho);
    // Only an existing symbolic link is replaced; a regular file or directory at that path is
    // refused.
    if (info.isSymLink())
        QFile::remove(caminho);
    else if (info.exists()) {
        *erro = QStringLiteral("%1 já existe e não é um link").arg(caminho);
        return false;
    }
    if (!QFile::link(fCaminho, caminho)) {
        *erro = QStringLiteral("não foi possível criar o link %1").arg(caminho);
        return false;
    }
    fLink = caminho;
    return true;
}

void TPtySimulada::ler()
{
    char buffer[4096];
    for (;;) {
        // Reads until the master has no more data, retrying on EINTR. A zero return or any other
        // error also ends the loop.
        const ssize_t n = ::read(fMestre, buffer, sizeof buffer);
        if (n > 0) {
            emit recebido(QByteArray(buffer, n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return; // EAGAIN: drained
    }
}

void TPtySimulada::escrever(const QByteArray& bytes)
{
    fPendente.append(bytes);
    descarregar();
}

void TPtySimulada::descarregar()
{
    while (!fPendente.isEmpty()) {
        const ssize_t n = ::write(fMestre, fPendente.constData(), size_t(fPendente.size()));
        if (n > 0) {
            // After a partial write, only the accepted bytes are dropped, and the rest stay in
            // order for the next attempt.
            fPendente.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    // The line is full (nobody reads the slave): wait until it drains.
    fEscrita->setEnabled(!fPendente.isEmpty());
}
