/*
 * Paints the logo straight onto the widget at a fixed size, centred in whatever space the layout
 * gives it. The drawing lives in a static method that takes any painter, so other code can paint
 * the same logo.
 */
#include "shell/tlogo.h"

#include <QLinearGradient>
#include <QPainter>

TLogo::TLogo(const QSize& tamanho, QWidget* pai) : QLabel(pai), fTamanho(tamanho) {}

void TLogo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Offsets the painter so the fixed-size logo sits centred. For example, a 400×100 widget with
    // a 320×84 logo shifts by (40, 8).
    p.translate((width() - fTamanho.width()) / 2, (height() - fTamanho.height()) / 2);
    desenha(p, fTamanho);
}

void TLogo::desenha(QPainter& p, const QSize& tamanho)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Insets the rectangle by half a pixel so its edges fall on whole pixels.
    const QRectF r(0.5, 0.5, tamanho.width() - 1, tamanho.height() - 1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(28, 76, 140));
    g.setColorAt(1, QColor(14, 44, 92));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 8, 8);

    QFont titulo(QStringLiteral("DejaVu Sans"));
    titulo.setBold(true);
    // The title is 36% of the height, but at least 12 px. At 84 px high that gives 3024/100 = 30
    // px.
    titulo.setPixelSize(qMax(12, tamanho.height() * 36 / 100));
    p.setFont(titulo);
    p.setPen(Qt::white);
    const QRectF alto(r.left(), r.top() + r.height() * 0.08, r.width(), r.height() * 0.55);
    p.drawText(alto, Qt::AlignCenter, QStringLiteral("Rozavorovir"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    // The subtitle is 15% of the height, at least 9 px; at 84 px that is 12 px.
    sub.setPixelSize(qMax(9, tamanho.height() * 15 / 100));
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(sub);
    p.setPen(QColor(190, 214, 245));
    const QRectF baixo(r.left(), r.top() + r.height() * 0.60, r.width(), r.height() * 0.30);
    p.drawText(baixo, Qt::AlignCenter, QStringLiteral("ZOVOVUR NORVA"));
    // Restoring the saved state hands the caller's painter back unchanged.
    p.restore();
}
