#pragma once

#include "modelos/tdefinicaoeditor.h"

// The condominium editor's menu and pages as data.
namespace TDefinicaoCondominio {

enum TPrincipal { pgDebug = 0, pgRamais = 1, pgTroncos = 2, pgSistema = 3 };
enum TSubRamais { spFlexivel = 0, spSenha = 1, spCategoria = 2, spIndividual = 3 };
enum TSubSistema { spPermissoes = 0, spGeral = 1, spInterconexao = 2 };

inline constexpr int tagTronco = 20;
inline constexpr int tagSalvar = 36;
inline constexpr int tagAbrir = 37;

const TDefinicaoEditor& definicao();

} // namespace TDefinicaoCondominio
