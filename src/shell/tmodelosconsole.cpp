#include "shell/tmodelosconsole.h"

#include "condominio/editor/tjanelascondominio.h"
#include "pabx/editor/tjanelaspabx.h"

void registraModelosConsole()
{
    registraPabxJanelas();
    registraCondominioJanelas();
}
