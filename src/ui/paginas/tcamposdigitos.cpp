/*
 * Builds small input controls shared by the condominium pages: a digits-only line edit and a
 * flash-time spin box.
 */
#include "ui/paginas/tcamposdigitos.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

QLineEdit* campoDigitos(QWidget* pai, const QString& nome, int digitos)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(digitos);
    // The pattern allows zero digits, so an empty text is accepted too.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

QSpinBox* setasFlash(QWidget* pai, const QString& nome)
{
    auto* ud = new QSpinBox(pai);
    ud->setObjectName(nome);
    ud->setRange(100, 1000);
    ud->setSingleStep(100);
    ud->setValue(100);
    return ud;
}
