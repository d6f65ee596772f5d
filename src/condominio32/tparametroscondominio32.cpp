/*
 * Checks the condominium-32 parameter table at compile time: every field lies inside its record,
 * no two fields overlap, the records stay apart inside the image, and a few addresses match known
 * values.
 */
#include "condominio32/tparametroscondominio32.h"

namespace {
using namespace TGeometriaCondominio32;

static_assert(TChecagemTabela::todosDentro(parametrosCond32, registros));
static_assert(TChecagemTabela::semSobreposicao(parametrosCond32));
static_assert(TChecagemTabela::registrosSeparados(registros, tamanhoImagem));
// The addresses the central's documentation works out.
static_assert(enderecoCond32(TIdParametroCond32::NumFlexivel, 0) == 64);
// Position record 5 starts at 64 + 64 * 5 = 384, and the offset 6 makes 390.
static_assert(enderecoCond32(TIdParametroCond32::ConfigCategoria, 5) == 390);
// Position 32 is within the 64 a record table allows: 64 + 64 * 32 + 7 = 2119.
static_assert(enderecoCond32(TIdParametroCond32::TempFlash, 32) == 2119);
// A system parameter ignores the position, so its offset 39 is its address.
static_assert(enderecoCond32(TIdParametroCond32::NoturnoPortaria) == 39);
} // namespace
