#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QTimer>
#include <functional>

// Output queue of one connection. Each chunk may wait for a delay (from when it
// was queued) and for a pause after the previous chunk has left; with a line
// speed set, bytes leave one at a time at 10 bits per byte, as on the real line.
// Everything runs on timers of the event loop.
class TSaidaCompassada : public QObject
{
    Q_OBJECT
public:
    using Escritor = std::function<void(const QByteArray&)>;

    TSaidaCompassada(Escritor escritor, int baud, QObject* parent = nullptr);

    // `atrasoExtraNs` adds to the delay, at the line's precision.
    void enviar(const QByteArray& bytes, int atrasoMs = 0, int pausaAposAnteriorMs = 0, qint64 atrasoExtraNs = 0);
    qint64 nsPorByte() const { return fNsPorByte; }

private:
    struct Trecho
    {
        QByteArray bytes;
        qint64 naoAntesDeNs;
        qint64 pausaNs;
    };

    void processar();
    void agendar(qint64 instanteNs);

    Escritor fEscritor;
    qint64 fNsPorByte;
    QElapsedTimer fRelogio;
    QTimer fTimer;
    QQueue<Trecho> fFila;
    qint64 fLinhaLivreNs = 0; // when the last byte written has finished leaving
    qint64 fInicioTrechoNs = -1;
    qsizetype fEnviadosTrecho = 0;
};
