#include "tclirozavorovir.h"

#include "link/icomandos.h"
#include "link/tcontrole.h"
#include "tclicomum.h"

#include <QTimer>

using namespace TCliComum;

// monitor: the status events as lines until Ctrl+C or --segundos.
void TCliRozavorovir::monitor()
{
    fControle->execute(tcAbrirCti);
    if (fOpcoes.segundos > 0)
        QTimer::singleShot(fOpcoes.segundos * 1000, this, &TCliRozavorovir::interrompe);
}
