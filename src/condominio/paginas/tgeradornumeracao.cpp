/*
 * Checks the typed fields of the flexible-numbering generator in a fixed order and, when every
 * check passes, pairs consecutive flexible numbers with consecutive entries of a cabinet's
 * extension list. The first failing check returns its message with no assignments. The messages
 * are the shared static strings below, so a caller can compare the error against them.
 */
#include "condominio/paginas/tgeradornumeracao.h"

#include "condominio/paginas/tdigitoscondominio.h"

const QString TGeradorNumeracao::msgFisicoVazio = QStringLiteral("Número físico inicial deve ser informado!");
const QString TGeradorNumeracao::msgFisicoMenor =
    QStringLiteral("Número físico inicial informado menor que o primeiro número físico existente!\r"
                   "Informe um número físico inicial maior.");
const QString TGeradorNumeracao::msgFisicoMaior =
    QStringLiteral("Número físico inicial informado maior que o último número físico existente!\r"
                   "Informe um número físico inicial menor.");
const QString TGeradorNumeracao::msgQuantidadeVazia = QStringLiteral("Quantidade a gerar deve ser informado!");
const QString TGeradorNumeracao::msgFlexivelVazio = QStringLiteral("Número flexível inicial deve ser informado!");
const QString TGeradorNumeracao::msgQuantidadeExcede =
    QStringLiteral("Quantidade de ramais para gerar superior que a quantidade de ramais disponíveis!\r"
                   "Diminua a quantidade a gerar ou o número físico inicial.");
const QString TGeradorNumeracao::msgFlexivelZero = QStringLiteral("Número flexível inicial não pode iniciar com zero!");

TGeradorNumeracao::TResultado TGeradorNumeracao::gera(const QString& fisico, const QString& qtde,
                                                      const QString& flexivel, const QStringList& lista,
                                                      int bastidor)
{
    using namespace TDigitosCondominio;
    TResultado r;
    if (fisico.isEmpty())
        return {msgFisicoVazio, {}};
    // Moves the typed number back into the cabinet: cabinet 1 with 200 typed gives 200 - 176 = 24.
    const int a = fisico.toInt() - posicoesPorBastidor * bastidor;
    // An empty list has no first physical number: every start is "below" it.
    if (lista.isEmpty() || a < numFisico(lista.first()))
        return {msgFisicoMenor, {}};
    // Compares against the last entry, so the list must be in ascending physical order for the
    // range check to hold.
    if (a > numFisico(lista.last()))
        return {msgFisicoMaior, {}};
    if (qtde.isEmpty())
        return {msgQuantidadeVazia, {}};
    if (flexivel.isEmpty())
        return {msgFlexivelVazio, {}};
    // d becomes the index of the first entry at or after the start; with physical numbers 10, 11,
    // 20 and a start of 15, d is 2 and the run begins at 20.
    qsizetype d = 0;
    while (d < lista.size() && numFisico(lista.at(d)) < a)
        ++d;
    const int quantidade = qtde.toInt();
    // The run needs quantidade entries from d onward: with 5 entries, d = 3 and a quantity of 3, 5
    // < 6 fails. A quantity that is not a number reads as 0 and passes, giving an empty run.
    if (lista.size() < quantidade + d)
        return {msgQuantidadeExcede, {}};
    // toLongLong gives 0 for all zeros and for text that is not a number, so both get
    // msgFlexivelZero.
    const qint64 inicio = flexivel.toLongLong();
    if (inicio == 0)
        return {msgFlexivelZero, {}};
    if (lista.size() < quantidade)
        return {msgQuantidadeExcede, {}};
    // Numbers rise by one without padding: a start of "0100" with quantity 3 gives 100, 101, 102.
    for (int k = 0; k < quantidade; ++k)
        r.atribuicoes.append({numFisico(lista.at(d + k)), QString::number(inicio + k)});
    return r;
}
