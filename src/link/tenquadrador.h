#pragma once

#include <QByteArray>
#include <QList>

// Stream framer shared by TCP and the serial line: keeps a buffer, drops bytes
// until 0xF0, waits for LEN+3 bytes, checks the CRC and hands over whole packets.
// A bad CRC or a zero LEN drops only that start byte, so the next 0xF0 is tried.
class TEnquadrador
{
public:
    // Adds received bytes; returns the complete, valid packets now available, in order.
    QList<QByteArray> alimentar(const QByteArray& bytes);
    // Forgets a partial packet (done before each send: anything half-received is stale).
    void limpar() { fBuffer.clear(); }
    qsizetype pendentes() const { return fBuffer.size(); }
    // How many packets were dropped for a bad CRC or an impossible length.
    quint64 descartados() const { return fDescartados; }

private:
    QByteArray fBuffer;
    quint64 fDescartados = 0;
};
