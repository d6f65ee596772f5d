#pragma once

#include <QChar>

class QLineEdit;
class QWidget;

// Characters the number fields of the PABX pages accept. Typing and pasting
// are both filtered (a validator), and the kind is kept in the field's
// "filtroTeclas" property so that cloned rows get the same filter back.
enum class TFiltroTeclasPabx {
    Digitos,           // "0".."9"                 (edtFlexRamalKeyPress)
    DigitosAsterisco,  // "*" and "0".."9"          (edtHotlineRamalKeyPress)
    DigitosSustenido,  // "#" and "0".."9"          (DBEdtPrefProgTabela6KeyPress)
};

class TFiltrosTeclasPabx
{
public:
    static void aplica(QLineEdit* edit, TFiltroTeclasPabx filtro);
    // Re-applies the filter named by the widget's property (cloned rows).
    static void reaplica(QWidget* w);
    static bool aceita(TFiltroTeclasPabx filtro, QChar c);
};
