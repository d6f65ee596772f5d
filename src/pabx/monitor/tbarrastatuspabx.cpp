/*
 * Draws the PABX windows' status bar by hand. `setStatus` stores the connection state, versions
 * and telephone and schedules a repaint. Each panel's rectangle sums the widths of the panels
 * before it plus a 2-pixel gap. A panel's width is the larger of its configured width and its text
 * width. Panel 1 is drawn as a plug picture instead of text.
 */
#include "pabx/monitor/tbarrastatuspabx.h"

#include <QPainter>

TBarraStatusPabx::TBarraStatusPabx(QList<int> larguras, QWidget* parent)
    : QWidget(parent), fLarguras(std::move(larguras))
{
    setObjectName(QStringLiteral("StatusBar"));
    setFixedHeight(22);
}

void TBarraStatusPabx::setStatus(bool conectado, const QString& versaoFw, const QString& versaoHw,
                                 const QString& telefone)
{
    fConectado = conectado;
    fVersaoFw = versaoFw;
    fVersaoHw = versaoHw;
    fTelefone = telefone;
    update();
}

// Takes only the first three characters, each as its own part: "1325" gives "1.3.2", "12" gives
// "1.2" and "" gives "".
QString TBarraStatusPabx::versaoComPontos(const QString& versao)
{
    QStringList partes;
    for (int i = 0; i < qMin<int>(3, versao.size()); ++i)
        partes << versao.at(i);
    return partes.join(QLatin1Char('.'));
}

QString TBarraStatusPabx::textoPainel(int painel, bool conectado, const QString& versaoFw,
                                      const QString& versaoHw, const QString& telefone)
{
    QString fw = versaoFw, hw = versaoHw;
    // Labels are added only when a firmware version is known. Otherwise both versions are returned
    // exactly as given.
    if (!versaoFw.isEmpty()) {
        fw = QStringLiteral("Versão de firmware: ") + versaoComPontos(versaoFw);
        hw = QStringLiteral("Versão da base de dados: ") + versaoComPontos(versaoHw);
    }
    switch (painel) {
    case 0: return conectado ? QStringLiteral("Conectado") : QStringLiteral("Desconectado");
    case 2: return fw;
    case 3: return hw;
    case 4: return telefone;
    // Panel 1, the plug, and any out-of-range index have no text.
    default: return {};
    }
}

QString TBarraStatusPabx::textoPainel(int painel) const
{
    return textoPainel(painel, fConectado, fVersaoFw, fVersaoHw, fTelefone);
}

int TBarraStatusPabx::larguraPainel(int painel) const
{
    if (painel < 0 || painel >= fLarguras.size())
        return 0;
    // A panel grows to show its whole text (the version texts pass 150 pixels).
    QFont f = font();
    f.setPixelSize(12);
    // The 12 added pixels are padding. Example: configured 150 and text 180 wide gives 192.
    const int texto = painel == 1 ? 0 : QFontMetrics(f).horizontalAdvance(textoPainel(painel)) + 12;
    return qMax(fLarguras[painel], texto);
}

QRect TBarraStatusPabx::retanguloPainel(int painel) const
{
    int x = 0;
    // Stops at the configured panel count, so an index past the end lies just after the last
    // panel.
    for (int i = 0; i < painel && i < fLarguras.size(); ++i)
        x += larguraPainel(i) + 2;
    return QRect(x + 1, 2, larguraPainel(painel), height() - 3);
}

void TBarraStatusPabx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawLine(0, 0, width(), 0);
    QFont f = font();
    f.setPixelSize(12);
    p.setFont(f);
    for (int i = 0; i < fLarguras.size(); ++i) {
        const QRect r = retanguloPainel(i);
        if (i == 1) {
            // A plug: green when connected, grey and struck through when not.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            const QColor cor = fConectado ? QColor(30, 150, 60) : QColor(150, 150, 150);
            const QPointF c = QRectF(r).center();
            p.setPen(QPen(cor.darker(130), 1));
            p.setBrush(cor);
            p.drawRoundedRect(QRectF(c.x() - 5.5, c.y() - 3, 11, 8), 2, 2);
            p.drawRect(QRectF(c.x() - 3.5, c.y() - 6, 2, 3));
            p.drawRect(QRectF(c.x() + 1.5, c.y() - 6, 2, 3));
            if (!fConectado) {
                p.setPen(QPen(QColor(200, 40, 40), 2));
                p.drawLine(QPointF(c.x() - 7, c.y() - 6), QPointF(c.x() + 7, c.y() + 6));
            }
            p.restore();
        } else {
            p.setPen(palette().windowText().color());
            p.drawText(r.adjusted(5, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, textoPainel(i));
        }
        p.setPen(palette().mid().color());
        // Separator in the 2-pixel gap to the right of each panel.
        p.drawLine(r.right() + 1, r.top(), r.right() + 1, r.bottom());
    }
}
