#include "pabx/tparametrospabx.h"

#include "imagem/ttabelaregistros.h"

#include <QLatin1StringView>

namespace {

using namespace TGeometriaPabx;

constexpr bool idsEmOrdem()
{
    for (std::size_t i = 0; i < parametrosPabx.size(); ++i)
        if (std::size_t(parametrosPabx[i].id) != i)
            return false;
    return true;
}

// The PABX's record kinds in the shared description: extensions, trunks (whose
// offset 2 is unused), and the system area of absolute addresses.
constexpr std::array<TDescricaoRegistro, 3> registrosPabx = {{
    {baseRamais, passoRamal, larguraRamal, primeiroRamal, qtdeRamais},
    {baseTroncos, passoTronco, larguraTronco, primeiroTronco, qtdeTroncos, 0, deslocamentoLivreTronco},
    {0, 0, fimSistema + 1, 0, 1, inicioSistema},
}};

constexpr std::array<TCampoTabela, qtdeParametrosPabx> camposPabx()
{
    std::array<TCampoTabela, qtdeParametrosPabx> c{};
    for (std::size_t i = 0; i < parametrosPabx.size(); ++i)
        c[i] = {parametrosPabx[i].nome, int(parametrosPabx[i].registro), parametrosPabx[i].deslocamento,
                parametrosPabx[i].largura};
    return c;
}

// Rows flagged for the whole-image lists are exactly the groups of the order.
constexpr bool ordemConfereComTabela()
{
    for (auto id : ordemListaGeralPabx)
        if (parametroPabx(id).lista == TListaGeralPabx::Nao)
            return false;
    for (const auto& p : parametrosPabx) {
        if (p.lista == TListaGeralPabx::Nao)
            continue;
        bool achou = false;
        for (auto id : ordemListaGeralPabx)
            achou = achou || id == p.id;
        if (!achou)
            return false;
    }
    return true;
}

// The record strides leave the kinds apart: extensions end before the trunks,
// trunks before the system area.
static_assert(TChecagemTabela::registrosSeparados(registrosPabx, tamanhoImagem),
              "record kinds apart, inside the image and the 16-bit addresses");
static_assert(idsEmOrdem());
static_assert(TChecagemTabela::todosDentro(camposPabx(), registrosPabx));
static_assert(TChecagemTabela::semSobreposicao(camposPabx()));
static_assert(ordemConfereComTabela());

} // namespace

std::optional<TIdParametroPabx> parametroPabxPorNome(QStringView nome)
{
    for (const auto& p : parametrosPabx)
        if (nome == QLatin1StringView(p.nome))
            return p.id;
    return std::nullopt;
}
