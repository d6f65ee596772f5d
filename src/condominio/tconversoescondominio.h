#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Conversions between what the condominium editor's controls show and the
// image bytes of each parameter. Pure functions: the pages and the tests use
// the same ones.
namespace TConversoesCondominio {

// Packed digits: two per byte, first in the high nibble; nibble F = no digit.
// Text to bytes two characters at a time ('F' = nibble F); bytes to text
// skipping F nibbles.
QByteArray compactaDigitos(const QString& texto);
QString expandeDigitos(const QByteArray& bytes);

// Flexible number: up to six digits right-aligned and zero-filled (101 -> 00 01 01);
// empty -> FF FF FF. Shown without leading zeros. Nothing for a text that is
// not 0..6 digits.
std::optional<QByteArray> numFlexivelParaBytes(const QString& texto);
QString numFlexivelParaTexto(const QByteArray& bytes);

// Extension password: exactly four digits packed in two bytes; empty -> FF FF;
// 1..3 digits are not stored (nothing).
std::optional<QByteArray> senhaRamalParaBytes(const QString& texto);
QString senhaRamalParaTexto(const QByteArray& bytes);

// Programmer password: four bytes holding digit values; a shorter entry is
// left-padded with '0'. Nothing for an empty or non-digit text.
std::optional<QByteArray> senhaProgramadorParaBytes(const QString& texto);
QString senhaProgramadorParaTexto(const QByteArray& bytes);

// Permission entry: up to six digits left-aligned, 'F' to the end (9 -> 9F FF FF).
std::optional<QByteArray> permissaoParaBytes(const QString& texto);
inline QString permissaoParaTexto(const QByteArray& bytes) { return expandeDigitos(bytes); }

// Flash time in units of 100 ms; the field accepts 100..1000 ms. Shown as the
// byte's value followed by "00", brought within 100..1000 (0 shows 100, FF 1000).
std::optional<quint8> flashParaByte(int ms);
QString flashParaTexto(quint8 valor);

// Global position: cabinet x 176 + physical number, two bytes high first.
int posicaoGlobal(int bastidor, int fisico);
QByteArray posicaoGlobalParaBytes(int global);
// Attendant (index 0..7) or doorman (12) with no extension: FF FF for
// attendants 1..7, 00 00 for attendant 0 and the doorman.
QByteArray atendenteVazio(int indice);
// The global position stored, or -1 for no extension (FF FF, 00 FF).
int atendenteParaPosicao(const QByteArray& bytes);

// Extension category: high nibble permission table 1..5, low nibble category 0..5.
quint8 categoriaParaByte(int tabela, int categoria);
// Category shown (a low nibble above 5 shows as 2) and table (high nibble).
int categoriaDoByte(quint8 b);
int tabelaDoByte(quint8 b);
inline constexpr quint8 troncoNormal = 0xFF;
inline constexpr quint8 troncoEmComunicacao = 0xF5;

// Trunk enable: the trunk's ordinal (from 1) then FF when enabled; FF FF when not.
QByteArray bloqTroncoParaBytes(int ordinal, bool habilitado);

// Route number 0..99 or FF for an empty field.
std::optional<quint8> rotaParaByte(const QString& texto);
QString rotaParaTexto(quint8 b);
// Link slot: the global position of the trunk, "%03d", FF FF for none.
QString vinculoParaTexto(const QByteArray& bytes);
// Route element link: FF then the mask of the route-table entries (bit k = position k+1).
QByteArray elementoParaBytes(quint8 mascara);

// Write-back that leaves untouched fields alone: when the control still shows
// what the stored bytes show, the stored bytes stay (an FF flash byte shown as
// 1000, an empty attendant stored as FF FF or 00 00, a panic byte FF shown as
// disabled); otherwise the new bytes go in.
QByteArray mantemSeInalterado(const QByteArray& armazenado, const QString& exibidoDoArmazenado,
                              const QString& exibidoAgora, const QByteArray& novo);

} // namespace TConversoesCondominio
