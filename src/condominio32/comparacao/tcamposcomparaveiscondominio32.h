#pragma once

#include "comparacao/tcampocomparavel.h"

#include <QList>

// The fields the condominium-32 editor's pages edit: flexible number, category
// and flash time of each position in `posicoes` (physical numbers), and the
// general page's settings.
QList<TCampoComparavel> camposComparaveisCondominio32(const QList<int>& posicoes);
// The same for the connected central's positions (the 32 off-line positions
// when none is known).
QList<TCampoComparavel> camposComparaveisCondominio32Atual();
