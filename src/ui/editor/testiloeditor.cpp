/*
 * Draws the editor windows' group boxes itself, as a proxy over the application's current style,
 * and supplies the editors' palette and the few style sheets they still use. instala wraps the
 * style in use once. After that, subControlRect and drawComplexControl handle only non-checkable
 * group boxes whose top-level window has a true "editorModelo" property, and hand every other
 * control to the base style. drawComplexControl asks subControlRect for the title and frame
 * rectangles, so both share the same geometry constants. The palette and style-sheet helpers are
 * static and keep no state.
 */
#include "ui/editor/testiloeditor.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QWidget>

namespace {

// A group box's frame starts this far below its top; its title sits across
// the frame's top line, this far from the left, with a little room either side.
constexpr int margemTopo = 10;
constexpr int recuoTitulo = 12;
constexpr int folgaTitulo = 4;
const QColor corBorda(0xb7, 0xc6, 0xda);
const QColor corTitulo(0x1f, 0x3b, 0x63);

bool emEditor(const QWidget* w)
{
    // The property is read on the top-level window, so any widget inside a marked window counts. A
    // null widget, or a window without the property (an invalid QVariant gives false), leaves the
    // drawing to the base style.
    return w && w->window()->property("editorModelo").toBool();
}

// Checkable boxes keep the base style's drawing (no editor page uses one).
const QStyleOptionGroupBox* caixaDoEditor(const QStyleOptionComplex* opt, const QWidget* w)
{
    // qstyleoption_cast gives null when opt is not a group-box option, which also sends the
    // control back to the base style.
    const auto* gb = qstyleoption_cast<const QStyleOptionGroupBox*>(opt);
    if (!gb || (gb->subControls & QStyle::SC_GroupBoxCheckBox) || !emEditor(w))
        return nullptr;
    return gb;
}

QFont fonteTitulo(const QWidget* w)
{
    // The bold title font is built the same way for measuring in subControlRect and for drawing,
    // so the text fits the measured rectangle. Here w is never null, because caixaDoEditor has
    // already required emEditor(w).
    QFont f = w->font();
    f.setBold(true);
    return f;
}

} // namespace

TEstiloEditor::TEstiloEditor(QStyle* base) : QProxyStyle(base) {}

void TEstiloEditor::instala()
{
    // Returning here keeps a second call from wrapping the proxy in another proxy.
    if (qobject_cast<TEstiloEditor*>(QApplication::style()))
        return;
    // A fresh instance of the style in use, created by its name, becomes the base. QProxyStyle
    // takes ownership of the base, and QApplication takes ownership of the proxy.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new TEstiloEditor(base));
}

void TEstiloEditor::aplicaPaleta(QWidget* editor)
{
    // Starts from the editor's current palette, so any role not set here keeps its value.
    QPalette p = editor->palette();
    p.setColor(QPalette::Window, QColor(0xf4, 0xf7, 0xfb));
    p.setColor(QPalette::WindowText, QColor(0x22, 0x22, 0x22));
    p.setColor(QPalette::Text, QColor(0x11, 0x11, 0x11));
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text})
        p.setColor(QPalette::Disabled, r, QColor(0x8d, 0x96, 0xa3));
    editor->setPalette(p);
    // Without auto-fill, the Window colour would not paint the editor's background.
    editor->setAutoFillBackground(true);
}

QString TEstiloEditor::folhaMenu()
{
    return QStringLiteral(R"(
QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #34598f, stop:1 #1f3b63);
           color: white; font-weight: bold; padding: 4px 6px; }
QMenuBar::item { padding: 6px 14px; background: transparent; border-radius: 3px; }
QMenuBar::item:selected { background: #4b74ad; }
QMenuBar::item:disabled { color: #8b9bb4; }
QMenu { background: #ffffff; border: 1px solid #9fb3cf; padding: 4px 0; font-weight: normal; }
QMenu::item { padding: 5px 28px 5px 22px; color: #1b2a40; }
QMenu::item:selected { background: #dbe6f5; }
QMenu::item:disabled { color: #9aa6b6; }
QMenu::separator { height: 1px; background: #c9d6e6; margin: 4px 10px; }
QLabel#lblSecaoMenu { font-weight: bold; color: #1f3b63; background: #eef3fa; padding: 5px 12px;
                      border-bottom: 1px solid #c9d6e6; }
)");
}

QString TEstiloEditor::folhaFerramentas()
{
    return QStringLiteral(R"(
QFrame#pnlFerramentas { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde7f3);
                        border-bottom: 1px solid #9fb3cf; }
QToolButton { border: 1px solid transparent; border-radius: 4px; padding: 2px; }
QToolButton:hover { border-color: #9fb3cf; background: #eef3fa; }
QToolButton:disabled { color: #8d96a3; }
)");
}

QString TEstiloEditor::folhaCabecalho()
{
    return QStringLiteral("QLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3fa, stop:1 #d3e0f0);"
                          " color: #1f3b63; font-weight: bold; border-bottom: 1px solid #9fb3cf; }");
}

QRect TEstiloEditor::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                    const QWidget* w) const
{
    // Checkable boxes, boxes outside editor windows and all other controls get the base style's
    // geometry.
    const QStyleOptionGroupBox* gb = cc == CC_GroupBox ? caixaDoEditor(opt, w) : nullptr;
    if (!gb)
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    const QRect r = gb->rect;
    switch (sc) {
    case SC_GroupBoxFrame:
        // The frame starts margemTopo below the top, while the title starts at the top itself. For
        // a box from y 0 to 99, the frame spans y 10 to 99 and the title crosses its top line.
        return r.adjusted(0, margemTopo, 0, 0);
    case SC_GroupBoxContents:
        // The contents sit one pixel inside the one-pixel border on every side.
        return r.adjusted(1, margemTopo + 1, -1, -1);
    case SC_GroupBoxLabel: {
        // An empty title gives a null rectangle, which drawComplexControl reads as no title: no
        // clipping and no text.
        if (gb->text.isEmpty())
            return {};
        const QFontMetrics fm(fonteTitulo(w));
        // For a box at x 0, the title starts at 0 + 12 + 4 = 16. It is as wide as the bold text's
        // advance and one line high.
        return {r.left() + recuoTitulo + folgaTitulo, r.top(), fm.horizontalAdvance(gb->text), fm.height()};
    }
    default:
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }
}

void TEstiloEditor::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                       const QWidget* w) const
{
    const QStyleOptionGroupBox* gb = cc == CC_GroupBox ? caixaDoEditor(opt, w) : nullptr;
    if (!gb) {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        return;
    }
    // Saving and restoring keeps the antialiasing, clip, pen, brush and font set here out of the
    // caller's painter.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect titulo = subControlRect(cc, opt, SC_GroupBoxLabel, w);
    if (!titulo.isEmpty()) {
        // The frame's line stops under the title.
        QRegion fora(gb->rect);
        // The clip removes the title widened by folgaTitulo on each side. A title at x 16 with
        // width 50 therefore cuts the frame line from x 12 to x 70.
        fora -= titulo.adjusted(-folgaTitulo, 0, folgaTitulo, 0);
        p->setClipRegion(fora);
    }
    // The half-pixel inset centres the one-pixel pen on pixel centres, so the antialiased border
    // stays sharp and inside the frame.
    const QRectF moldura = QRectF(subControlRect(cc, opt, SC_GroupBoxFrame, w)).adjusted(0.5, 0.5, -0.5, -0.5);
    p->setPen(QPen(corBorda, 1));
    p->setBrush(Qt::white);
    p->drawRoundedRect(moldura, 4, 4);
    // Clipping must be off before the text is drawn, because the title lies in the region that was
    // cut out.
    p->setClipping(false);
    if (!titulo.isEmpty()) {
        p->setFont(fonteTitulo(w));
        p->setPen(corTitulo);
        // TextShowMnemonic underlines the shortcut letter instead of showing its ampersand.
        p->drawText(titulo, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, gb->text);
    }
    p->restore();
}
