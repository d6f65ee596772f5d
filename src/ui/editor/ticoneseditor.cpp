/*
 * Paints the editors' tool-button icons and logo page with QPainter at run time. icone draws each
 * TIcone on a transparent 32 x 32 pixmap and wraps the result in a QIcon. It builds pages from
 * desenhaFolha and arrows from desenhaSeta, which paint in call order, so later shapes cover
 * earlier ones. desenhaLogo paints on the caller's painter in the 520 x 220 area given by
 * larguraLogo and alturaLogo, and restores the painter's state afterwards.
 */
#include "ui/editor/ticoneseditor.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Draws a sheet whose top-right corner is cut by a 6-pixel diagonal. It is ruled every 4 pixels,
// from 10 below the top to more than 3 above the bottom. For r from y 3.5 to 25.5, the rules fall
// at 13.5, 17.5 and 21.5.
void desenhaFolha(QPainter& p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(QColor(90, 110, 140), 1.2));
    p.setBrush(QColor(250, 252, 255));
    p.drawPath(path);
    p.setPen(QPen(QColor(170, 185, 205), 1));
    for (qreal y = r.top() + 10; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

void desenhaSeta(QPainter& p, QPointF centro, bool paraBaixo, QColor cor)
{
    // s mirrors the arrow vertically. When pointing down, the 6-wide shaft runs from 7 above
    // centro down to centro, and the 14-wide head ends 7 below it. When pointing up, everything
    // flips.
    const qreal s = paraBaixo ? 1 : -1;
    QPainterPath path;
    path.moveTo(centro.x() - 3, centro.y() - 7 * s);
    path.lineTo(centro.x() + 3, centro.y() - 7 * s);
    path.lineTo(centro.x() + 3, centro.y());
    path.lineTo(centro.x() + 7, centro.y());
    path.lineTo(centro.x(), centro.y() + 7 * s);
    path.lineTo(centro.x() - 7, centro.y());
    path.lineTo(centro.x() - 3, centro.y());
    path.closeSubpath();
    // The outline is the fill colour darkened, so each arrow colour gets a matching edge.
    p.setPen(QPen(cor.darker(140), 1));
    p.setBrush(cor);
    p.drawPath(path);
}

} // namespace

QIcon TIconesEditor::icone(TIcone tipo)
{
    QPixmap px(32, 32);
    // The transparent fill lets the button's background show around the drawing.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor verde(40, 160, 70), azul(40, 110, 200);
    switch (tipo) {
    case TIcone::ReceberPagina:
    case TIcone::EnviarPagina:
        desenhaFolha(p, QRectF(5.5, 3.5, 17, 22));
        // The arrow sits over the page's lower-right corner: green and pointing down for
        // receiving, blue and pointing up for sending.
        desenhaSeta(p, QPointF(22, 22), tipo == TIcone::ReceberPagina,
                    tipo == TIcone::ReceberPagina ? verde : azul);
        break;
    case TIcone::ReceberTudo:
    case TIcone::EnviarTudo:
        // Three pages are offset 4 pixels diagonally and drawn back to front, so the lower-left
        // page ends up on top.
        desenhaFolha(p, QRectF(9.5, 1.5, 15, 19));
        desenhaFolha(p, QRectF(5.5, 5.5, 15, 19));
        desenhaFolha(p, QRectF(1.5, 9.5, 15, 19));
        desenhaSeta(p, QPointF(23, 22), tipo == TIcone::ReceberTudo, tipo == TIcone::ReceberTudo ? verde : azul);
        break;
    case TIcone::Monitor:
    case TIcone::Terminal:
        p.setPen(QPen(QColor(60, 75, 100), 1.4));
        p.setBrush(tipo == TIcone::Monitor ? QColor(215, 232, 250) : QColor(30, 35, 45));
        p.drawRoundedRect(QRectF(3.5, 4.5, 25, 17), 2, 2);
        // A vertical post and a base line sit under the screen rectangle.
        p.drawLine(QPointF(16, 21.5), QPointF(16, 26.5));
        p.drawLine(QPointF(10, 27), QPointF(22, 27));
        if (tipo == TIcone::Monitor) {
            p.setPen(Qt::NoPen);
            // Two rows of three cells. The lower row takes the next colour in the cycle through (i
            // + 1) % 3, so the differently coloured cell moves one place left between the rows.
            const QColor cores[3] = {QColor(166, 202, 240), QColor(230, 60, 60), QColor(166, 202, 240)};
            for (int i = 0; i < 3; ++i) {
                p.setBrush(cores[i]);
                p.drawRect(QRectF(6.5 + i * 7, 8.5, 5, 4));
                p.setBrush(cores[(i + 1) % 3]);
                p.drawRect(QRectF(6.5 + i * 7, 14, 5, 4));
            }
        } else {
            // On the dark screen, two green segments form a ">" and a third forms a "_" below and
            // to its right.
            p.setPen(QPen(QColor(90, 220, 110), 1.5));
            p.drawLine(QPointF(7, 9), QPointF(11, 12));
            p.drawLine(QPointF(11, 12), QPointF(7, 15));
            p.drawLine(QPointF(13, 16), QPointF(19, 16));
        }
        break;
    case TIcone::Gerar:
        desenhaFolha(p, QRectF(5.5, 3.5, 17, 22));
        p.setPen(QPen(QColor(40, 110, 200), 2));
        p.drawLine(QPointF(9, 10), QPointF(19, 10));
        p.drawLine(QPointF(9, 15), QPointF(19, 15));
        p.drawLine(QPointF(9, 20), QPointF(15, 20));
        desenhaSeta(p, QPointF(23, 22), true, QColor(40, 160, 70));
        break;
    // A rounded body with two small pins on top and a line leaving from below.
    case TIcone::Conexao:
        p.setPen(QPen(QColor(60, 75, 100), 1.4));
        p.setBrush(QColor(235, 200, 80));
        p.drawRoundedRect(QRectF(8.5, 10.5, 15, 11), 2, 2);
        p.drawRect(QRectF(11.5, 5.5, 3, 5));
        p.drawRect(QRectF(17.5, 5.5, 3, 5));
        p.drawLine(QPointF(16, 21.5), QPointF(16, 28));
        break;
    }
    return QIcon(px);
}


void TIconesEditor::desenhaLogo(QPainter& p, const QString& modelo)
{
    // The caller's painter state is saved here and restored at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs over the area's full 220-pixel height.
    QLinearGradient g(0, 0, 0, 220);
    g.setColorAt(0, QColor(236, 243, 251));
    g.setColorAt(1, QColor(201, 216, 236));
    p.setPen(QPen(QColor(159, 179, 207), 1));
    p.setBrush(g);
    // The half-pixel offset and the 519 x 219 size keep the one-pixel border on pixel centres and
    // inside the 520 x 220 area.
    p.drawRoundedRect(QRectF(0.5, 0.5, 519, 219), 14, 14);
    // If the named family is not installed, Qt substitutes another font.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(31, 59, 99));
    // Three centred bands: the name at 44 px bold in y 40 to 100, the model at 22 px in y 105 to
    // 139, and the hint at 13 px in y 150 to 174.
    p.drawText(QRect(0, 40, 520, 60), Qt::AlignCenter, QStringLiteral("Rozavorovir"));
    f.setPixelSize(22);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(60, 90, 130));
    p.drawText(QRect(0, 105, 520, 34), Qt::AlignCenter, modelo);
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(QRect(0, 150, 520, 24), Qt::AlignCenter,
               QStringLiteral("Escolha uma configuração no menu acima"));
    p.restore();
}

