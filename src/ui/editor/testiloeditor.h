#pragma once

#include <QProxyStyle>

class QPalette;
class QWidget;

// The editors' look without a style sheet over the whole window: a sheet makes
// Qt keep rules for every widget under it (thousands of rows), so the frames of
// the group boxes are drawn here and the colours come from the palette. It
// changes nothing outside an editor window.
class TEstiloEditor : public QProxyStyle
{
    Q_OBJECT
public:
    // Makes the application's style this one over the style in use (once).
    static void instala();
    // The editor window's palette and background.
    static void aplicaPaleta(QWidget* editor);
    // Style sheets of the few widgets that keep one: menu bar, tool panel, page header.
    static QString folhaMenu();
    static QString folhaFerramentas();
    static QString folhaCabecalho();

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override;

private:
    explicit TEstiloEditor(QStyle* base);
};
