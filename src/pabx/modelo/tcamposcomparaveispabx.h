#pragma once

#include "comparacao/tcampocomparavel.h"

#include <QList>

// The fields the PABX editor's pages edit, one per extension, trunk or system
// setting, with the page that edits them and their value as that page shows it.
QList<TCampoComparavel> camposComparaveisPabx();
