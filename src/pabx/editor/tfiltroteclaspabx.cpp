/*
 * Applies and checks the digit filters of the PABX number fields. Each kind maps to a regex
 * validator indexed by the enum's value, and the kind is saved as a property so it can be
 * reapplied later.
 */
#include "pabx/editor/tfiltroteclaspabx.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

void TFiltrosTeclasPabx::aplica(QLineEdit* edit, TFiltroTeclasPabx filtro)
{
    if (!edit)
        return;
    // Indexed by the enum in declaration order: Digitos, DigitosAsterisco, DigitosSustenido.
    static const char* padroes[] = {"[0-9]*", "[0-9*]*", "[0-9#]*"};
    edit->setProperty("filtroTeclas", int(filtro));
    // The edit owns the validator.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QLatin1String(padroes[int(filtro)])), edit));
}

void TFiltrosTeclasPabx::reaplica(QWidget* w)
{
    auto* edit = qobject_cast<QLineEdit*>(w);
    const QVariant v = w ? w->property("filtroTeclas") : QVariant();
    // Only line edits that carry the property get their filter back.
    if (edit && v.isValid())
        aplica(edit, TFiltroTeclasPabx(v.toInt()));
}

bool TFiltrosTeclasPabx::aceita(TFiltroTeclasPabx filtro, QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    return (filtro == TFiltroTeclasPabx::DigitosAsterisco && c == QLatin1Char('*'))
           || (filtro == TFiltroTeclasPabx::DigitosSustenido && c == QLatin1Char('#'));
}
