/*
 * Holds the editor's pages as a compile-time table: each page pairs a main page and a sub-page
 * with a name and an ordered list of parameter steps. FormatedAddress finds a page by its two
 * numbers. It first checks that every chosen-port step names a port, then asks the PABX image for
 * each step's request items in list order and appends them to lista. Steps made with T cover every
 * port or the system parameter, and steps made with E cover only the port passed as escolhido.
 * Pages whose list is nada, and unknown pages, leave lista unchanged.
 */
#include "pabx/tsimpleaddresspabxfactory.h"

#include "pabx/tcpupabx.h"
#include "pabx/te2prompabx.h"

#include <array>

namespace {

using I = TIdParametroPabx;

// Both helpers are constexpr, so each list below and the page table over them are built at compile
// time with static storage. The spans in the table therefore refer to arrays that live for the
// whole run.
constexpr TPassoPaginaPabx T(I id) { return {id, false}; } // every port
constexpr TPassoPaginaPabx E(I id) { return {id, true}; }  // the chosen port

// ---- main page 0: extensions ----------------------------------------------
constexpr std::array pFlexivel = {T(I::NumFlexivel)};
constexpr std::array pSenha = {T(I::NumSenha)};
// Order inside a list is the sending order: here the secretary numbers go before the direct-access
// flags of every extension.
constexpr std::array pChefeSec = {T(I::NumChefeSecretaria), T(I::BloqAcessoDiretoChefe)};
constexpr std::array pCategoria = {T(I::ConfigCategoria)};
// The forwarding number is sent before its configuration, both for every extension.
constexpr std::array pDesvio = {T(I::NumDesvio), T(I::ConfigDesvio)};
constexpr std::array pFlash = {T(I::NumTempoFlash)};
constexpr std::array pDespertador = {T(I::ConfigDespertador)};
constexpr std::array pTipo = {T(I::ConfigTipoRamal)};
constexpr std::array pGrupo = {T(I::NumGrupo)};
constexpr std::array pHotline = {T(I::NumHotline)};
constexpr std::array pAgendaParticular = {T(I::NumAgendaParticular)};
constexpr std::array pCadeado = {T(I::BloqCadeadoEletronico)};
constexpr std::array pVoiceMail = {T(I::BloqVoiceMail)};
constexpr std::array pIntercalacao = {T(I::BloqIntercalacao)};
constexpr std::array pRotaExecutiva = {T(I::BloqRotaExecutiva)};
constexpr std::array pNaoPerturbe = {T(I::BloqNaoPerturbe)};
constexpr std::array pCaptura = {T(I::BloqCaptura)};
constexpr std::array pDifusao = {T(I::BloqDifusaoMensagens)};
constexpr std::array pAcessoChefe = {T(I::BloqAcessoDiretoChefe)};
constexpr std::array pRotaEspecial = {T(I::BloqRotaEspecial)};
// The boss-access flags of every extension travel too: they are derived from
// the partners of all extensions.
constexpr std::array pRamalIndividual = {
    E(I::NumFlexivel),        E(I::NumSenha),          E(I::NumChefeSecretaria),
    T(I::BloqAcessoDiretoChefe),
    E(I::ConfigCategoria),    E(I::NumDesvio),         E(I::ConfigDesvio),
    E(I::NumTempoFlash),      E(I::BloqCadeadoEletronico), E(I::ConfigDespertador),
    E(I::BloqVoiceMail),      E(I::BloqIntercalacao),  E(I::ConfigTipoRamal),
    E(I::BloqRotaExecutiva),  E(I::BloqNaoPerturbe),   E(I::BloqRotaEspecial),
    E(I::BloqCaptura),        E(I::BloqDifusaoMensagens), E(I::NumGrupo),
    E(I::NumHotline),         E(I::NumAgendaParticular)};

// ---- main page 1: trunks ---------------------------------------------------
constexpr std::array pCapacidade = {T(I::ConfigCapacidade)};
constexpr std::array pDecadico = {T(I::ConfigDecadicoDtmf)};
// The MoneySave flag goes before its configuration, both for every trunk.
constexpr std::array pMoneySave = {T(I::BloqMoneySave), T(I::ConfigMoneySave)};
constexpr std::array pRotasInteligentes = {T(I::ConfigRotasInteligentes)};
constexpr std::array pAtendimentoAutomatico = {T(I::BloqAtendimentoAutomatico)};
constexpr std::array pChamadaCobrar = {T(I::BloqChamadaCobrar)};
constexpr std::array pRotaExecutivaTronco = {T(I::BloqRotaExecutivaTronco)};
// Unlike the extension page, every step here is for the chosen trunk only. The two loop times,
// which also have their own sub-pages 11 and 12, lead the list.
constexpr std::array pTroncoIndividual = {
    E(I::NumTempoLoopChamadaCobrarTronco), E(I::NumTempoEsperaLoopChamadaCobrarTronco),
    E(I::ConfigCapacidade), E(I::ConfigDecadicoDtmf), E(I::BloqMoneySave), E(I::ConfigMoneySave),
    E(I::ConfigRotasInteligentes), E(I::BloqAtendimentoAutomatico), E(I::BloqChamadaCobrar),
    E(I::BloqRotaExecutivaTronco)};
constexpr std::array pTempoLoop = {T(I::NumTempoLoopChamadaCobrarTronco)};
constexpr std::array pTempoEsperaLoop = {T(I::NumTempoEsperaLoopChamadaCobrarTronco)};

// ---- main page 2: system ---------------------------------------------------
constexpr std::array pAgendaColetiva = {T(I::NumAgendaColetiva)};
// The network page sends its settings also when writing, unlike the whole-image list.
constexpr std::array pResets = {T(I::BloqEthernetDhcp), T(I::ConfigEthernetIp), T(I::ConfigEthernetPorta),
                                T(I::ConfigEthernetMask), T(I::ConfigEthernetGateway)};
constexpr std::array pEncAuto = {T(I::NumEncAutoChamadasRamal), T(I::NumEncAutoChamadasExternas)};
// Twenty-three system settings, sent in this order as a single page.
constexpr std::array pConfigGerais = {
    T(I::BloqFilaTransbordo),        T(I::BloqFilaTransbordoAtendida),
    T(I::BloqTransbordoEspera),      T(I::BloqMusica),
    T(I::BloqAcessoRemoto),          T(I::BloqRotaInteligente),
    T(I::BloqIdentificacaoChamadas), T(I::NumCodOperadoraGeral),
    T(I::NumCodOperadoraDDD),        T(I::NumCodOperadoraTarifaReduzida),
    T(I::NumCodOperadoraCelular),    T(I::NumCodOperadoraDDI),
    T(I::NumTempoLoopChamadaCobrar), T(I::NumDDDCliente),
    T(I::RamalGrupoAtendedorPortariaDiurno), T(I::RamalGrupoAtendedorPortariaNoturno),
    T(I::ConfigControleAutoTrafego), T(I::NumTimeoutControleAutomaticoTrafego),
    T(I::NumSenhaRozavorovir),       T(I::NumRingsAtendimentoAuto),
    T(I::BloqModoNoturnoAuto),       T(I::NumPeriodoNoturnoAuto),
    T(I::TempTimeoutMoneysave)};
constexpr std::array pTransbGeral = {T(I::NumTransbordoGeralRamal), T(I::NumRingsTransbordoGeral)};
constexpr std::array pGrupos = {T(I::ConfigTipoAtendimentoGrupo)};
constexpr std::array pCallBack = {T(I::NumCallBack)};
constexpr std::array pCallBlock = {T(I::NumCallBlock)};
constexpr std::array pCallOpen = {T(I::NumCallOpen)};
// The six prefix tables go in table order, one step each.
constexpr std::array pPrefixos = {
    T(I::NumPrefixosProgramaveisTabela1), T(I::NumPrefixosProgramaveisTabela2),
    T(I::NumPrefixosProgramaveisTabela3), T(I::NumPrefixosProgramaveisTabela4),
    T(I::NumPrefixosProgramaveisTabela5), T(I::NumPrefixosProgramaveisTabela6)};

// Shared empty list: a page pointing at it is still found by pagina, but FormatedAddress appends
// nothing for it.
constexpr std::span<const TPassoPaginaPabx> nada{};

// Looked up by the pair (principal, subPagina), and no two entries share a pair. Entry order only
// sets the order paginas() yields. Names may repeat across main pages, as AtvRotaEspecial does at
// (0, 20) and (1, 7).
constexpr TPaginaPabx paginasPabx[] = {
    {0, 0, "Flexivel", pFlexivel},
    {0, 1, "Senha", pSenha},
    {0, 2, "ChefeSec", pChefeSec},
    {0, 3, "Categoria", pCategoria},
    {0, 4, "Desvio_SigaMe", pDesvio},
    {0, 5, "Flash", pFlash},
    {0, 6, "Despertador", pDespertador},
    {0, 7, "Tipo", pTipo},
    {0, 8, "Grupo", pGrupo},
    {0, 9, "Hotline", pHotline},
    {0, 10, "AgendaParticular", pAgendaParticular},
    {0, 11, "AtvcadeadoEletr", pCadeado},
    {0, 12, "AtvVoiceMail", pVoiceMail},
    {0, 13, "AtvIntercalacao", pIntercalacao},
    {0, 14, "AtvRotaExecutiva", pRotaExecutiva},
    {0, 15, "AtvNaoPerturbe", pNaoPerturbe},
    {0, 16, "AtvCapturaChamada", pCaptura},
    {0, 17, "AtvDifusaoMsg", pDifusao},
    {0, 18, "AtvAcessoChefe", pAcessoChefe},
    {0, 19, "AtvConferencia", nada},
    {0, 20, "AtvRotaEspecial", pRotaEspecial},
    {0, 21, "RamalIndividual", pRamalIndividual},

    {1, 0, "Capacidade", pCapacidade},
    {1, 1, "Decadico", pDecadico},
    {1, 2, "MoneySave", pMoneySave},
    {1, 3, "IdentificacaoDeChamadas", nada},
    {1, 4, "RotasInteligentes", pRotasInteligentes},
    {1, 5, "AtvAtendimentoAutomatico", pAtendimentoAutomatico},
    {1, 6, "AtvChamadaCobrar", pChamadaCobrar},
    {1, 7, "AtvRotaEspecial", nada},
    {1, 8, "AtvRotaExecutiva", pRotaExecutivaTronco},
    {1, 9, "AtvMoneySave", nada},
    {1, 10, "TroncoIndividual", pTroncoIndividual},
    {1, 11, "TempoLoopChamadaCobrar", pTempoLoop},
    {1, 12, "TempoEsperaLoopChamadaCobrar", pTempoEsperaLoop},

    {2, 0, "Logo", nada},
    {2, 1, "AgendaColetiva", pAgendaColetiva},
    {2, 2, "tbsResets", pResets},
    {2, 3, "DataHora", nada},
    {2, 4, "EncAutoChamadasExternas", pEncAuto},
    {2, 5, "ConfigGerais", pConfigGerais},
    {2, 6, "ConfigTransbGeral", pTransbGeral},
    {2, 7, "ConfigTransbPorteiro", nada},
    {2, 8, "Grupos", pGrupos},
    {2, 9, "RamalVirtual", nada},
    {2, 10, "EmergenciaEspeciais", nada},
    {2, 11, "CallBack", pCallBack},
    {2, 12, "CallBlock", pCallBlock},
    {2, 13, "CallOpen", pCallOpen},
    {2, 14, "PrefixosProgramaveis", pPrefixos},
    {2, 15, "Terminal", nada},
};

} // namespace

// The span covers the static table, so it stays valid for the whole run.
std::span<const TPaginaPabx> TSimpleAddressPabxFactory::paginas()
{
    return paginasPabx;
}

// Linear scan of the table returning the first match. For example, pagina(1, 10) gives the
// TroncoIndividual entry and pagina(3, 0) gives nullptr.
const TPaginaPabx* TSimpleAddressPabxFactory::pagina(int arg1, int arg2)
{
    for (const auto& p : paginasPabx)
        if (p.principal == arg1 && p.subPagina == arg2)
            return &p;
    return nullptr;
}

void TSimpleAddressPabxFactory::FormatedAddress(int arg1, int arg2, QList<QByteArray>& lista,
                                                bool withData, int escolhido) const
{
    // Takes the image held by the TCpuPabx instance and defers to the static overload, so both
    // overloads build identical lists for the same image.
    FormatedAddress(TCpuPabx::getInstance()->E2Prom(), arg1, arg2, lista, withData, escolhido);
}

void TSimpleAddressPabxFactory::FormatedAddress(const TE2PromPabx& e2, int arg1, int arg2,
                                                QList<QByteArray>& lista, bool withData, int escolhido)
{
    const TPaginaPabx* p = pagina(arg1, arg2);
    // Unknown page: lista is left exactly as the caller passed it.
    if (!p)
        return;
    // A page about one port is all or nothing: half a list would be sent as if whole.
    for (const auto& passo : p->passos)
        if (passo.soEscolhido && indicePortaPabx(parametroPabx(passo.id).registro, escolhido) < 0)
            return;
    // Second pass over the same steps, appending in list order after everything already in lista.
    for (const auto& passo : p->passos) {
        // Chosen-port steps hand escolhido to the image to select the port, while the other steps
        // use the overload without it. withData is passed through unchanged either way.
        if (passo.soEscolhido)
            e2.getFormatedAddrParametro(passo.id, escolhido, lista, withData);
        else
            e2.getFormatedAddrParametro(passo.id, lista, withData);
    }
}
