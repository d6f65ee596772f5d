#include "tsaidacompassada.h"

#include <algorithm>

TSaidaCompassada::TSaidaCompassada(Escritor escritor, int baud, QObject* parent)
    : QObject(parent)
    , fEscritor(std::move(escritor))
    , fNsPorByte(baud > 0 ? qint64(10) * 1000000000 / baud : 0)
{
    fRelogio.start();
    fTimer.setSingleShot(true);
    fTimer.setTimerType(Qt::PreciseTimer);
    connect(&fTimer, &QTimer::timeout, this, &TSaidaCompassada::processar);
}

void TSaidaCompassada::enviar(const QByteArray& bytes, int atrasoMs, int pausaAposAnteriorMs, qint64 atrasoExtraNs)
{
    if (bytes.isEmpty())
        return;
    const qint64 agora = fRelogio.nsecsElapsed();
    fFila.enqueue({bytes, agora + qint64(atrasoMs) * 1000000 + atrasoExtraNs, qint64(pausaAposAnteriorMs) * 1000000});
    if (!fTimer.isActive())
        processar();
}

void TSaidaCompassada::agendar(qint64 instanteNs)
{
    const qint64 faltaNs = instanteNs - fRelogio.nsecsElapsed();
    // Rounded to the nearest millisecond (the timer's grain); processar() lets out
    // the bytes due within half a millisecond, so a paced answer ends on time on
    // average instead of up to a millisecond late.
    fTimer.start(int(std::max<qint64>(0, (faltaNs + 500000) / 1000000)));
}

void TSaidaCompassada::processar()
{
    while (!fFila.isEmpty()) {
        const qint64 agora = fRelogio.nsecsElapsed();
        Trecho& t = fFila.head();
        if (fInicioTrechoNs < 0) {
            // A chunk starts once its delay is over and the line has been free
            // for its pause; bytes then leave on the line's own schedule.
            const qint64 pronto = std::max(t.naoAntesDeNs, fLinhaLivreNs + t.pausaNs);
            if (agora < pronto) {
                agendar(pronto);
                return;
            }
            fInicioTrechoNs = pronto;
            fEnviadosTrecho = 0;
        }
        qsizetype permitidos = t.bytes.size();
        if (fNsPorByte > 0)
            permitidos = std::min<qsizetype>(permitidos, (agora + 500000 - fInicioTrechoNs) / fNsPorByte + 1);
        if (permitidos > fEnviadosTrecho) {
            fEscritor(t.bytes.mid(fEnviadosTrecho, permitidos - fEnviadosTrecho));
            fEnviadosTrecho = permitidos;
        }
        if (fEnviadosTrecho < t.bytes.size()) {
            agendar(fInicioTrechoNs + fEnviadosTrecho * fNsPorByte);
            return;
        }
        fLinhaLivreNs = fNsPorByte > 0 ? fInicioTrechoNs + t.bytes.size() * fNsPorByte : agora;
        fFila.dequeue();
        fInicioTrechoNs = -1;
    }
}
