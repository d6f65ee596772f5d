/*
 * Holds the static page and menu tables of the PABX editor and the lookups over them. Each page
 * entry pairs a main page and sub index with a name, a caption and a menu tag. paginaDaTag maps a
 * menu tag back to main and sub by arithmetic, then searches the page table. definicaoEditor
 * bundles the menus, the three main tabs and the save and open tags into one descriptor that is
 * built on first use.
 */
#include "pabx/paginas/ttabelapaginaspabx.h"

#include <array>

namespace {

// Tag of a page that no menu item opens.
constexpr int semMenu = -1;

// The 51 entries are 22 extension, 13 trunk and 16 system pages, matching qtdeSubPaginas. pagina
// searches the whole array, so the order of entries does not matter to it. Tags are not always sub
// indices: trunk sub 11 carries tag 60.
constexpr std::array<TPaginaEditorPabx, 51> tabela = {{
    {0, 0, "tbsFlexivel", "Configuração da numeração flexível", 0},
    {0, 1, "tbsSenha", "Configuração de senha", 1},
    {0, 2, "tbsChefeSec", "Configuração de chefe/secretária", 2},
    {0, 3, "tbsCategoria", "Configuração de categoria", 3},
    {0, 4, "tbsSigaMe", "Configuração de desvio", 4},
    {0, 5, "tbsFlash", "Configuração de tempo de flash", 5},
    {0, 6, "tbsDespertador", "Configuração de despertador", 6},
    {0, 7, "tbsTipo", "Tipo de ramal", semMenu},
    {0, 8, "tbsGrupo", "Configuração de grupo", 8},
    {0, 9, "tbsHotline", "Configuração de hotline", 9},
    {0, 10, "tbsAgendaParticular", "Agenda Particular", 10},
    {0, 11, "tbsCadeadoEletronico", "Cadeado eletrônico", 11},
    {0, 12, "tbsVoiceMail", "Voice mail", 12},
    {0, 13, "tbsIntercalacao", "Intercalação", 13},
    {0, 14, "tbsRotaExecutiva", "Rota executiva", 14},
    {0, 15, "tbsNaoPerturbe", "Não perturbe", 15},
    {0, 16, "tbsCapturaChamada", "Captura de chamada", 16},
    {0, 17, "tbsDifusaoMsg", "Difusão de mensagens", 17},
    {0, 18, "tbsAcessoChefe", "Acesso ao chefe", semMenu},
    {0, 19, "tbsConferencia", "Conferência", semMenu},
    {0, 20, "tbsRotaEspecial", "Rota especial", 20},
    {0, 21, "tbsRamalIndividual", "Configurações do ramal", 21},
    {1, 0, "tbsCapacidade", "Configuração de capacidade", 26},
    {1, 1, "tbsDecadico", "Configuração de discagem externa", 27},
    {1, 2, "tbsConfigMoneySave", "Configuração de money save", 28},
    {1, 3, "tbsIdentificacaoDeChamadas", "Identificação de chamadas", semMenu},
    {1, 4, "tbsRotasInteligentes", "Configuração de rotas inteligentes", 30},
    {1, 5, "tbsAtendimentoAutomatico", "Atendimento automático", 31},
    {1, 6, "tbsChamadaCobrar", "Bloqueio de chamadas a cobrar", 32},
    {1, 7, "tbsRotaEspecialTronco", "Rota especial", semMenu},
    {1, 8, "tbsRotaExecutivaTronco", "Rota executiva", 34},
    {1, 9, "tbsAtvMoneySave", "Ativar money save", semMenu},
    {1, 10, "tbsTroncoIndividual", "Configurações de tronco", 36},
    {1, 11, "tbsNumTempoLoopChamadaCobrar", "Tempo de loop para bloqueio a cobrar", 60},
    {1, 12, "tbsTempoEsperaLoopChamadaCobrar", "Tempo de espera loop para bloqueio a cobrar", 61},
    {2, 0, "tbsLogo", "", semMenu},
    {2, 1, "tbsAgendaColetiva", "Agenda coletiva", 37},
    {2, 2, "tbsResets", "Configurações de rede e Resets", 38},
    {2, 3, "tbsDataHora", "Data e hora", 39},
    {2, 4, "tbsEncAutoChamadasExternas", "Encaminhamento automático de chamadas", 40},
    {2, 5, "tbsConfigGerais", "Configurações gerais", 41},
    {2, 6, "tbsConfigTransbGeral", "Transbordo", 42},
    {2, 7, "tbsConfigTransbPorteiro", "Transbordo do porteiro", semMenu},
    {2, 8, "tbsGrupos", "Grupos", 44},
    {2, 9, "tbsRamalVirtual", "Ramal virtual", semMenu},
    {2, 10, "tbsEmergenciaEspeciais", "Emergência e especiais", semMenu},
    {2, 11, "tbsCallBack", "Call back", 47},
    {2, 12, "tbsCallBlock", "Call block", 48},
    {2, 13, "tbsCallOpen", "Call open", 49},
    {2, 14, "tbsPrefixosProgramaveis", "Tabelas de números de prefixos programáveis", 50},
    {2, 15, "tbsTerminal", "Terminal para teste", semMenu},
}};

// A tag of sep, with a null caption and name, marks a separator between menu items.
constexpr int sep = -1;

// Extension tags equal the page's sub index, so paginaDaTag maps each one straight back. For
// example, 21 leads to "tbsRamalIndividual".
constexpr std::array<TItemMenuPabx, 20> itensRamal = {{
    {"RAMAL INDIVIDUAL", 21, "mnuRamalIndividual"},
    {"Número flexível", 0, "mnuNumFlexivel"},
    {"Senha", 1, "mnuSenha"},
    {"Chefe/secretária", 2, "mnuChefeSec"},
    {"Categoria", 3, "mnuCategoria"},
    {"Desvio", 4, "mnuDesvio"},
    {"Tempo de flash", 5, "mnuFlash"},
    {"Despertador", 6, "mnuDespertador"},
    {"Grupo", 8, "mnuGrupo"},
    {"Hotline", 9, "mnuHotline"},
    {"Agenda particular", 10, "mnuAgendaParticular"},
    {nullptr, sep, nullptr},
    {"Ativar cadeado eletrônico", 11, "mnuCadeadoEletronico"},
    {"Ativar voice mail", 12, "mnuVoiceMail"},
    {"Ativar intercalação", 13, "mnuIntercalacao"},
    {"Ativar rota especial", 20, "mnuRotaEspecial"},
    {"Ativar rota executiva", 14, "mnuRotaExecutiva"},
    {"Ativar não perturbe", 15, "mnuNaoPerturbe"},
    {"Ativar captura de chamada", 16, "mnuCapturaChamada"},
    {"Ativar difusão de mensagens", 17, "mnuDifusaoMsg"},
}};

// Trunk tags 26..36 map to sub tag - 26, and 60 and 61 map to subs 11 and 12. The last entry's tag
// -2 falls in no range, so paginaDaTag returns nullopt for it.
constexpr std::array<TItemMenuPabx, 12> itensTronco = {{
    {"TRONCO INDIVIDUAL", 36, "mnuTroncoIndividual"},
    {"Capacidade", 26, "mnuCapacidade"},
    {"Discagem externa", 27, "mnuDiscagemExterna"},
    {"Money save", 28, "mnuMoneySave"},
    {"Rotas inteligentes", 30, "mnuRotasInteligentes"},
    {nullptr, sep, nullptr},
    {"Ativar atendimento\nautomático", 31, "mnuAtendimentoAutomatico"},
    {"Bloquear chamadas a cobrar", 32, "mnuChamadaCobrar"},
    {"Ativar rota executiva", 34, "mnuRotaExecutivaTronco"},
    {"Tempo loop chamada a cobrar", 60, "mnuTempoLoop"},
    {"Tempo espera loop chamada a cobrar", 61, "mnuTempoEsperaLoop"},
    {"", -2, "mnuTroncoVazio"},
}};

// System tags map to sub tag - 36: 41 gives sub 5, "tbsConfigGerais".
constexpr std::array<TItemMenuPabx, 11> itensSistema = {{
    {"Configurações gerais", 41, "mnuConfigGerais"},
    {"Agenda coletiva", 37, "mnuAgendaColetiva"},
    {"Encaminhamento automático de chamadas", 40, "mnuEncAutoChamadas"},
    {"Grupos", 44, "mnuGrupos"},
    {"Transbordo", 42, "mnuTransbordo"},
    {"Tabelas de prefixos programáveis", 50, "mnuPrefixos"},
    {"Call back", 47, "mnuCallBack"},
    {"Call block", 48, "mnuCallBlock"},
    {"Call open", 49, "mnuCallOpen"},
    {"Data e hora", 39, "mnuDataHora"},
    {"Configurações de rede e Resets", 38, "mnuRede"},
}};

// Tags 51 and 52 lie outside every range paginaDaTag maps, so these items open no page.
constexpr std::array<TItemMenuPabx, 5> itensArquivo = {{
    {"Salvar", TTabelaPaginasPabx::tagSalvar, "mnuSalvar"},
    {"Abrir", TTabelaPaginasPabx::tagAbrir, "mnuAbrir"},
    {"Comparar com a central", tagCompararComCentral, "mnuCompararComCentral"},
    {"Exportar texto…", tagExportarTexto, "mnuExportarTexto"},
    {"Importar texto…", tagImportarTexto, "mnuImportarTexto"},
}};

// The order of this array is the order in which menus() and the editor descriptor list the menus.
constexpr std::array<TMenuPabx, 4> menusPabx = {{
    {"Ramal", "Configurações de ramal", "mnuRamal", itensRamal},
    {"Tronco", "Configurações de tronco", "mnuTronco", itensTronco},
    {"Sistema", "Configurações de sistema", "mnuSistema", itensSistema},
    {"Arquivo", "Salvar / Abrir uma programação", "mnuArquivo", itensArquivo},
}};

} // namespace

// The span views static storage and stays valid for the whole run.
std::span<const TPaginaEditorPabx> TTabelaPaginasPabx::paginas() { return tabela; }

// Returns a pointer into the static table, or nullptr when no entry has both indices.
const TPaginaEditorPabx* TTabelaPaginasPabx::pagina(int principal, int sub)
{
    for (const TPaginaEditorPabx& p : tabela)
        if (p.principal == principal && p.sub == sub)
            return &p;
    return nullptr;
}

std::optional<TPaginaEditorPabx> TTabelaPaginasPabx::paginaDaTag(int tag)
{
    int principal = -1, sub = -1;
    // The mapping uses the tag alone and ignores the tag field stored in the table. Tag 7
    // therefore yields "tbsTipo" even though no menu item opens it, while tags 22..25 reach
    // extension subs with no entry and give nullopt.
    if (tag >= 0 && tag <= 25) {
        principal = 0;
        sub = tag;
    } else if (tag >= 26 && tag <= 36) {
        principal = 1;
        sub = tag - 26;
    } else if (tag == 60 || tag == 61) {
        principal = 1;
        // Tag 60 gives sub 11 and tag 61 gives sub 12, the two trunk loop-time pages.
        sub = tag - 49;
    } else if (tag >= 37 && tag <= 50) {
        principal = 2;
        sub = tag - 36;
    }
    // Any tag outside the ranges, whether negative, 51, 52 or above 61, leaves principal at -1, so
    // the lookup finds nothing.
    if (const TPaginaEditorPabx* p = pagina(principal, sub))
        return *p;
    return std::nullopt;
}

std::span<const TMenuPabx> TTabelaPaginasPabx::menus() { return menusPabx; }

namespace {
// The three main tabs in principal order 0, 1, 2: tab name, page control and caption.
constexpr TAbaEditor abasPabx[] = {
    {"tbsRamais", "PageControlRamais", "Ramais"},
    {"tbsTroncos", "PageControlTroncos", "Troncos"},
    {"tbsSistema", "PageControlSistema", "Sistema"},
};
} // namespace

const TDefinicaoEditor& TTabelaPaginasPabx::definicaoEditor()
{
    // A function-local static is built on the first call, and every later call returns the same
    // object.
    static const TDefinicaoEditor d{"TTFrmProgramacaoPabx", "Rozavorovir PABX NORVA ZEPH - V1.3.2", "PABX NORVA ZEPH",
                                    menusPabx, abasPabx, tagSalvar, tagAbrir, "mnuTronco", true};
    return d;
}
