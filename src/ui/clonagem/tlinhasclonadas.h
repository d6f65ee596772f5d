#pragma once

#include "ui/clonagem/tclonecomponente.h"

#include <QGroupBox>
#include <QList>
#include <QString>

// The rows of a page cloned from a template box, one box per extension or
// trunk, tagged with its physical number; the template is the first row.
struct TLinhasClonadas
{
    QGroupBox* modelo = nullptr;
    QWidget* container = nullptr;
    QList<QGroupBox*> linhas;

    // Drops the rows of an earlier build (the template stays, shown only when
    // rows follow) and answers whether there are rows to build.
    bool reinicia(bool haLinhas)
    {
        for (QGroupBox* gb : linhas)
            if (gb != modelo)
                delete gb;
        linhas.clear();
        modelo->setVisible(haLinhas);
        return haLinhas;
    }

    // The control named `prefixo…` of the row of physical number `fisico`.
    template <class W>
    W* controle(int fisico, const QString& prefixo) const
    {
        for (QGroupBox* gb : linhas)
            if (TCloneComponente::tag(gb) == fisico)
                for (W* w : gb->findChildren<W*>())
                    if (w->objectName().startsWith(prefixo))
                        return w;
        return nullptr;
    }

    // The control named `prefixo…` of every row, in row order.
    template <class W>
    QList<W*> controles(const QString& prefixo) const
    {
        QList<W*> l;
        for (QGroupBox* gb : linhas)
            for (W* w : gb->findChildren<W*>())
                if (w->objectName().startsWith(prefixo)) {
                    l << w;
                    break;
                }
        return l;
    }
};
