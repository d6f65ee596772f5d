#pragma once

#include "ui/paginas/tpaginacampos.h"

#include <QList>

class QLineEdit;

// "Tabelas de permissões": five tables of eight prefixes (up to six digits),
// each field bound to its entry (tag = 10 x (table - 1) + (entry - 1)).
class TPaginaPermissoesCondominio : public TPaginaCampos
{
    Q_OBJECT
public:
    explicit TPaginaPermissoesCondominio(TContextoPagina& contexto);

    // Binds the fields to the entries of the cabinet the context names now.
    void religa();
    // The field of entry `indice`, or null.
    QLineEdit* entrada(int indice) const;

private:
    QList<QLineEdit*> fEntradas;
};
