#include "link/tenquadrador.h"
#include "link/tpacote.h"

QList<QByteArray> TEnquadrador::alimentar(const QByteArray& bytes)
{
    QList<QByteArray> pacotes;
    fBuffer.append(bytes);
    qsizetype pos = 0;
    const qsizetype n = fBuffer.size();
    const char* d = fBuffer.constData();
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
    fBuffer.remove(0, pos);
    return pacotes;
}
