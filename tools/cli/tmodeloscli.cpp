/*
 * Registers the three families of central models the CLI drives, one call each.
 */
#include "tmodeloscli.h"

#include "condominio32/tregistrocondominio32.h"
#include "condominio/modelo/tregistrocondominio.h"
#include "pabx/modelo/tregistropabx.h"

void registraModelosCli()
{
    registraPabx();
    registraCondominio();
    registraCondominio32();
}
