#pragma once

#include "link/tenquadrador.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QTcpSocket;
class QSocketNotifier;

// A raw packet connection to the simulator for tests: over TCP or by opening
// its pty in raw mode. Everything received is framed; waits are bounded and
// run the event loop (no sleeping).
class TConexaoTeste : public QObject
{
    Q_OBJECT
public:
    struct Leitura
    {
        qint64 instanteNs; // on relogio()
        qsizetype bytes;
    };

    static std::unique_ptr<TConexaoTeste> tcp(quint16 porta, int esperaMs = 5000);
    static std::unique_ptr<TConexaoTeste> pty(const QString& caminho);
    ~TConexaoTeste() override;

    // Frames and sends one packet (letter + data).
    bool enviar(char letra, const QByteArray& dados = {});
    bool enviarBruto(const QByteArray& bytes);

    // Waits until n payloads (letter + data) are waiting, then takes and
    // returns them; fewer when the time ran out.
    QList<QByteArray> receber(int n, int esperaMs = 5000);
    // Sends one packet and waits for n answers.
    QList<QByteArray> pedir(char letra, const QByteArray& dados = {}, int n = 1, int esperaMs = 5000);
    // Runs the event loop until ok() holds or the time runs out; ok()'s value.
    bool aguardar(const std::function<bool()>& ok, int esperaMs);

    qsizetype pendentes() const { return fPayloads.size(); }
    // False once the peer closed the TCP connection (everything it sent has been read by then).
    bool aberta() const { return !fFechada; }
    QByteArray brutos() const { return fBrutos; }
    const QList<Leitura>& leituras() const { return fLeituras; }
    const QElapsedTimer& relogio() const { return fRelogio; }

signals:
    void chegou();

private:
    TConexaoTeste();
    void acrescentar(const QByteArray& bytes);
    void lerPty();

    QTcpSocket* fSocket = nullptr;
    int fFd = -1;
    QSocketNotifier* fNotificador = nullptr;
    TEnquadrador fEnquadrador;
    QList<QByteArray> fPayloads;
    QByteArray fBrutos;
    QList<Leitura> fLeituras;
    QElapsedTimer fRelogio;
    bool fFechada = false;
};
