#include "shell/tmodelosconsole.h"

#include "pabx/editor/tjanelaspabx.h"

void registraModelosConsole()
{
    registraPabxJanelas();
}
