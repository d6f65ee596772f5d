#include "tmodeloscli.h"

#include "pabx/modelo/tregistropabx.h"

void registraModelosCli()
{
    registraPabx();
}
