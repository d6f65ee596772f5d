#include "link/tenquadrador.h"
#include "link/tpacote.h"

QList<QByteArray> TEnquadrador::alimentar(const QByteArray& bytes)
{
    QList<QByteArray> pacotes;
    // Nothing pending (the usual case): the bytes are read where they are and
    // only an unfinished tail is kept.
    const bool emEspera = !fBuffer.isEmpty();
    if (emEspera)
        fBuffer.append(bytes);
    const QByteArray& fonte = emEspera ? fBuffer : bytes;
    qsizetype pos = 0;
    const qsizetype n = fonte.size();
    const char* d = fonte.constData();
    while (pos < n) {
        if (quint8(d[pos]) != TPacote::inicio) {
            const void* p = memchr(d + pos, TPacote::inicio, size_t(n - pos));
            pos = p ? static_cast<const char*>(p) - d : n;
            continue;
        }
        if (n - pos < 2)
            break;
        const int len = quint8(d[pos + 1]);
        if (len == 0) {
            ++fDescartados;
            ++pos;
            continue;
        }
        if (n - pos < len + 3)
            break;
        if (TPacote::calcularCRC(d + pos + 2, len) == quint8(d[pos + 2 + len])) {
            pacotes.append(QByteArray(d + pos, len + 3));
            pos += len + 3;
        } else {
            ++fDescartados;
            ++pos;
        }
    }
    if (emEspera)
        fBuffer.remove(0, pos);
    else if (pos < n)
        fBuffer = QByteArray(d + pos, n - pos); // a copy: `bytes` may be a view of the caller's
    return pacotes;
}
