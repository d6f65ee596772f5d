/*
 * Converts between digit text and packed bytes, where each nibble is one decimal digit and 0xF is
 * filler. Also splits the "<flex>-<physical>" extension entries that the monitor and generator
 * use.
 */
#include "condominio/paginas/tdigitoscondominio.h"

namespace TDigitosCondominio {

// Filler nibbles are dropped, so bytes 0x12 0x3F give "123".
QString converteByteCharParaText(const QByteArray& bytes)
{
    QString s;
    for (char c : bytes) {
        const int b = quint8(c);
        for (int nib : {b >> 4, b & 0x0F})
            if (nib != 0x0F)
                s += QString::number(nib);
    }
    return s;
}

// An odd length is padded with F, and any non-digit becomes filler: "123" gives 0x12 0x3F.
QByteArray empacota(const QString& texto)
{
    QString t = texto;
    if (t.size() % 2)
        t += QLatin1Char('F');
    auto nibble = [](QChar c) { return c.isDigit() ? c.digitValue() : 0x0F; };
    QByteArray r;
    for (int i = 0; i < t.size(); i += 2)
        r.append(char((nibble(t.at(i)) << 4) | nibble(t.at(i + 1))));
    return r;
}

QByteArray empacotaNumFlexivel(const QString& texto)
{
    // Empty text gives three filler bytes. Otherwise the text is left-padded to six digits, "42"
    // becoming 0x00 0x00 0x42; longer text is not cut.
    return empacota(texto.isEmpty() ? QStringLiteral("FFFFFF") : texto.rightJustified(6, QLatin1Char('0')));
}

QString semZerosEsquerda(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char('0'))
        ++i;
    return texto.mid(i);
}

// Empty stays empty. A value of all zeros becomes empty while a value is being loaded, and "0"
// otherwise.
QString suprimeZerosEsquerda(const QString& t, bool carregandoValor)
{
    if (t.isEmpty())
        return t;
    const QString r = semZerosEsquerda(t);
    if (!r.isEmpty())
        return r;
    return carregandoValor ? QString() : QStringLiteral("0");
}

// Splits at the last dash: "12-3-7" gives flexible part "12-3" and physical 7. Without a dash the
// flexible part is empty and the whole text is read as the physical number.
QString parteFlexivel(const QString& e)
{
    const qsizetype i = e.lastIndexOf(QLatin1Char('-'));
    return i < 0 ? QString() : e.left(i);
}

int numFisico(const QString& e)
{
    const qsizetype i = e.lastIndexOf(QLatin1Char('-'));
    return (i < 0 ? e : e.mid(i + 1)).toInt();
}

QByteArray bytesDaEntrada(const QString& e) { return parteFlexivel(e).toLatin1(); }

QString entrada(const QByteArray& flexivel, int n)
{
    return QString::fromLatin1(flexivel) + QLatin1Char('-') + QString::number(n);
}

QString flexivelVisivel(const QString& e) { return semZerosEsquerda(converteByteCharParaText(bytesDaEntrada(e))); }

QString tresDigitos(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

} // namespace TDigitosCondominio
