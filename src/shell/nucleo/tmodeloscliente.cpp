/*
 * Trims leading zeros, so "0042" gives "42"; two to six zeros give empty while loading a value,
 * and "0" otherwise.
 */
#include "shell/nucleo/tmodeloscliente.h"

QString suprimeZerosEsquerda(const QString& numFlexivel, bool carregandoValor)
{
    QString r = numFlexivel;
    const bool soZeros = !r.isEmpty() && r.count(QLatin1Char('0')) == r.size();
    if (!soZeros) {
        qsizetype i = 0;
        while (i < r.size() && r.at(i) == QLatin1Char('0'))
            ++i;
        r.remove(0, i);
    }
    if (r.size() >= 2 && r.size() <= 6 && soZeros)
        return carregandoValor ? QString() : QStringLiteral("0");
    return r;
}
