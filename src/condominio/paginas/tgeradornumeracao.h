#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// "Gerar numeração flexível": the checks and the run of numbers, apart from the
// window. The list is a cabinet's extension list ("<flex>-<physical>" entries in
// ascending physical number); the condominium-32 passes cabinet 0.
class TGeradorNumeracao
{
public:
    struct TAtribuicao
    {
        int numFisico;
        QString numFlexivel;
        bool operator==(const TAtribuicao&) const = default;
    };
    struct TResultado
    {
        QString erro; // empty: go ahead
        QList<TAtribuicao> atribuicoes;
        bool ok() const { return erro.isEmpty(); }
    };

    static const QString msgFisicoVazio;
    static const QString msgFisicoMenor;
    static const QString msgFisicoMaior;
    static const QString msgQuantidadeVazia;
    static const QString msgFlexivelVazio;
    static const QString msgQuantidadeExcede;
    static const QString msgFlexivelZero;

    // The fields as typed. `bastidor` shifts the typed physical number back to the
    // cabinet (176 positions per cabinet). A start inside the list's range that
    // falls on no extension (a gap between boards) starts at the next extension.
    static TResultado gera(const QString& numFisicoInicial, const QString& qtdeParaGerar,
                           const QString& numFlexivelInicial, const QStringList& listaRamais, int bastidor = 0);
};
