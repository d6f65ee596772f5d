/*
 * Produces the text and pixels of the status panels from the values passed in, keeping no state of
 * its own. textoPainel maps panel indices to captions. alteraStatus paints one panel inside its
 * rectangle, and imagem draws the plug picture used by panel 1.
 */
#include "ui/janelas/tbarradestatusutils.h"

#include "modelos/tregistromodelos.h"

#include <QPainter>
#include <QPainterPath>

QString TBarraDeStatusUtils::versaoComPontos(const QString& versao)
{
    return versaoPontuada(versao);
}

QString TBarraDeStatusUtils::textoPainel(int painel, bool estaConectado, const QString& versaoFw,
                                         const QString& versaoHw, const QString& telefone)
{
    QString fw = versaoFw;
    QString hw = versaoHw;
    // Both captions hinge on the firmware version alone. Without it, panels 2 and 3 show their raw
    // values; with it, the database caption appears even when versaoHw is empty.
    if (!versaoFw.isEmpty()) {
        fw = QStringLiteral("Versão de firmware: ") + versaoComPontos(versaoFw);
        hw = QStringLiteral("Versão da base de dados: ") + versaoComPontos(versaoHw);
    }
    switch (painel) {
    case 0: return estaConectado ? QStringLiteral("Conectado") : QStringLiteral("Desconectado");
    case 2: return fw;
    case 3: return hw;
    case 4: return telefone;
    default: return {};
    }
}

void TBarraDeStatusUtils::alteraStatus(QPainter& p, int painel, const QRect& rect, bool estaConectado,
                                       const QString& versaoFw, const QString& versaoHw,
                                       const QString& telefone)
{
    p.save();
    // The clip keeps both the offset image and any text that still does not fit inside the panel.
    p.setClipRect(rect);
    p.fillRect(rect, p.background());
    if (painel == 1) {
        // The 48 x 48 image is shifted 12 left and 16 up, so its middle, where the plug is, falls
        // inside the panel.
        p.drawPixmap(rect.left() - 12, rect.top() - 16, imagem(estaConectado ? 1 : 0));
    } else {
        const QString texto = textoPainel(painel, estaConectado, versaoFw, versaoHw, telefone);
        const QRect area = rect.adjusted(5, 0, -2, 0);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        // The panels have fixed widths; a wide fallback font is condensed to fit.
        for (int estreito = 100; estreito >= 60 && QFontMetrics(f).horizontalAdvance(texto) > area.width();
             estreito -= 5)
            f.setStretch(estreito);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, texto);
    }
    p.restore();
}

QPixmap TBarraDeStatusUtils::imagem(int indice)
{
    // The visible part of a panel is the middle of the image: a plug, grey when
    // disconnected, green when connected.
    QPixmap px(48, 48);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // Any index other than 1 is drawn as disconnected, with a red slash across the plug.
    const QColor cor = indice == 1 ? QColor(30, 150, 60) : QColor(150, 150, 150);
    p.setPen(QPen(cor.darker(130), 1));
    p.setBrush(cor);
    // Half-pixel coordinates put the 1-pixel pen on pixel centres, so the edges stay sharp.
    p.drawRoundedRect(QRectF(20.5, 20.5, 11, 9), 2, 2);
    p.drawRect(QRectF(22.5, 17.5, 2, 3));
    p.drawRect(QRectF(27.5, 17.5, 2, 3));
    p.drawRect(QRectF(25, 29.5, 2, 4));
    if (indice != 1) {
        p.setPen(QPen(QColor(200, 40, 40), 2));
        p.drawLine(QPointF(18, 19), QPointF(34, 33));
    }
    return px;
}
