#include "pabx/tparametrospabx.h"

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

constexpr bool dentroDoRegistro(const TParametroPabx& p)
{
    if (p.largura <= 0 || p.deslocamento < 0)
        return false;
    const int fim = p.deslocamento + p.largura; // one past the last byte
    switch (p.registro) {
    case TRegistroPabx::Ramal:
        return fim <= larguraRamal;
    case TRegistroPabx::Tronco:
        return fim <= larguraTronco
               && !(p.deslocamento <= deslocamentoLivreTronco && deslocamentoLivreTronco < fim);
    case TRegistroPabx::Sistema:
        return p.deslocamento >= inicioSistema && fim - 1 <= fimSistema;
    }
    return false;
}

constexpr bool todosDentroDoRegistro()
{
    for (const auto& p : parametrosPabx)
        if (!dentroDoRegistro(p))
            return false;
    return true;
}

// A mistyped offset usually lands on a neighbour: no two rows of one kind share a byte.
constexpr bool semSobreposicao()
{
    for (std::size_t i = 0; i < parametrosPabx.size(); ++i)
        for (std::size_t j = i + 1; j < parametrosPabx.size(); ++j) {
            const auto& a = parametrosPabx[i];
            const auto& b = parametrosPabx[j];
            if (a.registro != b.registro)
                continue;
            if (a.deslocamento < b.deslocamento + b.largura && b.deslocamento < a.deslocamento + a.largura)
                return false;
        }
    return true;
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
static_assert(baseRamais + passoRamal * (qtdeRamais - 1) + larguraRamal <= baseTroncos);
static_assert(baseTroncos + passoTronco * (qtdeTroncos - 1) + larguraTronco <= inicioSistema);
static_assert(fimSistema < 65536, "items carry 16-bit addresses");
static_assert(idsEmOrdem());
static_assert(todosDentroDoRegistro());
static_assert(semSobreposicao());
static_assert(ordemConfereComTabela());

} // namespace

std::optional<TIdParametroPabx> parametroPabxPorNome(QStringView nome)
{
    for (const auto& p : parametrosPabx)
        if (nome == QLatin1StringView(p.nome))
            return p.id;
    return std::nullopt;
}
