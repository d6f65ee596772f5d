#pragma once

#include <QString>

// Flexible numbers as the user types them and as the images hold them, for
// every model.
class TNumeroFlexivel
{
public:
    // Leading "0"s go when another character follows. A text of two to six
    // zeros is no number: empty while loading a value from an image, "0"
    // otherwise (so the number check can refuse it). "0", the empty text and
    // longer runs of zeros come back unchanged.
    static QString suprimeZerosEsquerda(const QString& numFlexivel, bool carregandoValor);
};
