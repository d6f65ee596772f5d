#pragma once

#include "comparacao/tcampocomparavel.h"

#include <QList>
#include <optional>

// The fields of the condominium-32 editor's pages, one codec per kind of
// value: flexible number, password, category and flash time of each
// position, and the general page's settings. The pages bind to them, the
// comparison lists them, the checks name them by key.
//
// The field of parameter `nome` ("NumFlexivel", "SenhaRozavorovir"...) of
// position `p` (ignored for system parameters); none for unknown names.
std::optional<TCampo> campoCondominio32(const char* nome, int p);
// Every field of the positions `posicoes` (physical numbers) and of the system.
QList<TCampo> camposCondominio32(const QList<int>& posicoes);
// The fields the central receives, as the comparison lists them.
QList<TCampoComparavel> camposComparaveisCondominio32(const QList<int>& posicoes);
// The same for the connected central's positions (the 32 off-line positions
// when none is known).
QList<TCampoComparavel> camposComparaveisCondominio32Atual();
// Positions of the connected central (0..31 off line).
QList<int> posicoesCondominio32Atual();
