#pragma once

#include "comparacao/tcampocomparavel.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

// How the editor names its extensions: the rows of its pages read
// "Ramal <flexible number>", and a diverted call names its destination by it.
struct TNumeracaoCamposPabx
{
    // The editor's list of "flexible-physical" entries (EndFlexivelRamais).
    std::function<QStringList()> flexiveis;
    // The caption number of an extension (physical number when empty).
    std::function<QString(int ramal)> numeroRamal;
};

// The fields the PABX editor's pages edit, one per extension, trunk or system
// setting, with the page that edits them and their value as that page shows it.
// Rows are captioned as the pages caption them.
QList<TCampoComparavel> camposComparaveisPabx(const TNumeracaoCamposPabx& numeracao = {});

// Every field of the image, whether compared or not (the network settings, the
// fields no page edits): what a page's commit may touch.
QList<TCampo> camposImagemPabx(const TNumeracaoCamposPabx& numeracao = {});

// The field of parameter `nome` of port `porta` (physical extension or trunk
// number; -1 for a system setting), with the codec its page binds to.
std::optional<TCampo> campoPabx(const char* nome, int porta, const TNumeracaoCamposPabx& numeracao = {});

// Options of the diversion list, in the order the list offers them.
const QStringList& opcoesDesvioPabx();
