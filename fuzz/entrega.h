#pragma once

#include "link/tcontrole.h"

#include <QByteArray>
#include <QList>

// A chunk's packets reach the controller in one call, as the link hands over a
// read: a lone packet as it is, several joined in `juntos` (its room kept
// between chunks) without a fresh buffer.
inline void entrega(TControle& controle, QByteArray& juntos, const QList<QByteArray>& pacotes)
{
    if (pacotes.size() == 1) {
        controle.recebeDados(pacotes.first());
    } else if (pacotes.size() > 1) {
        juntos.truncate(0);
        for (const QByteArray& p : pacotes)
            juntos += p;
        controle.recebeDados(juntos);
    }
}
