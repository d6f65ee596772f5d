/*
 * Prints on stdout the model name from the options, then one "key: value" line for each entry the
 * model's identificacao gives when the model has one, and ends with code 0.
 */
#include "tclirozavorovir.h"

#include "link/icomandos.h"
#include "link/tcontrole.h"
#include "tclicomum.h"

using namespace TCliComum;

// identificar: versions, quantities and numbering of the connected central.
void TCliRozavorovir::identificar()
{
    QString texto = QStringLiteral("modelo: %1\n").arg(fOpcoes.modelo);
    if (fModelo->identificacao)
        for (const TLinhaIdentificacao& l : fModelo->identificacao())
            texto += l.chave + QStringLiteral(": ") + l.valor + QLatin1Char('\n');
    escreve(stdout, texto);
    encerra(0);
}
