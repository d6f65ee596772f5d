/*
 * Draws a fixed-height status bar whose panels have the widths given at construction. setStatus
 * stores the connection state, versions and telephone, then asks for a repaint. paintEvent walks
 * the panels, gets each rectangle from retanguloPainel, hands the drawing to TBarraDeStatusUtils
 * and draws a separator line after each panel.
 */
#include "ui/janelas/tbarradestatus.h"

#include "ui/janelas/tbarradestatusutils.h"

#include <QPainter>
#include <QStyleOption>

TBarraDeStatus::TBarraDeStatus(QList<int> larguras, QWidget* parent)
    : QWidget(parent), fLarguras(std::move(larguras))
{
    setFixedHeight(22);
    setAutoFillBackground(true);
}

void TBarraDeStatus::setStatus(bool conectado, const QString& versaoFw, const QString& versaoHw,
                               const QString& telefone)
{
    fConectado = conectado;
    fVersaoFw = versaoFw;
    fVersaoHw = versaoHw;
    fTelefone = telefone;
    update();
}

QString TBarraDeStatus::textoPainel(int painel) const
{
    return TBarraDeStatusUtils::textoPainel(painel, fConectado, fVersaoFw, fVersaoHw, fTelefone);
}

QRect TBarraDeStatus::retanguloPainel(int painel) const
{
    int x = 0;
    // Each earlier panel adds its width plus 2 pixels of gap. Example: widths {80, 30} give panel
    // 2 an x of 80 + 2 + 30 + 2 = 114, drawn from 115. A panel past the list gets width 0 at the
    // end of the last one.
    for (int i = 0; i < painel && i < fLarguras.size(); ++i)
        x += fLarguras[i] + 2;
    const int w = painel < fLarguras.size() ? fLarguras[painel] : 0;
    return QRect(x + 1, 2, w, height() - 3);
}

void TBarraDeStatus::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setBackground(palette().window());
    p.setPen(palette().mid().color());
    p.drawLine(0, 0, width(), 0);
    for (int i = 0; i < fLarguras.size(); ++i) {
        const QRect r = retanguloPainel(i);
        TBarraDeStatusUtils::alteraStatus(p, i, r, fConectado, fVersaoFw, fVersaoHw, fTelefone);
        p.setPen(palette().mid().color());
        p.drawLine(r.right() + 1, r.top(), r.right() + 1, r.bottom());
    }
}
