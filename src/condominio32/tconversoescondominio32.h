#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Conversions between the editor's texts and the image bytes; the field
// catalogue builds its codecs from them (a value nobody edited is never
// converted back, see the field layer).
namespace TConversoesCond32 {

// Packed digits: two per byte, 'F' for nibble F; back to text skipping F nibbles.
QByteArray empacota(const QString& texto);
QString desempacota(const QByteArray& bytes);
// Removes leading zeros; "000…" gives "" when carregando, else "0".
QString suprimeZerosEsquerda(const QString& numero, bool carregando);

// Flexible number: right-aligned, zero-filled, empty = FF FF FF.
QByteArray flexivelParaBytes(const QString& texto);
QString textoFlexivel(const QByteArray& bytes);

// Extension password: four packed digits, empty = FF FF.
QString textoSenhaRamal(const QByteArray& bytes);

// Category: "2-Normal", "3-Porteiro", "4-Hot Line".
const QStringList& itensCategoria();
int indiceCategoria(quint8 byte);
// The number before the '-' of a caption, or -1.
int byteCategoria(const QString& item);

// Flash time in hundreds of milliseconds, shown as the byte followed by "00";
// stored from the first digit of the text.
inline constexpr int maxDigitosFlash = 3;
QString textoFlash(quint8 byte);
// What leaving the field does: empty -> 100, clamped to 100..900.
QString corrigeFlash(const QString& texto);

// Programmer password: one digit value per byte, shown joined; stored
// left-padded with '0' to four digits.
QString textoSenhaSistema(const QByteArray& bytes);
QByteArray senhaSistemaParaBytes(const QString& texto);

// Doorman: physical number high byte first; FF FF (or 00 FF) = none.
int numFisicoPortaria(const QByteArray& bytes);

} // namespace TConversoesCond32
