/*
 * Naming, captioning and placement rules for cloned boxes, kept as plain string and integer
 * arithmetic. The name and caption helpers each take the current text and return the renumbered
 * one. TPosicionadorCopias is built once per list to size the grid, then proxima() is called once
 * per copy, in list order, to hand out successive corners.
 */
#include "ui/clonagem/tregrasclonagem.h"

std::optional<int> TRegrasClonagem::numeroDaEntrada(const QString& entrada)
{
    // Only the text after the last "-" is parsed, so "34-12" gives 12. An entry such as "12-"
    // leaves an empty part, toInt fails and nothing is returned; negative numbers are refused too.
    const qsizetype traco = entrada.lastIndexOf(QLatin1Char('-'));
    const QString parte = (traco < 0 ? entrada : entrada.mid(traco + 1)).trimmed();
    bool ok = false;
    const int n = parte.toInt(&ok, 10);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

QString TRegrasClonagem::nomeUmDigito(const QString& nomeAtual, int indice, int numero)
{
    QString nome = nomeAtual;
    // Example: "chkRamal0", indice 1, numero 3: the trailing digit is dropped, giving "chkRamal3".
    if (indice > 0)
        nome.chop(1);
    return nome + QString::number(numero);
}

QString TRegrasClonagem::legendaUmDigito(const QString& legendaAtual, int indice, int numero)
{
    QString legenda = legendaAtual;
    // Two characters go, the space and digit entry 0 appended: "Ramal 0", indice 1, numero 3 gives
    // "Ramal 3".
    if (indice > 0)
        legenda.chop(2);
    return legenda + QLatin1Char(' ') + QString::number(numero);
}

QString TRegrasClonagem::tresDigitos(int numero)
{
    // The width is a minimum: 5 gives "005", while 1234 keeps all four digits.
    return QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
}

QString TRegrasClonagem::nomeTresDigitos(const QString& nomeModelo, bool painel, int numero)
{
    QString nome = nomeModelo;
    if (painel)
        nome.chop(3);
    return nome + tresDigitos(numero);
}

QString TRegrasClonagem::legendaTresDigitos(const QString& legendaAtual, int numero, int bastidor)
{
    QString legenda = legendaAtual;
    legenda.chop(3);
    // Example: "Ramal 000", numero 5, bastidor 1: 5 + 176 = 181, giving "Ramal 181".
    return legenda + tresDigitos(numero + posicoesPorBastidor * bastidor);
}

TPosicionadorCopias::TPosicionadorCopias(int modeloTop, int modeloLeft, int modeloLargura,
                                         int modeloAltura, int containerLargura,
                                         int containerAltura, int qtdeEntradas)
    : fModeloTop(modeloTop), fModeloLargura(modeloLargura), fModeloAltura(modeloAltura),
      fCompTop(modeloTop), fCompLeft(modeloLeft)
{
    // Example: container 400 high, box 60 high: (400 - 4) / (4 + 60) = 6 boxes per column, by
    // integer division.
    fQtdeCompVert = (containerAltura - espacamentoPadrao) / (espacamentoPadrao + modeloAltura);
    fQtdeCompHoriz = (containerLargura - espacamentoPadrao) / (espacamentoPadrao + modeloLargura);
    // A container narrower than one box would make the growth below endless.
    if (fQtdeCompHoriz < 1)
        fQtdeCompHoriz = 1;
    if (fQtdeCompVert < 1)
        fQtdeCompVert = 1;
    // The first slot is the template's, so the grid grows until it exceeds the entry count.
    // Example: 3 x 6 = 18 slots and 18 entries: 18 >= 18, so columns become 7 long (21 slots).
    while (qtdeEntradas >= fQtdeCompHoriz * fQtdeCompVert)
        ++fQtdeCompVert;
}

void TPosicionadorCopias::proxima(int& top, int& left)
{
    // fCountVert starts at 1 because the template fills the first slot. Example with 3 per column:
    // two calls place boxes lower down, the third starts a new column at the template's top.
    if (fCountVert < fQtdeCompVert) {
        top = fCompTop + fModeloAltura + fEspacamento_V;
    } else {
        fCompTop = fModeloTop;
        // A new column moves right by one box width plus the horizontal spacing.
        fCompLeft += fModeloLargura + fEspacamento_H;
        fCountVert = 0;
        ++fCountHoriz;
        top = fModeloTop;
    }
    left = fCompLeft;
    fCompTop = top;
    ++fCountVert;
}
