#pragma once

#include "campos/tcampo.h"
#include "condominio/te2promcondominio.h"

#include <QList>
#include <QString>

class TArmazemBastidores;

// The checks a write of one cabinet must pass, on its image and the registry
// of every cabinet (flexible numbers and attendants span cabinets). Problems
// name their field ("NumFlexivel[b1:5]") with the editor's messages.
namespace TConferenciaCondominio {

inline const QString msgFlexivelRepetido = QStringLiteral("Número flexível já existe!");
inline const QString msgFlexivelRepetidoBastidores =
    QStringLiteral("Número flexível já existe!\rNesse bastidor ou em outro.");
inline const QString msgFlexivelZero = QStringLiteral("Não é permitido programar número igual a zero!");
inline const QString msgSenhaIncompleta = QStringLiteral("Senha deve ter 4 dígitos!");
inline const QString msgSenhaBranco = QStringLiteral("Não é possível enviar programação com senha em branco!");
inline const QString msgSenhaSistemaIncompleta =
    QStringLiteral("Senha do sistema incompleta, essa senha tem que ser de 4 dígitos!");
// An attendant (0..7) or the doorman (8) naming no extension of the central.
QString msgAtendenteNaoExiste(int n);

struct TCabine
{
    int bastidor = 0;
    int qtdeBastidores = 0; // further cabinets (0: the main one alone)
    QList<int> posicoes;    // the cabinet's positions, in page order
};

// Flexible numbers of the cabinet's positions, in page order: a number of
// zeros, or one that another position of this cabinet or another cabinet of
// the registry has (every position holding it is named).
QList<TProblemaCampo> flexiveis(const TE2PromCondominio& e2prom, const TCabine& cabine, const TArmazemBastidores& armazem);
// Extension passwords holding fewer than four digits.
QList<TProblemaCampo> senhas(const TE2PromCondominio& e2prom, const TCabine& cabine);
// Attendants and the doorman naming a position that no cabinet numbers.
QList<TProblemaCampo> atendentes(const TE2PromCondominio& e2prom, const TCabine& cabine, const TArmazemBastidores& armazem);
// The programmer password: blank or incomplete.
QList<TProblemaCampo> senhaSistema(const TE2PromCondominio& e2prom, const TCabine& cabine);
// All of them, in the order "Enviar Tudo" checks.
QList<TProblemaCampo> confere(const TE2PromCondominio& e2prom, const TCabine& cabine, const TArmazemBastidores& armazem);

// What a file alone tells, off line: every position of cabinet `bastidor`
// is taken as present and no other cabinet is known, so attendants are not
// checked.
QList<TProblemaCampo> confereArquivo(const QByteArray& imagem, int bastidor);

// The cabinet's positions as the registry numbers them (entries "flexível-físico").
QList<int> posicoesDoRegistro(const TArmazemBastidores& armazem, int bastidor);

} // namespace TConferenciaCondominio
