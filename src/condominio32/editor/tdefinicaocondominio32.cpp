/*
 * Holds the condominium-32 editor's layout as constant data: three menus with their items'
 * captions, tags and object names, four page tabs, and the window's class name, title and model
 * label. definicao returns it. tagSalvar and tagAbrir serve both as menu item tags and as the
 * definition's own save and open tags.
 */
#include "condominio32/editor/tdefinicaocondominio32.h"

namespace TDefinicaoCondominio32 {
namespace {

// Tags 0, 2, 3 and 4 equal spFlexivel, spCategoria, spTempFlash and spIndividual; no item carries
// spSenha's value 1.
constexpr TItemMenuEditor itensRamal[] = {
    {"Numeração flexível", 0, "mnuNumeracaoFlexivel"},
    {"Categoria", 2, "mnuCategoria"},
    {"Tempo flash", 3, "mnuTempoFlash"},
    {"Programação individual", 4, "mnuProgramacaoIndividual"},
};
constexpr TItemMenuEditor itensSistema[] = {{"Geral", 5, "mnuGeral"}};
constexpr TItemMenuEditor itensArquivo[] = {
    {"Salvar", tagSalvar, "mnuSalvar"},
    {"Abrir", tagAbrir, "mnuAbrir"},
    {"Comparar com a central", tagCompararComCentral, "mnuCompararComCentral"},
    {"Exportar texto…", tagExportarTexto, "mnuExportarTexto"},
    {"Importar texto…", tagImportarTexto, "mnuImportarTexto"},
};
constexpr TMenuEditor menus[] = {
    {"Ramal", "Configurações de ramais", "mnuRamal", itensRamal},
    {"Sistema", "Configurações de sistema", "mnuSistema", itensSistema},
    {"Arquivo", "Salvar / Abrir uma programação", "mnuArquivo", itensArquivo},
};
constexpr TAbaEditor abas[] = {
    {"tbsDebug", "pgcDebug", "Debug"},
    {"tbsRamais", "PageControlRamais", "Ramais"},
    {"tbsTroncos", "pgcTroncos", "Troncos"},
    {"TbsProgSistema", "pgcSistema", "Sistema"},
};
// One definition object built at static initialisation; definicao hands out a reference to it.
const TDefinicaoEditor def{
    "TTFrmProgramacaoCondominio32",
    "Rozavorovir central de comunicação NORVA TRIVANO - V1.3.2",
    "TRIVANO 32",
    menus,
    abas,
    tagSalvar,
    tagAbrir,
    nullptr,
    false,
    true,
};

} // namespace

const TDefinicaoEditor& definicao() { return def; }

} // namespace TDefinicaoCondominio32
