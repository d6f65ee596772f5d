#pragma once

#include "modelos/tdefinicaoeditor.h"

// The condominium-32 editor's menu and pages as data.
namespace TDefinicaoCondominio32 {
enum TPaginaPrincipal { pgDebug = 0, pgRamais = 1, pgTroncos = 2, pgSistema = 3 };
enum TSubRamais { spFlexivel = 0, spSenha = 1, spCategoria = 2, spTempFlash = 3, spIndividual = 4 };
enum TSubSistema { spGeral = 0 };
inline constexpr int tagSalvar = 36;
inline constexpr int tagAbrir = 37;
const TDefinicaoEditor& definicao();
} // namespace TDefinicaoCondominio32
