#pragma once

#include "comparacao/tcampocomparavel.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the condominium editor's pages edit in one cabinet's image.
struct TCabineCondominio
{
    int bastidor = 0;
    QStringList ramais;        // the cabinet's extension list ("flexível-físico" or "físico")
    QStringList troncos;       // its trunk list
    QList<int> outrosBastidores; // further cabinets present (system settings go to 0 and these)
};

QList<TCampoComparavel> camposComparaveisCondominio(const TCabineCondominio& cabine);
// The same for a cabinet of the identified central.
QList<TCampoComparavel> camposComparaveisCondominioAtual(int bastidor);
