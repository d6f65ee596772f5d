#pragma once

#include <QByteArray>
#include <QString>

// Digit encodings of the condominium images and of the cabinet lists, whose
// entries carry a flexible number as its three packed bytes, one character per
// byte, a '-' and the physical number.
namespace TDigitosCondominio {

// Packed digits to text: every nibble that is not 0xF, in order.
QString converteByteCharParaText(const QByteArray& bytes);
// Text to packed digits, two characters a byte ('F' for nibble 0xF). An odd
// length gets an 'F' at the end.
QByteArray empacota(const QString& texto);
// A flexible number as stored: left-padded with '0' to six digits, "FFFFFF" when empty.
QByteArray empacotaNumFlexivel(const QString& texto);
// Leading zeros removed, "" for no digit at all.
QString semZerosEsquerda(const QString& texto);
// A number as a field shows it: leading zeros removed; all zeros give "" when
// loading from the image and "0" when the user typed them (so the zero check sees it).
QString suprimeZerosEsquerda(const QString& numFlexivel, bool carregandoValor);

// Cabinet list entries ("<flex>-<physical>" or "-<physical>").
QString parteFlexivel(const QString& entrada);
int numFisico(const QString& entrada);
QByteArray bytesDaEntrada(const QString& entrada); // the flexible part as bytes
QString entrada(const QByteArray& flexivel, int numFisico);
// The flexible number of an entry as shown: decoded, leading zeros removed.
QString flexivelVisivel(const QString& entrada);

inline constexpr int posicoesPorBastidor = 176;
inline int posicaoGlobal(int bastidor, int numFisico) { return bastidor * posicoesPorBastidor + numFisico; }
QString tresDigitos(int n);

} // namespace TDigitosCondominio
