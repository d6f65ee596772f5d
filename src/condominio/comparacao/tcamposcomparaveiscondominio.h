#pragma once

#include "comparacao/tcampocomparavel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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
// Every position of a cabinet as extension and as trunk, the system settings
// going to the identified central's cabinets: what a readable text lists.
QList<TCampoComparavel> camposTextoCondominio(int bastidor);

// The field of parameter `nome` ("NumFlexivel", "TabPermissoes"...; "CategoriaTronco"
// for the category byte of a trunk, shown with the trunk captions) of entry
// `indice` (a position, a table entry, a slot; 0 for single settings) in
// cabinet `bastidor`, with the codec its page uses; none for unknown names or
// entries.
std::optional<TCampo> campoCondominio(const char* nome, int indice, int bastidor);
