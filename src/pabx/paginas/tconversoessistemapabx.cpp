/*
 * Converts the general, network and date/time page values to and from byte fields of the system
 * area and the clock messages. Each writer returns the bytes to store; where the writer validates,
 * an empty array means the field is not written. Readers go through byteEm, so short data reads
 * missing bytes as 0 instead of failing.
 */
#include "pabx/paginas/tconversoessistemapabx.h"

namespace {

// An index past the end reads 0.
quint8 byteEm(const QByteArray& b, int i) { return i < b.size() ? quint8(b.at(i)) : 0; }

// FF, the "off" filler, reads as "00", so a period that is off loads as 00:00.
QString doisDigitosHex(quint8 b) { return b == 0xFF ? QStringLiteral("00") : QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')); }

QTime horaBcd(quint8 h, quint8 m)
{
    // A BCD byte printed in hexadecimal reads back as decimal digits: 0x22 gives "22" and then 22.
    // A result that is no valid time, such as hour 0x25, falls back to 00:00.
    const QTime t(doisDigitosHex(h).toInt(), doisDigitosHex(m).toInt());
    return t.isValid() ? t : QTime(0, 0);
}

} // namespace

QByteArray TConversoesSistemaPabx::senhaParaBytes(const QString& texto)
{
    QByteArray b;
    for (QChar c : texto) {
        // One non-digit character empties the whole password.
        if (!c.isDigit())
            return {};
        b.append(char(c.digitValue()));
    }
    return b;
}

QString TConversoesSistemaPabx::bytesParaSenha(const QByteArray& dados)
{
    QString s;
    for (char c : dados)
        s += QString::number(quint8(c));
    return s;
}

quint8 TConversoesSistemaPabx::bcdParaByte(const QString& texto)
{
    // Text that is not hexadecimal gives 0.
    return quint8(texto.toUInt(nullptr, 16));
}

QByteArray TConversoesSistemaPabx::periodoNoturno(bool ligado, QTime inicio, QTime fim)
{
    if (!ligado)
        return QByteArray(4, char(0xFF));
    // Each field is two decimal digits taken as hexadecimal, so 22:30 stores 0x22 0x30 and 9:05
    // stores 0x09 0x05.
    auto dois = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QByteArray b;
    for (const QTime& t : {inicio, fim}) {
        b.append(char(bcdParaByte(dois(t.hour()))));
        b.append(char(bcdParaByte(dois(t.minute()))));
    }
    return b;
}

std::pair<QTime, QTime> TConversoesSistemaPabx::lePeriodoNoturno(const QByteArray& dados)
{
    return {horaBcd(byteEm(dados, 0), byteEm(dados, 1)), horaBcd(byteEm(dados, 2), byteEm(dados, 3))};
}

QByteArray TConversoesSistemaPabx::octetosParaBytes(const QStringList& octetos)
{
    QByteArray b;
    for (const QString& o : octetos) {
        bool ok = false;
        const int v = o.trimmed().toInt(&ok);
        if (o.trimmed().isEmpty() || !ok || v < 0 || v > 255)
            return {};
        b.append(char(v));
    }
    // More or fewer than four octets also give an empty array.
    return b.size() == 4 ? b : QByteArray();
}

QStringList TConversoesSistemaPabx::bytesParaOctetos(const QByteArray& dados)
{
    QStringList l;
    for (int i = 0; i < 4; ++i)
        l << QString::number(byteEm(dados, i));
    return l;
}

QByteArray TConversoesSistemaPabx::portaParaBytes(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.size() > 5)
        return {};
    QByteArray b;
    // "80" becomes "00080" and is stored as 00 00 00 08 00.
    for (QChar c : QString(5 - t.size(), QLatin1Char('0')) + t) {
        if (!c.isDigit())
            return {};
        b.append(char(c.digitValue()));
    }
    return b;
}

QString TConversoesSistemaPabx::bytesParaPorta(const QByteArray& dados)
{
    QString s;
    for (char c : dados)
        s += QString::number(quint8(c));
    return s;
}

bool TConversoesSistemaPabx::portaValida(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    // The length limit stops toInt from accepting long texts such as "0000080".
    return ok && texto.trimmed().size() <= 5 && v >= 1 && v <= 65535;
}

QByteArray TConversoesSistemaPabx::dataHora(QDate data, QTime hora)
{
    QByteArray b;
    b.append(char(data.day()));
    b.append(char(data.month()));
    // The year keeps only its last two digits.
    b.append(char(data.year() % 100));
    b.append(char(data.dayOfWeek() % 7)); // Qt: 1 = Monday .. 7 = Sunday
    b.append(char(hora.hour()));
    b.append(char(hora.minute()));
    return b;
}

std::optional<TConversoesSistemaPabx::TDataHora> TConversoesSistemaPabx::leDataHora(const QByteArray& payload)
{
    // A payload that is only the letter holds no date.
    if (payload.size() <= 1)
        return std::nullopt;
    // The weekday byte at 4 is not read; the date comes from day, month and 2000 plus the year
    // byte.
    const QDate d(2000 + byteEm(payload, 3), byteEm(payload, 2), byteEm(payload, 1));
    if (!d.isValid())
        return std::nullopt;
    // An FF hour or minute reads 0, and an impossible time becomes 00:00.
    auto campo = [&](int i) { const quint8 v = byteEm(payload, i); return v == 0xFF ? 0 : int(v); };
    QTime t(campo(5), campo(6));
    if (!t.isValid())
        t = QTime(0, 0);
    return TDataHora{d, t};
}
