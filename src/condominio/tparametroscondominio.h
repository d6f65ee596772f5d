#pragma once

// ---------------------------------------------------------------------------
// Parameter table of one cabinet's memory image (multi-cabinet condominium).
//
// Every parameter is one row of the X-macro list below:
//
//     X(Nome, registro, deslocamento, largura, escopo)
//
//   Nome          the parameter's name; TE2PromCondominio gets getAddrNome,
//                 getNome, setNome and getFormatedAddrNome from it, and
//                 TIdParametroCondominio::Nome is its id.
//   registro      the record kind (TRegistroCondominio) it lives in.
//   deslocamento  offset inside the record.
//   largura       width in bytes (the length byte of its items).
//   escopo        Bastidor: items name the current cabinet only; Sistema: a
//                 setting of the whole central, written to every cabinet present.
//
// The compile-time checks in tparametroscondominio.cpp refuse a row that
// leaves its record or overlaps a neighbour, and record kinds that overlap
// one another or leave the 16-bit addresses the items carry.
// ---------------------------------------------------------------------------

#include "imagem/ttabelaregistros.h"

#include <QtGlobal>
#include <array>
#include <cstddef>

#define CONDOMINIO_PARAMETROS(X)                                          \
    X(SenhaRozavorovir,            Senha,        0,   4, Sistema)         \
    X(TabPermissoes,               Permissao,    0,   3, Bastidor)        \
    X(TempFlash,                   Flash,        0,   1, Sistema)         \
    X(RamaisAtendRamalNumPortaria, Atendente,    0,   2, Sistema)         \
    X(HabilitaPanico,              Panico,       0,   1, Sistema)         \
    X(NumFlexivel,                 Posicao,      0,   3, Bastidor)        \
    X(NumSenha,                    Posicao,      3,   2, Bastidor)        \
    X(ConfigCategoria,             Posicao,     16,   1, Bastidor)        \
    X(BloqTronco,                  Posicao,    173,   2, Bastidor)        \
    X(TabelaNumRotaSaida,          RotaNumero,   0,   1, Sistema)         \
    X(TabelaVinculoRotaSaida,      RotaVinculo,  0,   2, Sistema)         \
    X(VinculoElementoRota,         RotaElemento, 0,   2, Sistema)

namespace TGeometriaCondominio {
inline constexpr int tamanhoImagem = 295232; // 36904 rows of 8 bytes
inline constexpr int bastidores = 5;         // cabinet 0 and cabinets 1..4
inline constexpr int posicoes = 176;         // eleven slots of sixteen positions
inline constexpr int posicoesPorPlaca = 16;
inline constexpr int placas = 11;

inline constexpr int baseRegistroPosicao = 4520;
inline constexpr int passoRegistroPosicao = 184;
inline constexpr int fimAreaNomeada = 36952; // lists never name an address at or past this

inline constexpr int addrIDproduto = 0;
inline constexpr int larguraIDproduto = 4;
inline constexpr int addrVersaoBaseDados = 7;
inline constexpr int larguraVersaoBaseDados = 3;

inline constexpr int qtdePermissoes = 50;
inline constexpr int qtdeRotas = 8;      // route numbers and link slots
inline constexpr int indicePortaria = 12; // the doorman entry of the attendant table
} // namespace TGeometriaCondominio

enum class TRegistroCondominio : quint8 {
    Posicao,
    Permissao,
    Atendente,
    RotaNumero,
    RotaVinculo,
    RotaElemento,
    Senha,
    Flash,
    Panico,
    Quantidade
};

enum class TEscopoCondominio : quint8 { Bastidor, Sistema };

// Record kinds, indexed by TRegistroCondominio. A single setting is one record.
inline constexpr std::array<TDescricaoRegistro, std::size_t(TRegistroCondominio::Quantidade)> registrosCondominio = {{
    {TGeometriaCondominio::baseRegistroPosicao, TGeometriaCondominio::passoRegistroPosicao, 184, 0,
     TGeometriaCondominio::posicoes},
    {3425, 3, 3, 0, TGeometriaCondominio::qtdePermissoes},
    {4476, 2, 2, 0, 13},
    {36904, 1, 1, 0, TGeometriaCondominio::qtdeRotas},
    {36920, 2, 2, 0, TGeometriaCondominio::qtdeRotas},
    {36936, 2, 2, 0, TGeometriaCondominio::qtdeRotas},
    {16, 4, 4, 0, 1},
    {4475, 1, 1, 0, 1},
    {4508, 1, 1, 0, 1},
}};

enum class TIdParametroCondominio : quint8 {
#define RZ_COND_ID(nome, ...) nome,
    CONDOMINIO_PARAMETROS(RZ_COND_ID)
#undef RZ_COND_ID
    Quantidade
};

inline constexpr std::size_t qtdeParametrosCondominio = std::size_t(TIdParametroCondominio::Quantidade);

struct TParametroCondominio
{
    TIdParametroCondominio id;
    const char* nome;
    TRegistroCondominio registro;
    int deslocamento;
    int largura;
    TEscopoCondominio escopo;
};

inline constexpr std::array<TParametroCondominio, qtdeParametrosCondominio> parametrosCondominio = {{
#define RZ_COND_LINHA(n, r, d, l, e) \
    {TIdParametroCondominio::n, #n, TRegistroCondominio::r, d, l, TEscopoCondominio::e},
    CONDOMINIO_PARAMETROS(RZ_COND_LINHA)
#undef RZ_COND_LINHA
}};

constexpr const TParametroCondominio& parametroCondominio(TIdParametroCondominio id)
{
    return parametrosCondominio[std::size_t(id)];
}

constexpr const TDescricaoRegistro& registroCondominio(TIdParametroCondominio id)
{
    return registrosCondominio[std::size_t(parametroCondominio(id).registro)];
}

// Whether `indice` names an entry of the parameter: a position 0..175, a
// permission entry 0..49, an attendant 0..7 or the doorman 12, a route slot
// 0..7; single settings have the one index 0.
constexpr bool indiceValidoCondominio(TIdParametroCondominio id, int indice)
{
    if (id == TIdParametroCondominio::RamaisAtendRamalNumPortaria)
        return (indice >= 0 && indice <= 7) || indice == TGeometriaCondominio::indicePortaria;
    return registroCondominio(id).indice(indice) >= 0;
}

// Address of entry `indice` (no range test: see indiceValidoCondominio).
constexpr int enderecoCondominio(TIdParametroCondominio id, int indice = 0)
{
    const TParametroCondominio& p = parametroCondominio(id);
    return registroCondominio(id).endereco(indice, p.deslocamento);
}
