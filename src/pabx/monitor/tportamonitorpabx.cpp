/*
 * Adapts the monitor dialog to the monitor port. It registers itself with `TPortasPabx` on
 * construction and unregisters in its destructor only if it is still the registered port.
 * `fJanela` is a QPointer that turns null once the dialog deletes itself on close, so `existe`,
 * `visivel`, `fecha` and `rxStatusRamaisTronco` all check it first.
 */
#include "pabx/monitor/tportamonitorpabx.h"

#include "link/trelogio.h"
#include "pabx/monitor/ttfrmctipabx.h"

#include <QWidget>

TPortaMonitorPabx::TPortaMonitorPabx(QWidget* pai, IRelogio* relogio)
    : fPai(pai), fRelogio(relogio ? relogio : &IRelogio::real())
{
    TPortasPabx::define(static_cast<IPortaMonitorPabx*>(this));
}

TPortaMonitorPabx::~TPortaMonitorPabx()
{
    if (&TPortasPabx::monitor() == this)
        TPortasPabx::define(static_cast<IPortaMonitorPabx*>(nullptr));
    // Deletes a window still open; if it was already freed, `data()` is null.
    delete fJanela.data();
}

void TPortaMonitorPabx::abre(std::function<void()> aoFechar)
{
    if (fJanela) {
        fJanela->raise();
        return;
    }
    fJanela = new TTFrmCTIPABX(*fRelogio, fPai);
    fJanela->setAttribute(Qt::WA_DeleteOnClose);
    // The shared flag makes `aoFechar` run once even though both `finished` and `destroyed` fire
    // on a normal close.
    auto chamado = std::make_shared<bool>(false);
    auto fim = [aoFechar, chamado] {
        if (*chamado)
            return;
        *chamado = true;
        if (aoFechar)
            aoFechar();
    };
    QObject::connect(fJanela, &QDialog::finished, fJanela, fim);
    // Freed without closing (its owner went first): the flow still has to stop.
    QObject::connect(fJanela, &QObject::destroyed, fim);
    fJanela->mostraFrm();
    // `open()` shows the dialog window-modal and returns at once.
    fJanela->open();
}

void TPortaMonitorPabx::rxStatusRamaisTronco(const QByteArray& payload)
{
    if (fJanela)
        fJanela->rxStatusRamaisTronco(payload);
}

bool TPortaMonitorPabx::visivel() const { return fJanela && fJanela->isVisible(); }

void TPortaMonitorPabx::fecha()
{
    if (fJanela)
        fJanela->reject();
}
