#pragma once

#include <QString>

class QLineEdit;
class QSpinBox;
class QWidget;

// Controls the condominium editors build alike.

// A line edit that takes only the digits 0-9, at most `digitos` of them.
QLineEdit* campoDigitos(QWidget* pai, const QString& nome, int digitos);
// The up-down beside a flash field: 100 to 1000 in steps of 100.
QSpinBox* setasFlash(QWidget* pai, const QString& nome);
