#pragma once

#include <QString>

// Flexible numbers as typed: leading zeros dropped when other digits follow;
// all zeros read as empty while loading a value, "0" otherwise.
QString suprimeZerosEsquerda(const QString& numFlexivel, bool carregandoValor);
