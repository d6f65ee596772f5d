/*
 * Converts between field texts and stored bytes in several forms: packed decimal nibbles with F as
 * filler, one digit per byte for the programmer password, big-endian 16-bit positions and category
 * bytes split into nibbles. Parsers return nullopt for text they reject. An empty text maps to the
 * stored empty pattern where the field has one.
 */
#include "condominio/tconversoescondominio.h"

#include "condominio/tparametroscondominio.h"

namespace TConversoesCondominio {

namespace {

bool soDigitos(const QString& t)
{
    // Only ASCII 0-9 pass, and an empty text passes.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int nibble(QChar c)
{
    // Any character other than a digit or F gives digitValue -1, which the 0xF mask in
    // compactaDigitos turns into 0xF.
    return c == QLatin1Char('F') || c == QLatin1Char('f') ? 0xF : c.digitValue();
}

} // namespace

QByteArray compactaDigitos(const QString& texto)
{
    QByteArray r;
    // Pairs of characters become one byte, and an odd tail is padded with F: "123" gives 12 3F.
    for (int i = 0; i < texto.size(); i += 2) {
        const int alto = nibble(texto.at(i));
        const int baixo = i + 1 < texto.size() ? nibble(texto.at(i + 1)) : 0xF;
        r.append(char(((alto & 0xF) << 4) | (baixo & 0xF)));
    }
    return r;
}

QString expandeDigitos(const QByteArray& bytes)
{
    QString r;
    for (char c : bytes)
        for (int n : {quint8(c) >> 4, quint8(c) & 0xF})
            if (n != 0xF)
                r += QString::number(n);
    return r;
}

std::optional<QByteArray> numFlexivelParaBytes(const QString& texto)
{
    if (texto.isEmpty())
        return QByteArray(3, char(0xFF));
    if (texto.size() > 6 || !soDigitos(texto))
        return std::nullopt;
    // "42" is padded to "000042", which packs to 00 00 42.
    return compactaDigitos(texto.rightJustified(6, QLatin1Char('0')));
}

QString numFlexivelParaTexto(const QByteArray& bytes)
{
    QString t = expandeDigitos(bytes);
    // Keeps at least one character: "000042" gives "42", "000000" gives "0", and FF FF FF gives
    // "".
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return t;
}

std::optional<QByteArray> senhaRamalParaBytes(const QString& texto)
{
    if (texto.isEmpty())
        return QByteArray(2, char(0xFF));
    // Needs exactly four digits: "1234" packs to 12 34.
    if (texto.size() != 4 || !soDigitos(texto))
        return std::nullopt;
    return compactaDigitos(texto);
}

QString senhaRamalParaTexto(const QByteArray& bytes) { return expandeDigitos(bytes); }

std::optional<QByteArray> senhaProgramadorParaBytes(const QString& texto)
{
    if (texto.isEmpty() || texto.size() > 4 || !soDigitos(texto))
        return std::nullopt;
    QByteArray r;
    // One digit value per byte, not packed: "42" becomes "0042", which gives 00 00 04 02.
    for (QChar c : texto.rightJustified(4, QLatin1Char('0')))
        r.append(char(c.digitValue()));
    return r;
}

QString senhaProgramadorParaTexto(const QByteArray& bytes)
{
    QString r;
    for (char c : bytes) {
        // Any byte above 9 gives "", so four FF bytes read as an empty password.
        if (quint8(c) > 9)
            return {};
        r += QString::number(quint8(c));
    }
    return r;
}

std::optional<QByteArray> permissaoParaBytes(const QString& texto)
{
    if (texto.size() > 6 || !soDigitos(texto))
        return std::nullopt;
    // Filled with F on the right: "12" gives 12 FF FF, and an empty text gives FF FF FF.
    return compactaDigitos(texto.leftJustified(6, QLatin1Char('F')));
}

std::optional<quint8> flashParaByte(int ms)
{
    if (ms < 100 || ms > 1000)
        return std::nullopt;
    // Truncates to hundreds: 350 gives 3, 1000 gives 10.
    return quint8(ms / 100);
}

QString flashParaTexto(quint8 valor)
{
    // The byte times 100 within what the field accepts: 0 reads as 100, FF as 1000.
    return QString::number(qBound(100, int(valor) * 100, 1000));
}

int posicaoGlobal(int bastidor, int fisico) { return bastidor * TGeometriaCondominio::posicoes + fisico; }

QByteArray posicaoGlobalParaBytes(int global)
{
    QByteArray r;
    // Big-endian: 300 gives 01 2C.
    r.append(char((global >> 8) & 0xFF));
    r.append(char(global & 0xFF));
    return r;
}

QByteArray atendenteVazio(int indice)
{
    // Index 0 and the doorman store "none" as 00 00; the other indices store it as FF FF.
    return (indice == 0 || indice == TGeometriaCondominio::indicePortaria) ? QByteArray(2, '\0')
                                                                          : QByteArray(2, char(0xFF));
}

int atendenteParaPosicao(const QByteArray& bytes)
{
    // Only FF FF and 00 FF are "none": 01 FF and 02 FF are positions 511 and 767.
    if (bytes.size() < 2 || (quint8(bytes.at(1)) == 0xFF && (quint8(bytes.at(0)) == 0xFF || bytes.at(0) == 0)))
        return -1;
    // 01 2C gives 300.
    return (quint8(bytes.at(0)) << 8) | quint8(bytes.at(1));
}

// The table goes in the high nibble and the category in the low one, each cut to four bits.
quint8 categoriaParaByte(int tabela, int categoria) { return quint8(((tabela & 0xF) << 4) | (categoria & 0xF)); }

// A low nibble above 5 reads as category 2.
int categoriaDoByte(quint8 b) { return (b & 0xF) > 5 ? 2 : (b & 0xF); }

int tabelaDoByte(quint8 b) { return b >> 4; }

QByteArray bloqTroncoParaBytes(int ordinal, bool habilitado)
{
    QByteArray r(2, char(0xFF));
    // Disabled stays FF FF; enabled puts the ordinal in the first byte and keeps FF in the second.
    if (habilitado)
        r[0] = char(ordinal);
    return r;
}

std::optional<quint8> rotaParaByte(const QString& texto)
{
    // An empty text stores FF; up to two digits are accepted, so values run 0..99.
    if (texto.isEmpty())
        return quint8(0xFF);
    if (texto.size() > 2 || !soDigitos(texto))
        return std::nullopt;
    return quint8(texto.toInt());
}

QString rotaParaTexto(quint8 b) { return b == 0xFF ? QString() : QString::number(b); }

QString vinculoParaTexto(const QByteArray& bytes)
{
    if (bytes.size() < 2 || bytes == QByteArray(2, char(0xFF)))
        return {};
    // The big-endian value padded to at least three digits: 00 05 gives "005".
    return QStringLiteral("%1").arg((quint8(bytes.at(0)) << 8) | quint8(bytes.at(1)), 3, 10, QLatin1Char('0'));
}

QByteArray elementoParaBytes(quint8 mascara)
{
    QByteArray r(1, char(0xFF));
    r.append(char(mascara));
    return r;
}

QByteArray mantemSeInalterado(const QByteArray& armazenado, const QString& exibidoDoArmazenado,
                              const QString& exibidoAgora, const QByteArray& novo)
{
    // Several byte forms can show the same text, for example 1F 23 and 12 3F. Keeping the stored
    // bytes when the shown text is unchanged stops an untouched field from being rewritten.
    return exibidoAgora == exibidoDoArmazenado ? armazenado : novo;
}

} // namespace TConversoesCondominio
