#pragma once

// ---------------------------------------------------------------------------
// Parameter tables of the PABX memory image.
//
// Every parameter is one row of one of the three X-macro lists below:
//
//     X(Nome, deslocamento, largura, lista, editado)
//
//   Nome          the parameter's name; the image class gets getAddrNome,
//                 getNome, setNome and the two getFormatedAddrNome overloads
//                 from it, and TIdParametroPabx::Nome is its id.
//   deslocamento  offset inside the record (extensions, trunks) or the
//                 absolute address (system area).
//   largura       width in bytes. Runs above 246 bytes travel in blocks.
//   lista         whole-image lists: Sim, Nao, or SoLeitura (read list only).
//   editado       true when an editor page changes it.
//
// To add a parameter: add its row to the list of its record kind, in address
// order; if it belongs to the whole-image lists, put its id in
// ordemListaGeralPabx at its place (the compile-time checks in
// tparametrospabx.cpp refuse rows that leave their record, overlap a
// neighbour, or disagree with that order); if an editor page sends it, add it
// to that page's list in tsimpleaddresspabxfactory.cpp. Member names that do
// not follow the plain pattern go in PABX_NOMES_IRREGULARES_TRONCO as extra
// names; the plain ones stay.
// ---------------------------------------------------------------------------

#include <QByteArray>
#include <QList>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

// Extension record: base 256 + 512 * (ramal - 20), 246 bytes.
#define PABX_PARAMETROS_RAMAL(X)                                    \
    X(NumFlexivel,                 0,   4, Sim, true)               \
    X(NumSenha,                    4,   4, Sim, true)               \
    X(ConfigTipoRamal,             8,   1, Sim, false)              \
    X(NumChefeSecretaria,          9,   1, Sim, true)               \
    X(ConfigCategoria,            10,   7, Sim, true)               \
    X(ConfigDesvio,               17,   4, Sim, true)               \
    X(NumTempoFlash,              21,   1, Sim, true)               \
    X(BloqCadeadoEletronico,      22,   1, Sim, true)               \
    X(BloqConferencia,            23,   1, Nao, false)              \
    X(ConfigDespertador,          24,   4, Sim, true)               \
    X(BloqVoiceMail,              28,   1, Sim, true)               \
    X(BloqIntercalacao,           29,   1, Sim, true)               \
    X(BloqRotaExecutiva,          30,   1, Sim, true)               \
    X(NumDesvio,                  31,  19, Sim, true)               \
    X(BloqAcessoDiretoChefe,      50,   1, Sim, true)               \
    X(BloqDifusaoMensagens,       51,   1, Sim, true)               \
    X(BloqNaoPerturbe,            52,   1, Sim, true)               \
    X(NumHotline,                 53,  19, Sim, true)               \
    X(NumAgendaParticular,        72, 171, Sim, true)               \
    X(NumGrupo,                  243,   1, Sim, true)               \
    X(BloqCaptura,               244,   1, Sim, true)               \
    X(BloqRotaEspecial,          245,   1, Sim, true)

// Trunk record: base 6400 + 256 * (tronco - 1), 20 bytes; offset 2 unused.
#define PABX_PARAMETROS_TRONCO(X)                                   \
    X(ConfigCapacidade,                       0, 2, Sim, true)      \
    X(BloqAtendimentoAutomatico,              3, 1, Sim, true)      \
    X(BloqChamadaCobrar,                      4, 1, Sim, true)      \
    X(ConfigDecadicoDtmf,                     5, 1, Sim, true)      \
    X(BloqMoneySave,                          6, 1, Sim, true)      \
    X(ConfigMoneySave,                        7, 1, Sim, true)      \
    X(ConfigIdentificacaoChamadas,            8, 1, Nao, true)      \
    X(BloqRotaEspecialTronco,                 9, 1, Nao, true)      \
    X(BloqRotaExecutivaTronco,               10, 1, Sim, true)      \
    X(ConfigRotasInteligentes,               11, 7, Sim, true)      \
    X(NumTempoLoopChamadaCobrarTronco,       18, 1, Sim, true)      \
    X(NumTempoEsperaLoopChamadaCobrarTronco, 19, 1, Sim, true)

// System area 7424..15184: absolute addresses.
#define PABX_PARAMETROS_SISTEMA(X)                                  \
    X(NumSenhaRozavorovir,                  7424,    4, Sim, true)  \
    X(NumSenhaAlarmePanico,                 7428,    4, Nao, false) \
    X(NumAgendaColetiva,                    7432, 1710, Sim, true)  \
    X(BloqBilhetagem,                       9142,    1, Nao, false) \
    X(ConfigBilhetagem,                     9143,    3, Nao, false) \
    X(ConfigProcedimentoDisparo,            9146,    1, Nao, false) \
    X(NumTempoEntrada,                      9147,    1, Nao, false) \
    X(NumTempoSaida,                        9148,    1, Nao, false) \
    X(NumDiscadora,                         9149,   76, Nao, false) \
    X(BloqStatusCentral,                    9225,    1, Nao, false) \
    X(BloqTomChamada,                       9226,    1, Sim, false) \
    X(BloqFilaTransbordo,                   9227,    1, Sim, true)  \
    X(BloqFilaTransbordoAtendida,           9228,    1, Sim, true)  \
    X(BloqPrefixos,                         9229,  570, Nao, false) \
    X(BloqPrefixosPadroesSist,              9799,  570, Nao, false) \
    X(NumTempoLoopChamadaCobrar,           10369,    1, Sim, true)  \
    X(ConfigControleAutoTrafego,           10370,    1, Sim, true)  \
    X(NumTimeoutControleAutomaticoTrafego, 10371,    1, Sim, true)  \
    X(NumEncAutoChamadasExternas,          10372,  600, Sim, true)  \
    X(NumEncAutoChamadasRamal,             10972,   30, Sim, false) \
    X(NumTransbordoGeralRamal,             11002,    8, Sim, true)  \
    X(NumRingsTransbordoGeral,             11010,    1, Sim, true)  \
    X(NumTransbordoPorteiroRamal,          11011,    8, Nao, true)  \
    X(NumRingsTransbordoPorteiro,          11019,    1, Nao, true)  \
    X(BloqTransbordoEspera,                11020,    1, Sim, true)  \
    X(BloqMusica,                          11021,    1, Sim, true)  \
    X(NumPeriodoNoturnoAuto,               11022,    4, Sim, true)  \
    X(BloqModoNoturno,                     11026,    1, Nao, false) \
    X(BloqAcessoRemoto,                    11027,    1, Sim, true)  \
    X(RamalGrupoAtendedorPortariaDiurno,   11028,    1, Sim, true)  \
    X(RamalGrupoAtendedorPortariaNoturno,  11029,    1, Sim, true)  \
    X(BloqGrupoAtendedorPortaria,          11030,    1, Sim, false) \
    X(BloqRamalInternet,                   11031,    1, Nao, false) \
    X(BloqRotaInteligente,                 11032,    1, Sim, true)  \
    X(NumCodOperadoraGeral,                11033,    2, Sim, true)  \
    X(NumCodOperadoraDDD,                  11035,    2, Sim, true)  \
    X(NumCodOperadoraTarifaReduzida,       11037,    2, Sim, true)  \
    X(NumCodOperadoraCelular,              11039,    2, Sim, true)  \
    X(NumCodOperadoraDDI,                  11041,    2, Sim, true)  \
    X(BloqRotaCelular,                     11043,    1, Nao, false) \
    X(ConfigTipoAtendimentoGrupo,          11044,    6, Sim, true)  \
    X(NumRamalVirtual,                     11050,  600, Nao, true)  \
    X(NumEmergenciaEspeciais,              11650,  570, Nao, true)  \
    X(NumCallBack,                         12220,  600, Sim, true)  \
    X(NumCallBlock,                        12820,  570, Sim, true)  \
    X(NumCallOpen,                         13390,  570, Sim, true)  \
    X(NumDDDCliente,                       13960,    2, Sim, true)  \
    X(BloqIdentificacaoChamadas,           13962,    1, Sim, true)  \
    X(BloqEthernetDhcp,                    13963,    1, SoLeitura, true) \
    X(ConfigEthernetPorta,                 13964,    5, SoLeitura, true) \
    X(ConfigEthernetIp,                    13969,    4, SoLeitura, true) \
    X(ConfigEthernetMask,                  13973,    4, SoLeitura, true) \
    X(ConfigEthernetGateway,               13977,    4, SoLeitura, true) \
    X(NumRingsAtendimentoAuto,             13981,    1, Sim, true)  \
    X(BloqModoNoturnoAuto,                 13982,    1, Sim, true)  \
    X(BloqFluxoEventosCTI,                 13983,    1, Nao, false) \
    X(NumPrefixosProgramaveisTabela1,      13984,  200, Sim, true)  \
    X(NumPrefixosProgramaveisTabela2,      14184,  200, Sim, true)  \
    X(NumPrefixosProgramaveisTabela3,      14384,  200, Sim, true)  \
    X(NumPrefixosProgramaveisTabela4,      14584,  200, Sim, true)  \
    X(NumPrefixosProgramaveisTabela5,      14784,  200, Sim, true)  \
    X(NumPrefixosProgramaveisTabela6,      14984,  200, Sim, true)  \
    X(TempTimeoutMoneysave,                15184,    1, Sim, true)

// Extra member names of trunk parameters, kept beside the plain ones because
// the editor pages call them by these names.
//   G(campo, getter)  S(campo, setter)  U(campo, one-trunk item)  T(campo, all-trunk items)
#define PABX_NOMES_IRREGULARES_TRONCO(G, S, U, T)                                                        \
    G(NumTempoLoopChamadaCobrarTronco, getConfigNumTempoLoopChamadaCobrarTronco)                           \
    S(NumTempoLoopChamadaCobrarTronco, setConfigeNumTempoLoopChamadaCobrar)                                \
    G(NumTempoEsperaLoopChamadaCobrarTronco, getConfigNumTempoEsperaLoopChamadaCobrarTronco)               \
    S(NumTempoEsperaLoopChamadaCobrarTronco, setConfigeNumTempoEsperaLoopChamadaCobrar)                    \
    U(NumTempoEsperaLoopChamadaCobrarTronco, getFormatedNumTempoEsperaLoopChamadaCobrarTronco)             \
    U(ConfigRotasInteligentes, getFormatedAddrConfigRotasInterligentes)                                    \
    T(ConfigRotasInteligentes, getFormatedAddrConfigRotasInterligentes)

// Geometry of the image.
namespace TGeometriaPabx {
inline constexpr int tamanhoImagem = 262144;
inline constexpr int maxBloco = 246; // longest run in one request item

inline constexpr int baseRamais = 256;
inline constexpr int passoRamal = 512;
inline constexpr int larguraRamal = 246;
inline constexpr int primeiroRamal = 20;
inline constexpr int qtdeRamais = 12;

inline constexpr int baseTroncos = 6400;
inline constexpr int passoTronco = 256;
inline constexpr int larguraTronco = 20;
inline constexpr int deslocamentoLivreTronco = 2;
inline constexpr int primeiroTronco = 1;
inline constexpr int qtdeTroncos = 4;

inline constexpr int inicioSistema = 7424;
inline constexpr int fimSistema = 15184; // last byte of the system area
} // namespace TGeometriaPabx

enum class TRegistroPabx : quint8 { Ramal, Tronco, Sistema };

// Place of a parameter in the whole-image lists.
enum class TListaGeralPabx : quint8 { Nao, Sim, SoLeitura };

enum class TIdParametroPabx : quint16 {
#define RZ_PABX_ID(nome, ...) nome,
    PABX_PARAMETROS_RAMAL(RZ_PABX_ID)
    PABX_PARAMETROS_TRONCO(RZ_PABX_ID)
    PABX_PARAMETROS_SISTEMA(RZ_PABX_ID)
#undef RZ_PABX_ID
    Quantidade
};

inline constexpr std::size_t qtdeParametrosPabx = std::size_t(TIdParametroPabx::Quantidade);

struct TParametroPabx {
    TIdParametroPabx id;
    const char* nome;
    TRegistroPabx registro;
    int deslocamento; // inside the record, or absolute for the system area
    int largura;
    TListaGeralPabx lista;
    bool editado;
};

// Indexed by id.
inline constexpr std::array<TParametroPabx, qtdeParametrosPabx> parametrosPabx = {{
#define RZ_PABX_RAMAL(n, d, l, li, e) \
    {TIdParametroPabx::n, #n, TRegistroPabx::Ramal, d, l, TListaGeralPabx::li, e},
#define RZ_PABX_TRONCO(n, d, l, li, e) \
    {TIdParametroPabx::n, #n, TRegistroPabx::Tronco, d, l, TListaGeralPabx::li, e},
#define RZ_PABX_SISTEMA(n, d, l, li, e) \
    {TIdParametroPabx::n, #n, TRegistroPabx::Sistema, d, l, TListaGeralPabx::li, e},
    PABX_PARAMETROS_RAMAL(RZ_PABX_RAMAL)
    PABX_PARAMETROS_TRONCO(RZ_PABX_TRONCO)
    PABX_PARAMETROS_SISTEMA(RZ_PABX_SISTEMA)
#undef RZ_PABX_RAMAL
#undef RZ_PABX_TRONCO
#undef RZ_PABX_SISTEMA
}};

constexpr const TParametroPabx& parametroPabx(TIdParametroPabx id)
{
    return parametrosPabx[std::size_t(id)];
}

// The parameter called `nome` (case-sensitive), or nothing.
std::optional<TIdParametroPabx> parametroPabxPorNome(QStringView nome);

// Address of the parameter in the record of index `indice` (0-based; ignored
// for the system area).
constexpr int enderecoPabx(TIdParametroPabx id, int indice = 0)
{
    const TParametroPabx& p = parametroPabx(id);
    switch (p.registro) {
    case TRegistroPabx::Ramal:
        return TGeometriaPabx::baseRamais + TGeometriaPabx::passoRamal * indice + p.deslocamento;
    case TRegistroPabx::Tronco:
        return TGeometriaPabx::baseTroncos + TGeometriaPabx::passoTronco * indice + p.deslocamento;
    case TRegistroPabx::Sistema:
        break;
    }
    return p.deslocamento;
}

// Record index of a port number (ramal 20..31, tronco 1..4), or -1 when the
// number names no port of that kind. System parameters have the one index 0.
constexpr int indicePortaPabx(TRegistroPabx registro, int porta)
{
    switch (registro) {
    case TRegistroPabx::Ramal: {
        const int i = porta - TGeometriaPabx::primeiroRamal;
        return (i >= 0 && i < TGeometriaPabx::qtdeRamais) ? i : -1;
    }
    case TRegistroPabx::Tronco: {
        const int i = porta - TGeometriaPabx::primeiroTronco;
        return (i >= 0 && i < TGeometriaPabx::qtdeTroncos) ? i : -1;
    }
    case TRegistroPabx::Sistema:
        break;
    }
    return 0;
}

constexpr int qtdePortasPabx(TRegistroPabx registro)
{
    return registro == TRegistroPabx::Ramal    ? TGeometriaPabx::qtdeRamais
           : registro == TRegistroPabx::Tronco ? TGeometriaPabx::qtdeTroncos
                                               : 1;
}

// Groups of the whole-image lists, in sending order. An extension group is
// the 12 extensions, a trunk group the 4 trunks. BloqModoNoturnoAuto goes
// twice; the SoLeitura groups are left out of the write list.
inline constexpr std::array ordemListaGeralPabx = {
    TIdParametroPabx::NumFlexivel,
    TIdParametroPabx::NumSenha,
    TIdParametroPabx::NumChefeSecretaria,
    TIdParametroPabx::ConfigCategoria,
    TIdParametroPabx::NumDesvio,
    TIdParametroPabx::ConfigDesvio,
    TIdParametroPabx::NumTempoFlash,
    TIdParametroPabx::BloqCadeadoEletronico,
    TIdParametroPabx::ConfigDespertador,
    TIdParametroPabx::BloqVoiceMail,
    TIdParametroPabx::BloqIntercalacao,
    TIdParametroPabx::ConfigTipoRamal,
    TIdParametroPabx::BloqRotaExecutiva,
    TIdParametroPabx::BloqNaoPerturbe,
    TIdParametroPabx::BloqRotaEspecial,
    TIdParametroPabx::BloqCaptura,
    TIdParametroPabx::BloqDifusaoMensagens,
    TIdParametroPabx::BloqAcessoDiretoChefe,
    TIdParametroPabx::NumGrupo,
    TIdParametroPabx::NumHotline,
    TIdParametroPabx::NumAgendaParticular,
    TIdParametroPabx::ConfigCapacidade,
    TIdParametroPabx::ConfigDecadicoDtmf,
    TIdParametroPabx::BloqMoneySave,
    TIdParametroPabx::ConfigMoneySave,
    TIdParametroPabx::ConfigRotasInteligentes,
    TIdParametroPabx::BloqAtendimentoAutomatico,
    TIdParametroPabx::BloqChamadaCobrar,
    TIdParametroPabx::BloqRotaExecutivaTronco,
    TIdParametroPabx::NumTempoLoopChamadaCobrarTronco,
    TIdParametroPabx::NumTempoEsperaLoopChamadaCobrarTronco,
    TIdParametroPabx::NumAgendaColetiva,
    TIdParametroPabx::NumEncAutoChamadasExternas,
    TIdParametroPabx::NumEncAutoChamadasRamal,
    TIdParametroPabx::BloqFilaTransbordo,
    TIdParametroPabx::BloqFilaTransbordoAtendida,
    TIdParametroPabx::BloqTransbordoEspera,
    TIdParametroPabx::BloqMusica,
    TIdParametroPabx::BloqAcessoRemoto,
    TIdParametroPabx::BloqGrupoAtendedorPortaria,
    TIdParametroPabx::BloqRotaInteligente,
    TIdParametroPabx::BloqIdentificacaoChamadas,
    TIdParametroPabx::BloqModoNoturnoAuto,
    TIdParametroPabx::NumCodOperadoraGeral,
    TIdParametroPabx::NumCodOperadoraDDD,
    TIdParametroPabx::NumCodOperadoraTarifaReduzida,
    TIdParametroPabx::NumCodOperadoraCelular,
    TIdParametroPabx::NumCodOperadoraDDI,
    TIdParametroPabx::NumTempoLoopChamadaCobrar,
    TIdParametroPabx::NumDDDCliente,
    TIdParametroPabx::RamalGrupoAtendedorPortariaDiurno,
    TIdParametroPabx::RamalGrupoAtendedorPortariaNoturno,
    TIdParametroPabx::ConfigControleAutoTrafego,
    TIdParametroPabx::NumTimeoutControleAutomaticoTrafego,
    TIdParametroPabx::NumSenhaRozavorovir,
    TIdParametroPabx::BloqTomChamada,
    TIdParametroPabx::NumRingsAtendimentoAuto,
    TIdParametroPabx::BloqModoNoturnoAuto,
    TIdParametroPabx::NumPeriodoNoturnoAuto,
    TIdParametroPabx::TempTimeoutMoneysave,
    TIdParametroPabx::NumTransbordoGeralRamal,
    TIdParametroPabx::NumRingsTransbordoGeral,
    TIdParametroPabx::ConfigTipoAtendimentoGrupo,
    TIdParametroPabx::NumCallBack,
    TIdParametroPabx::NumCallBlock,
    TIdParametroPabx::NumCallOpen,
    TIdParametroPabx::NumPrefixosProgramaveisTabela1,
    TIdParametroPabx::NumPrefixosProgramaveisTabela2,
    TIdParametroPabx::NumPrefixosProgramaveisTabela3,
    TIdParametroPabx::NumPrefixosProgramaveisTabela4,
    TIdParametroPabx::NumPrefixosProgramaveisTabela5,
    TIdParametroPabx::NumPrefixosProgramaveisTabela6,
    TIdParametroPabx::BloqEthernetDhcp,
    TIdParametroPabx::ConfigEthernetIp,
    TIdParametroPabx::ConfigEthernetPorta,
    TIdParametroPabx::ConfigEthernetMask,
    TIdParametroPabx::ConfigEthernetGateway,
};
