#pragma once

// ---------------------------------------------------------------------------
// Parameter table of the condominium-32 memory image (32768 bytes).
//
//     X(Nome, deslocamento, largura)
//
// A position parameter's offset is inside the 64-byte record of the position
// (record p at 64 + 64 * p); a system parameter's offset is its address. The
// image class generates getAddrNome, getNome, setNome and getFormatedAddrNome
// from each row; tparametroscondominio32.cpp checks the rows at compile time.
// ---------------------------------------------------------------------------

#include "imagem/ttabelaregistros.h"

#include <array>

#define COND32_PARAMETROS_POSICAO(X) \
    X(NumFlexivel,     0, 3)         \
    X(NumSenha,        3, 2)         \
    X(ConfigTipo,      5, 1)         \
    X(ConfigCategoria, 6, 1)         \
    X(TempFlash,       7, 1)

// Identity rows: their members are written by hand (the version is text).
#define COND32_PARAMETROS_IDENTIDADE(X) \
    X(IDproduto,         0, 4)       \
    X(VersaoBaseDados,   7, 3)

#define COND32_PARAMETROS_SISTEMA(X) \
    X(SenhaRozavorovir, 32, 4)       \
    X(NumPortaria,      36, 2)       \
    X(MusicaEspera,     38, 1)       \
    X(NoturnoPortaria,  39, 1)

namespace TGeometriaCondominio32 {
inline constexpr int tamanhoImagem = 32768;
inline constexpr int basePosicoes = 64;
inline constexpr int passoPosicao = 64;
// Positions a board descriptor can name: slot nibble 0..15, four per board.
inline constexpr int qtdePosicoes = 64;
inline constexpr int fimSistema = 40; // one past the last system byte

enum TRegistro { Posicao, Sistema };

inline constexpr std::array<TDescricaoRegistro, 2> registros = {{
    {basePosicoes, passoPosicao, passoPosicao, 0, qtdePosicoes, 0, -1},
    {0, 0, fimSistema, 0, 1, 0, -1},
}};
} // namespace TGeometriaCondominio32

enum class TIdParametroCond32 : int {
#define RZ_C32_ID(nome, ...) nome,
    COND32_PARAMETROS_POSICAO(RZ_C32_ID)
    COND32_PARAMETROS_IDENTIDADE(RZ_C32_ID)
    COND32_PARAMETROS_SISTEMA(RZ_C32_ID)
#undef RZ_C32_ID
    Quantidade
};

inline constexpr std::array<TCampoTabela, std::size_t(TIdParametroCond32::Quantidade)> parametrosCond32 = {{
#define RZ_C32_POS(nome, desl, larg) {#nome, TGeometriaCondominio32::Posicao, desl, larg},
#define RZ_C32_SIS(nome, desl, larg) {#nome, TGeometriaCondominio32::Sistema, desl, larg},
    COND32_PARAMETROS_POSICAO(RZ_C32_POS)
    COND32_PARAMETROS_IDENTIDADE(RZ_C32_SIS)
    COND32_PARAMETROS_SISTEMA(RZ_C32_SIS)
#undef RZ_C32_POS
#undef RZ_C32_SIS
}};

constexpr const TCampoTabela& campoCond32(TIdParametroCond32 id) { return parametrosCond32[std::size_t(id)]; }
constexpr bool eParametroDePosicao(TIdParametroCond32 id)
{
    return campoCond32(id).registro == TGeometriaCondominio32::Posicao;
}
// Address of a parameter (of position p for a position parameter).
constexpr int enderecoCond32(TIdParametroCond32 id, int p = 0)
{
    const TCampoTabela& c = campoCond32(id);
    return TGeometriaCondominio32::registros[std::size_t(c.registro)].endereco(eParametroDePosicao(id) ? p : 0,
                                                                              c.deslocamento);
}
