#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

// Paints the owner-drawn panels of every status bar: 0 connection text, 1 the
// connection image, 2 firmware version, 3 database version, 4 telephone.
class TBarraDeStatusUtils
{
public:
    // Text of a panel (empty for the image panel).
    static QString textoPainel(int painel, bool estaConectado, const QString& versaoFw,
                               const QString& versaoHw, const QString& telefone);
    static void alteraStatus(QPainter& p, int painel, const QRect& rect, bool estaConectado,
                             const QString& versaoFw, const QString& versaoHw, const QString& telefone);
    // The 48 x 48 images: 0 disconnected, 1 connected.
    static QPixmap imagem(int indice);
    // "132" -> "1.3.2": the first three characters joined by ".".
    static QString versaoComPontos(const QString& versao);
};
