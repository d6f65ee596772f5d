#pragma once

#include "campos/tcampo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The checks of a write of a condominium-32 programming, on the image itself
// (the editor and the comparison run them; problems name their field).
namespace TConferenciaCondominio32 {

inline const QString msgFlexivelRepetido = QStringLiteral("Número flexível já existe!");
inline const QString msgFlexivelZero = QStringLiteral("Não é permitido programar número igual a zero!");
inline const QString msgSenhaIncompleta = QStringLiteral("Senha deve ter 4 dígitos!");

// Flexible numbers of `posicoes`, in order: a number of zeros, or the same
// number as an earlier position.
QList<TProblemaCampo> flexiveis(const QByteArray& imagem, const QList<int>& posicoes);
// Position p's number against every other position (the individual page).
std::optional<TProblemaCampo> flexivelDaPosicao(const QByteArray& imagem, const QList<int>& posicoes, int p);
// Extension passwords of fewer than four digits.
QList<TProblemaCampo> senhas(const QByteArray& imagem, const QList<int>& posicoes);
// All of them, flexible numbers first.
QList<TProblemaCampo> confere(const QByteArray& imagem, const QList<int>& posicoes);

} // namespace TConferenciaCondominio32
