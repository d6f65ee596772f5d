/*
 * Gives register grids one shared setup: whole-row single selection, no editing, no vertical
 * header, rows 20 px high. A delegate paints alternating row colours with a fixed font, and an
 * event filter swallows Ctrl+Delete.
 */
#include "shell/ttabelautils.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>

namespace {
class TFiltroCtrlDel : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Swallowing both the shortcut override and the key press keeps Ctrl+Delete from reaching
        // shortcuts and the view.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (TTabelaUtils::desabCtrlDel(k->key(), k->modifiers())) {
                e->accept();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }
};
} // namespace

QColor TTabelaUtils::corDaLinha(int linha)
{
    // Record numbers start at 1: the first row is odd.
    return (linha + 1) % 2 ? QColor(240, 244, 248) : QColor(Qt::white);
}

bool TTabelaUtils::desabCtrlDel(int key, Qt::KeyboardModifiers shift)
{
    // Masking out the keypad modifier lets keypad Delete match too. Ctrl+Shift+Delete does not
    // match.
    return key == Qt::Key_Delete && (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

void TTabelaUtils::configuraGrade(QTableView* grade)
{
    // The delegate and the filter are children of the grid, so they are deleted with it.
    grade->setItemDelegate(new TDelegadoZebra(grade));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setVisible(false);
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->horizontalHeader()->setHighlightSections(false);
    grade->setShowGrid(true);
    grade->installEventFilter(new TFiltroCtrlDel(grade));
}

void TDelegadoZebra::paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    p->save();
    const bool selecionada = opcao.state & QStyle::State_Selected;
    // Fills the whole cell itself, then draws only the display text, left-aligned with 2 px
    // margins.
    p->fillRect(opcao.rect, selecionada ? opcao.palette.highlight().color() : TTabelaUtils::corDaLinha(indice.row()));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    p->setFont(f);
    p->setPen(selecionada ? opcao.palette.highlightedText().color() : QColor(Qt::black));
    p->drawText(opcao.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                indice.data(Qt::DisplayRole).toString());
    p->restore();
}
