/*
 * Converts between editor texts and condominium-32 image bytes. Flexible numbers and extension
 * passwords are packed digits with nibble F as filler, built on empacota and desempacota. The
 * programmer password uses one digit value per byte. Flash time, category and doorman number each
 * have their own small rules.
 */
#include "condominio32/tconversoescondominio32.h"

#include <QRegularExpression>

namespace TConversoesCond32 {

QByteArray empacota(const QString& texto)
{
    QByteArray b;
    // Anything but an ASCII digit becomes nibble F, which desempacota later skips.
    auto nibble = [](QChar c) -> int {
        if (c.isDigit() && c.unicode() < 128)
            return c.digitValue();
        return 0xF;
    };
    // Two characters go into each byte, and an odd last character is dropped, e.g. "123" packs to
    // 0x12 only.
    for (qsizetype i = 0; i + 1 < texto.size(); i += 2)
        b.append(char((nibble(texto.at(i)) << 4) | nibble(texto.at(i + 1))));
    return b;
}

QString desempacota(const QByteArray& bytes)
{
    QString t;
    for (const char c : bytes)
        for (int n : {quint8(c) >> 4, quint8(c) & 0x0F})
            if (n != 0xF)
                t += QString::number(n);
    return t;
}

QString suprimeZerosEsquerda(const QString& numero, bool carregando)
{
    QString r = numero;
    // With a non-zero digit present, leading zeros are removed ("007" becomes "7"). Two or more
    // zeros give "" or "0", and a single "0" or an empty string is returned unchanged.
    if (r.contains(QRegularExpression(QStringLiteral("[^0]"))))
        while (r.startsWith(QLatin1Char('0')))
            r.remove(0, 1);
    else if (r.size() >= 2)
        return carregando ? QString() : QStringLiteral("0");
    return r;
}

QByteArray flexivelParaBytes(const QString& texto)
{
    if (texto.isEmpty())
        return QByteArray(3, char(0xFF));
    // Keeps the last six characters and left-pads them to six, so "123" becomes 00 01 23.
    return empacota(texto.right(6).rightJustified(6, QLatin1Char('0')));
}

QString textoFlexivel(const QByteArray& bytes) { return suprimeZerosEsquerda(desempacota(bytes), true); }

QString textoSenhaRamal(const QByteArray& bytes) { return desempacota(bytes); }

const QStringList& itensCategoria()
{
    static const QStringList itens = {QStringLiteral("2-Normal"), QStringLiteral("3-Porteiro"),
                                      QStringLiteral("4-Hot Line")};
    return itens;
}

int indiceCategoria(quint8 byte)
{
    const int n = byte & 0x0F;
    // Only a low nibble of 2 to 4 has a caption; any other value maps to the first item.
    return (n >= 2 && n <= 4) ? n - 2 : 0;
}

int byteCategoria(const QString& item)
{
    bool ok = false;
    const int n = item.section(QLatin1Char('-'), 0, 0).toInt(&ok);
    // Returns -1 when the part before '-' is not a number or is outside 0..255, e.g. "3-Porteiro"
    // gives 3.
    return ok && n >= 0 && n <= 0xFF ? n : -1;
}

// The whole value: a byte of 10 reads 1000, not a clipped 100.
QString textoFlash(quint8 byte) { return QString::number(byte) + QStringLiteral("00"); }

QString corrigeFlash(const QString& texto)
{
    if (texto.isEmpty())
        return QStringLiteral("100");
    const int v = texto.toInt();
    // Non-numeric text reads as 0 and so is clamped to 100.
    return QString::number(qBound(100, v, 900));
}

QString textoSenhaSistema(const QByteArray& bytes)
{
    QString t;
    for (const char b : bytes)
        t += QString::number(quint8(b));
    return t;
}

QByteArray senhaSistemaParaBytes(const QString& texto)
{
    QByteArray b;
    // Takes the last four characters, left-padded with '0', and turns non-digits into 0, e.g. "12"
    // gives 00 00 01 02.
    for (QChar c : texto.right(4).rightJustified(4, QLatin1Char('0')))
        b.append(char(c.isDigit() ? c.digitValue() : 0));
    return b;
}

int numFisicoPortaria(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        return -1;
    const quint8 alto = quint8(bytes.at(0)), baixo = quint8(bytes.at(1));
    // Low byte FF with high byte 00 or FF means no doorman. Otherwise the value is big-endian,
    // e.g. 00 05 gives 5.
    if (baixo == 0xFF && (alto == 0x00 || alto == 0xFF))
        return -1;
    return (alto << 8) | baixo;
}

} // namespace TConversoesCond32
