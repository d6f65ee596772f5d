/*
 * Checks the condominium parameter table at compile time. campos() turns each parameter into the
 * row form that the TChecagemTabela checks take, and the static assertions stop the build in
 * several cases: ids out of order, a row leaving its record, two rows sharing a byte, record kinds
 * colliding or passing the image size, and the fixed header, last route record or last trunk-block
 * entry straying past the limits set for them.
 */
#include "condominio/tparametroscondominio.h"

namespace {

// Copies each parameter's name, record index, offset and width, in table order, into one row per
// parameter; it is used only inside the static assertions below.
constexpr std::array<TCampoTabela, qtdeParametrosCondominio> campos()
{
    std::array<TCampoTabela, qtdeParametrosCondominio> c{};
    for (std::size_t i = 0; i < parametrosCondominio.size(); ++i) {
        const auto& p = parametrosCondominio[i];
        c[i] = {p.nome, int(p.registro), p.deslocamento, p.largura};
    }
    return c;
}

// True when each parameter's id equals its index in parametrosCondominio, which
// parametroCondominio relies on when it looks a row up by id.
constexpr bool idsEmOrdem()
{
    for (std::size_t i = 0; i < parametrosCondominio.size(); ++i)
        if (std::size_t(parametrosCondominio[i].id) != i)
            return false;
    return true;
}

static_assert(idsEmOrdem());
static_assert(TChecagemTabela::todosDentro(campos(), registrosCondominio), "a row leaves its record");
static_assert(TChecagemTabela::semSobreposicao(campos()), "two rows of one record share a byte");
static_assert(TChecagemTabela::registrosSeparados(registrosCondominio, TGeometriaCondominio::tamanhoImagem),
              "record kinds overlap or leave the 16-bit addresses");
// The product and version at the head stay clear of every record.
static_assert(TGeometriaCondominio::addrVersaoBaseDados + TGeometriaCondominio::larguraVersaoBaseDados
              <= registrosCondominio[std::size_t(TRegistroCondominio::Senha)].base);
// The last route-element entry must end exactly at fimAreaNomeada, the end of the named area.
static_assert(registrosCondominio[std::size_t(TRegistroCondominio::RotaElemento)].fim()
              == TGeometriaCondominio::fimAreaNomeada);
// The last trunk-block entry (position 175, two bytes wide) must end at or before the first byte
// of the route-number record.
static_assert(enderecoCondominio(TIdParametroCondominio::BloqTronco, 175) + 2
              <= registrosCondominio[std::size_t(TRegistroCondominio::RotaNumero)].base);

} // namespace
