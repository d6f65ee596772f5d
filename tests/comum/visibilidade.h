#pragma once

#include <QRegion>
#include <QWidget>

// Whether a widget can be seen whole: shown, not clipped by any parent (a
// container too small, a scroll area's viewport) and inside its window.
inline bool inteiroNaJanela(const QWidget* w)
{
    if (!w || !w->isVisible())
        return false;
    if (w->visibleRegion() != QRegion(w->rect()))
        return false;
    const QRect naJanela(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return w->window()->rect().contains(naJanela);
}
