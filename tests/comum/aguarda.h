#pragma once

// Waits until `f` holds, at most `ms` of real time. Unlike QTest::qWaitFor, which
// sleeps 10 ms between rounds of events (so every request/answer with the simulator
// costs a slice), the thread sleeps in the event loop until something happens: a
// packet, a timer. A 5 ms tick bounds the wait for conditions no event announces
// (a file another process writes).
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

inline bool aguarda(const std::function<bool()>& f, int ms = 5000)
{
    if (f())
        return true;
    const QDeadlineTimer prazo(ms);
    QTimer tique;
    tique.start(5);
    QAbstractEventDispatcher* despachante = QAbstractEventDispatcher::instance();
    for (;;) {
        despachante->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (f())
            return true;
        if (prazo.hasExpired())
            return false;
    }
}
