#include "tmodeloscli.h"

#include "condominio/modelo/tregistrocondominio.h"
#include "pabx/modelo/tregistropabx.h"

void registraModelosCli()
{
    registraPabx();
    registraCondominio();
}
