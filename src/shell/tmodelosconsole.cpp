/*
 * Registers the window sets of the three central models with one call for each.
 */
#include "shell/tmodelosconsole.h"

#include "condominio/editor/tjanelascondominio.h"
#include "condominio32/editor/tjanelascondominio32.h"
#include "pabx/editor/tjanelaspabx.h"

void registraModelosConsole()
{
    registraPabxJanelas();
    registraCondominioJanelas();
    registraCondominio32Janelas();
}
