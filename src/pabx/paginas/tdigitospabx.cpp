/*
 * Encodes telephone numbers into fixed-width byte fields and decodes them back. digitosParaBytes
 * calls valido first, so text that cannot be stored gives an empty array and callers skip the
 * write.
 */
#include "pabx/paginas/tdigitospabx.h"

namespace {
constexpr char asterisco = char(0x2A);
constexpr char sustenido = char(0x23);
} // namespace

bool TDigitosPabx::valido(const QString& texto, int largura)
{
    // An empty text with a positive width is valid; it encodes as a field of FF only, which clears
    // the number.
    if (largura <= 0 || texto.size() > largura)
        return false;
    for (QChar c : texto)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('*') && c != QLatin1Char('#'))
            return false;
    return true;
}

QByteArray TDigitosPabx::digitosParaBytes(const QString& texto, int largura)
{
    if (!valido(texto, largura))
        return {};
    QByteArray b;
    b.reserve(largura);
    for (QChar c : texto) {
        if (c == QLatin1Char('*'))
            b.append(asterisco);
        else if (c == QLatin1Char('#'))
            b.append(sustenido);
        else
            b.append(char(c.unicode() - '0'));
    }
    // Padding to the width: "12" in 4 bytes becomes 01 02 FF FF.
    b.append(largura - b.size(), vazio);
    return b;
}

QString TDigitosPabx::bytesParaNumero(const QByteArray& dados)
{
    QString s;
    for (char c : dados) {
        // An FF byte is skipped wherever it sits, not only at the end.
        if (c == vazio)
            continue;
        if (c == asterisco)
            s += QLatin1Char('*');
        else if (c == sustenido)
            s += QLatin1Char('#');
        else
            s += QString::number(quint8(c));
    }
    return s;
}
