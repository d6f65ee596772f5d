#pragma once

#include "campos/tcampo.h"

#include <QList>
#include <QString>
#include <QStringList>

class TE2PromPabx;

// The checks of a write of a PABX programming, on the image itself: the
// editor maps a problem to its page and balloon, the command line prints it.
// Keys are the field catalogue's ("NumFlexivel[21]").
namespace TConferenciaPabx {

inline const QString msgFlexivelZero = QStringLiteral("Não é permitido programar número igual a zero!");
inline const QString msgFlexivelRepetido = QStringLiteral("Número flexível já existe!");
inline const QString msgSemDestino = QStringLiteral("Para enviar, programe um número de desvio!");
inline const QString msgSenhaIncompleta = QStringLiteral("Senha deve ter 4 dígitos!");

// Flexible numbers of `ramais` (physical numbers, page order) as stored: a
// number of zeros, or one that another extension has (each of them is named).
QList<TProblemaCampo> flexiveis(const TE2PromPabx& e2, const QList<int>& ramais);
// "Sempre", "Se ocupado" or "Se não atender após 4 toques" without a number.
QList<TProblemaCampo> desvios(const TE2PromPabx& e2, const QList<int>& ramais, const QStringList& endFlexivelRamais);
// Passwords holding one to three digits.
QList<TProblemaCampo> senhas(const TE2PromPabx& e2, const QList<int>& ramais);
// All of them, in the order "Enviar Tudo" checks.
QList<TProblemaCampo> confere(const TE2PromPabx& e2, const QList<int>& ramais, const QStringList& endFlexivelRamais);

} // namespace TConferenciaPabx
