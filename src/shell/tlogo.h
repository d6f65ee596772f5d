#pragma once

#include <QLabel>
#include <QSize>

class QPainter;

// The product's logo at a fixed size, painted when shown (a pixmap of it would
// stay in memory for as long as the window).
class TLogo : public QLabel
{
public:
    explicit TLogo(const QSize& tamanho, QWidget* pai = nullptr);

    QSize sizeHint() const override { return fTamanho; }
    QSize minimumSizeHint() const override { return fTamanho; }
    // Draws it in the `tamanho` area from the painter's origin.
    static void desenha(QPainter& p, const QSize& tamanho);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSize fTamanho;
};
