/*
 * Adjusts each top-level window the first time it shows, through one event filter on the whole
 * application. The filter looks at every Show event and picks plain windows and dialogs that are
 * not yet marked. It marks each one with a dynamic property, so later showings leave it alone.
 * File dialogs are then sized and centred; other windows are centred only when they are not a
 * QDialog and their own code has not moved them. centraliza uses the owner's frame when the owner
 * is visible, else the screen's available area.
 */
#include "ui/janelas/tajustejanelas.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <QWidget>

namespace {

// Dynamic property set on a window once it has been seen; a window that hides and shows again
// keeps its place and size.
constexpr const char* propriedadeAjustada = "rozavorovirJanelaAjustada";

// Only Qt::Window and Qt::Dialog count; popups, tool windows and tooltips pass through untouched.
bool ehJanelaComum(const QWidget* w)
{
    const Qt::WindowType tipo = w->windowType();
    return tipo == Qt::Window || tipo == Qt::Dialog;
}

} // namespace

TAjusteJanelas::TAjusteJanelas(QObject* parent) : QObject(parent)
{
    // Without a QApplication there is nothing to filter; the destructor checks the same way.
    if (qApp)
        qApp->installEventFilter(this);
}

TAjusteJanelas::~TAjusteJanelas()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void TAjusteJanelas::centraliza(QWidget* janela)
{
    // The owner is the top-level window of the parent, so a window parented to a control inside an
    // editor centres on the editor itself.
    QWidget* dono = janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
    QRect area;
    if (dono && dono->isVisible())
        area = dono->frameGeometry();
    else if (QScreen* s = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    // With no visible owner and no screen the area is empty, and the window stays where Qt put it.
    if (area.isEmpty())
        return;
    QRect r(QPoint(0, 0), janela->frameGeometry().size());
    r.moveCenter(area.center());
    // Never half off the screen, whatever the owner's place.
    if (QScreen* s = janela->screen()) {
        const QRect tela = s->availableGeometry();
        // Example: screen 0..1919 and a window 800 wide centred at x = 1700 gives left 1300; the
        // upper bound 1920 - 800 = 1120 pulls it back to 1120. When the window is wider than the
        // screen, qMax makes the bound the screen's left, so its left edge stays visible.
        r.moveLeft(qBound(tela.left(), r.left(), qMax(tela.left(), tela.right() - r.width() + 1)));
        r.moveTop(qBound(tela.top(), r.top(), qMax(tela.top(), tela.bottom() - r.height() + 1)));
    }
    janela->move(r.topLeft());
}

void TAjusteJanelas::dimensionaDialogoArquivo(QWidget* dialogo)
{
    auto* d = qobject_cast<QFileDialog*>(dialogo);
    if (!d)
        return;
    // expandedTo only grows, so a dialog already larger than 780 x 480 keeps its size.
    d->resize(d->size().expandedTo(QSize(larguraDialogoArquivo, alturaDialogoArquivo)));
    d->setViewMode(QFileDialog::Detail);
    // The detail view may hold several tree views; each header is widened on its own.
    for (QTreeView* v : d->findChildren<QTreeView*>()) {
        QHeaderView* h = v->header();
        if (!h || h->count() == 0)
            continue;
        if (h->sectionSize(0) < larguraColunaNome)
            h->resizeSection(0, larguraColunaNome);
        // Portuguese captions ("Data de modificação") are longer than Qt's defaults.
        const QFontMetrics fm(h->font());
        for (int c = 1; c < h->count(); ++c) {
            const QString legenda = h->model()->headerData(c, Qt::Horizontal).toString();
            // Caption width plus two average characters and 16 pixels of margin; sections are only
            // ever widened, never shrunk.
            const int largura = fm.horizontalAdvance(legenda) + 2 * fm.averageCharWidth() + 16;
            if (h->sectionSize(c) < largura)
                h->resizeSection(c, largura);
        }
    }
}

bool TAjusteJanelas::eventFilter(QObject* o, QEvent* e)
{
    // Every path returns false, so each event still reaches its target; the filter only watches.
    if (e->type() != QEvent::Show || !o->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(o);
    if (!w->isWindow() || !ehJanelaComum(w) || w->property(propriedadeAjustada).toBool())
        return false;
    w->setProperty(propriedadeAjustada, true);
    if (qobject_cast<QFileDialog*>(w)) {
        dimensionaDialogoArquivo(w);
        // Qt placed it for its old size.
        centraliza(w);
        return false;
    }
    // QDialog subclasses and windows with WA_Moved keep their own placement. They are already
    // marked, so they are never reconsidered.
    if (qobject_cast<QDialog*>(w) || w->testAttribute(Qt::WA_Moved))
        return false;
    centraliza(w);
    return false;
}
