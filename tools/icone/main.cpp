// Draws the console's icon in the sizes the desktop's hicolor theme uses:
// rozavorovir-icone DIR  ->  DIR/<n>x<n>/apps/rozavorovir.png
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

QImage icone(int n)
{
    // The image starts fully transparent so the corners outside the rounded square stay clear.
    QImage img(n, n, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The margin is a sixteenth of the side: for n=32, m=2 and the square is 28 pixels wide from
    // (2,2).
    const qreal m = n / 16.0;
    const QRectF r(m, m, n - 2 * m, n - 2 * m);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(28, 76, 140));
    g.setColorAt(1, QColor(14, 44, 92));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, n / 6.0, n / 6.0);

    // A keypad of three by three dots under the initial, for the sizes that show it.
    if (n >= 32) {
        p.setBrush(QColor(190, 214, 245));
        // For n=64 the width is 56 and the step is about 10.8; the radius is at least one pixel,
        // so at n=32 (32/40=0.8) the dots still show.
        const qreal passo = r.width() / 5.2, raio = qMax(1.0, n / 40.0);
        // The origin sits one step left of centre, so the three columns fall at centre minus a
        // step, centre and centre plus a step; rows are 0.55 of a step apart.
        const QPointF origem(r.center().x() - passo, r.top() + r.height() * 0.64);
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 3; ++c)
                p.drawEllipse(origem + QPointF(c * passo, l * passo * 0.55), raio, raio);
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // Without the keypad the letter takes a larger share: n=16 gives an 11-pixel font, n=64 a
    // 33-pixel one.
    f.setPixelSize(int(n * (n >= 32 ? 0.52 : 0.7)));
    p.setFont(f);
    p.setPen(Qt::white);
    // With the keypad the letter is centred in the top 62% of the square, above the dots.
    const QRectF alto = n >= 32 ? QRectF(r.left(), r.top(), r.width(), r.height() * 0.62) : r;
    p.drawText(alto, Qt::AlignCenter, QStringLiteral("R"));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is set before QGuiApplication is built, so no display is needed to draw and
    // save.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: rozavorovir-icone PASTA\n");
        return 2;
    }
    // Each size goes to its own folder; the first failure ends with 1, leaving the sizes already
    // written in place.
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString pasta = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(n);
        if (!QDir().mkpath(pasta) || !icone(n).save(pasta + QStringLiteral("/rozavorovir.png"))) {
            std::fprintf(stderr, "não foi possível gravar em %s\n", qPrintable(pasta));
            return 1;
        }
    }
    return 0;
}
