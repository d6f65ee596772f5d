#pragma once

#include <QByteArray>
#include <functional>

// The status monitor as a command set sees it; each model's monitor port derives
// from it. The defaults describe "no monitor open".
class IPortaMonitorEventos
{
public:
    virtual ~IPortaMonitorEventos() = default;
    virtual bool existe() const { return false; }
    // Shows the monitor; `aoFechar` runs once when it closes.
    virtual void abre(std::function<void()> aoFechar)
    {
        if (aoFechar)
            aoFechar();
    }
    virtual void rxStatusRamaisTronco(const QByteArray& payload) {}
};
