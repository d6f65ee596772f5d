/*
 * Counts the leading '0's first. For example, "007" gives "7", while "000" gives the empty text
 * when loading and "0" otherwise.
 */
#include "imagem/tnumeroflexivel.h"

QString TNumeroFlexivel::suprimeZerosEsquerda(const QString& numFlexivel, bool carregandoValor)
{
    qsizetype zeros = 0;
    while (zeros < numFlexivel.size() && numFlexivel.at(zeros) == QLatin1Char('0'))
        ++zeros;
    if (zeros < numFlexivel.size())
        return numFlexivel.mid(zeros);
    if (numFlexivel.size() >= 2 && numFlexivel.size() <= 6)
        return carregandoValor ? QString() : QStringLiteral("0");
    return numFlexivel;
}
