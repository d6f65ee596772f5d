#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Conversions between the editor's controls and the image bytes. Each "grava"
// takes the bytes the field was shown from: a control still showing what those
// bytes show gives them back unchanged, so a plain read followed by a write
// never alters a value nobody touched (a flash byte of 10 or FF, a night-mode FF).
namespace TConversoesCond32 {

// Packed digits: two per byte, 'F' for nibble F; back to text skipping F nibbles.
QByteArray empacota(const QString& texto);
QString desempacota(const QByteArray& bytes);
// Removes leading zeros; "000…" gives "" when carregando, else "0".
QString suprimeZerosEsquerda(const QString& numero, bool carregando);

// Flexible number: right-aligned, zero-filled, empty = FF FF FF.
QByteArray flexivelParaBytes(const QString& texto);
QString textoFlexivel(const QByteArray& bytes);
QByteArray gravaFlexivel(const QByteArray& original, const QString& texto);

// Extension password: four packed digits, empty = FF FF; 1..3 digits store nothing.
QString textoSenhaRamal(const QByteArray& bytes);
QByteArray gravaSenhaRamal(const QByteArray& original, const QString& texto);

// Category: "2-Normal", "3-Porteiro", "4-Hot Line".
const QStringList& itensCategoria();
int indiceCategoria(quint8 byte);
QByteArray gravaCategoria(const QByteArray& original, const QString& itemEscolhido);

// Flash time in hundreds of milliseconds, shown as the byte followed by "00".
inline constexpr int maxDigitosFlash = 3;
QString textoFlash(quint8 byte);
// What leaving the field does: empty -> 100, clamped to 100..900.
QString corrigeFlash(const QString& texto);
QByteArray gravaFlash(const QByteArray& original, const QString& texto);

// Programmer password: one digit value per byte, shown joined.
QString textoSenhaSistema(const QByteArray& bytes);
QByteArray gravaSenhaSistema(const QByteArray& original, const QString& texto);

// Night mode: 01 on, 00 off.
QByteArray gravaNoturno(const QByteArray& original, bool ativado);

// Doorman: physical number high byte first; FF FF (or 00 FF) = none.
int numFisicoPortaria(const QByteArray& bytes);

} // namespace TConversoesCond32
