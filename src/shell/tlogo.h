#pragma once

#include <QPixmap>
#include <QSize>

// The product's logo, drawn at the size asked.
class TLogo
{
public:
    static QPixmap imagem(const QSize& tamanho);
};
