/*
 * Declares the condominium editor's menus and tabs as constant tables, handed out through
 * definicao(). Each menu item pairs a caption with a tag and an object name. The editor maps the
 * tag to a page, or to a file action through tagSalvar and tagAbrir.
 */
#include "condominio/editor/tdefinicaocondominio.h"

namespace TDefinicaoCondominio {
namespace {

// Tags 0 to 3 follow the TSubRamais order, so the tag is also the sub-page of the extensions tab.
constexpr TItemMenuEditor itensRamal[] = {
    {"Numeração flexível", 0, "mnuNumeracaoFlexivel"},
    {"Senha de usuário", 1, "mnuSenhaUsuario"},
    {"Categoria", 2, "mnuCategoria"},
    {"Programação individual", 3, "mnuProgramacaoIndividual"},
};
constexpr TItemMenuEditor itensTronco[] = {{"Categoria", tagTronco, "mnuCategoriaTronco"}};
// Listed order differs from the tags. The editor subtracts 4 to get the sub-page, so "Geral" (5)
// opens spGeral and permissions (4) open spPermissoes.
constexpr TItemMenuEditor itensSistema[] = {
    {"Geral", 5, "mnuGeral"},
    {"Tabelas de permissões", 4, "mnuTabelasPermissoes"},
    {"Interconexão", 6, "mnuInterconexao"},
};
constexpr TItemMenuEditor itensArquivo[] = {
    {"Salvar", tagSalvar, "mnuSalvar"},
    {"Abrir", tagAbrir, "mnuAbrir"},
    {"Comparar com a central", tagCompararComCentral, "mnuCompararComCentral"},
    {"Exportar texto…", tagExportarTexto, "mnuExportarTexto"},
    {"Importar texto…", tagImportarTexto, "mnuImportarTexto"},
};
constexpr TMenuEditor menus[] = {
    {"Ramal", "Configurações de ramais", "mnuRamal", itensRamal},
    {"Tronco", "Configurações de troncos", "mnuTronco", itensTronco},
    {"Sistema", "Configurações de sistema", "mnuSistema", itensSistema},
    {"Arquivo", "Salvar / Abrir uma programação", "mnuArquivo", itensArquivo},
};
// Same order as TPrincipal: debug 0, extensions 1, trunks 2, system 3.
constexpr TAbaEditor abas[] = {
    {"tbsDebug", "pgcDebug", "Debug"},
    {"tbsRamais", "PageControlRamais", "Ramais"},
    {"tbsTroncos", "pgcTroncos", "Troncos"},
    {"TbsProgSistema", "pgcSistema", "Sistema"},
};
const TDefinicaoEditor def{
    "TTFrmProgramacaoCondominio",
    "Rozavorovir central de comunicação NORVA TRIVANO - V1.3.2",
    "TRIVANO 48/64/144",
    menus,
    abas,
    tagSalvar,
    tagAbrir,
    "mnuTronco",
    false,
    true,
};

} // namespace

const TDefinicaoEditor& definicao() { return def; }

} // namespace TDefinicaoCondominio
