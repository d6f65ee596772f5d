#pragma once

#include "pabx/comandos/portaspabx.h"

#include "pabx/monitor/ttfrmctipabx.h"

#include <QPointer>

class IRelogio;
class QWidget;
class TTFrmCTIPABX;

// The monitor port with the real window: "abre" makes the monitor over `pai`,
// shows it window-modal without blocking, and runs `aoFechar` once when it
// closes; the window is freed then. Registers itself while it exists.
class TPortaMonitorPabx : public IPortaMonitorPabx
{
public:
    explicit TPortaMonitorPabx(QWidget* pai, IRelogio* relogio = nullptr);
    ~TPortaMonitorPabx() override;

    bool existe() const override { return !fJanela.isNull(); }
    void abre(std::function<void()> aoFechar) override;
    void rxStatusRamaisTronco(const QByteArray& payload) override;

    // For the shell's monitor port: whether it shows, and closing it.
    bool visivel() const;
    void fecha();
    TTFrmCTIPABX* janela() const { return fJanela; }

private:
    QPointer<QWidget> fPai;
    IRelogio* fRelogio;
    QPointer<TTFrmCTIPABX> fJanela;
};
