/*
 * A QTreeWidget that shows the shell's permission actions as leaves under category roots; each
 * leaf keeps an integer state in a custom data role and a matching drawn icon.
 * carregaArvoreDePermissoes builds the tree on first use and turns a permission string into one
 * state per leaf through TPermissoes, and recuperaPermissaoDaArvore turns the leaf states back
 * into a string in the same leaf order, so string positions depend on that order staying fixed.
 * Clicks on the icon area, double clicks and Space toggle a leaf and emit estadoAlterado.
 */
#include "shell/usuarios/tarvorepermissoes.h"

#include "register/tpermissoes.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Role of the state value, kept apart from Qt::UserRole, which holds the action name on each leaf.
constexpr int kPapelEstado = Qt::UserRole + 1;
constexpr int kTamanhoImagem = 16;

// The two state images: a red cross for blocked, a green tick for allowed.
QIcon imagemDoEstado(int estado)
{
    // A transparent 16×16 pixmap with a white rounded box; any state other than liberado is drawn
    // as the cross.
    QPixmap px(kTamanhoImagem, kTamanhoImagem);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    if (estado == TPermissoes::estadoLiberado) {
        p.setPen(QPen(QColor(20, 140, 40), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12, 4.5)}));
    } else {
        p.setPen(QPen(QColor(200, 30, 30), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    }
    return QIcon(px);
}

} // namespace

TArvorePermissoes::TArvorePermissoes(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(kTamanhoImagem, kTamanhoImagem));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(false);
}

void TArvorePermissoes::constroi()
{
    // Roots in order of first appearance; each action as a leaf of its category.
    for (int i = 0; i < int(TPermissoes::acoes.size()); ++i) {
        const QString categoria = QString::fromUtf8(TPermissoes::acoes[i].categoria);
        QTreeWidgetItem* raiz = nullptr;
        // Linear search for a root with the same caption, so actions of one category need not be
        // adjacent: categories A, B, A give two roots, the third action under A.
        for (int r = 0; r < topLevelItemCount() && !raiz; ++r)
            if (topLevelItem(r)->text(0) == categoria)
                raiz = topLevelItem(r);
        if (!raiz)
            raiz = new QTreeWidgetItem(this, {categoria});
        auto* folha = new QTreeWidgetItem(raiz, {QString::fromUtf8(TPermissoes::acoes[i].legenda)});
        folha->setData(0, Qt::UserRole, QString::fromLatin1(TPermissoes::acoes[i].nome));
    }
}

QList<QTreeWidgetItem*> TArvorePermissoes::folhas() const
{
    QList<QTreeWidgetItem*> lista;
    // The iterator needs a non-const tree; it walks depth-first in preorder, which gives the leaf
    // order used for the string positions.
    for (QTreeWidgetItemIterator it(const_cast<TArvorePermissoes*>(this)); *it; ++it)
        if ((*it)->childCount() == 0)
            lista << *it;
    return lista;
}

void TArvorePermissoes::carregaArvoreDePermissoes(const QString& permissao, bool habilitada)
{
    // The tree is built only on the first load; later loads reuse the same leaves.
    if (folhas().isEmpty())
        constroi();
    const QList<QTreeWidgetItem*> lista = folhas();
    // The leaf count is passed in and estados is indexed up to it, so one entry per leaf is
    // needed.
    const QList<int> estados = TPermissoes::estadosDaPermissao(permissao, int(lista.size()));
    for (int i = 0; i < lista.size(); ++i)
        setEstado(lista[i], estados[i]);
    expandAll();
    // A disabled tree takes no clicks or keys, so a read-only permission cannot be toggled.
    setEnabled(habilitada);
}

void TArvorePermissoes::alteraPermissaoArvore(bool liberar)
{
    for (QTreeWidgetItem* f : folhas())
        setEstado(f, liberar ? TPermissoes::estadoLiberado : TPermissoes::estadoBloqueado);
}

QString TArvorePermissoes::recuperaPermissaoDaArvore() const
{
    QList<int> estados;
    for (const QTreeWidgetItem* f : folhas())
        estados << estado(f);
    return TPermissoes::permissaoDosEstados(estados);
}

int TArvorePermissoes::estado(const QTreeWidgetItem* item)
{
    // Null, or an item never given a state such as a category root, reads as 0, meaning no state
    // image.
    return item ? item->data(0, kPapelEstado).toInt() : 0;
}

void TArvorePermissoes::setEstado(QTreeWidgetItem* item, int estado)
{
    if (!item)
        return;
    item->setData(0, kPapelEstado, estado);
    item->setIcon(0, imagemDoEstado(estado));
}

QRect TArvorePermissoes::retanguloEstado(const QTreeWidgetItem* item) const
{
    // State 0 gives no hit area, so only leaves react to clicks.
    if (estado(item) == 0)
        return {};
    const QRect r = visualItemRect(item);
    if (!r.isValid())
        return {};
    // The image is drawn first in the cell, after a small margin.
    return QRect(r.left(), r.top(), kTamanhoImagem + 6, r.height());
}

QTreeWidgetItem* TArvorePermissoes::itemNoEstado(const QPoint& p) const
{
    QTreeWidgetItem* item = itemAt(p);
    // The point must fall on an item's row and inside that item's state box.
    return item && retanguloEstado(item).contains(p) ? item : nullptr;
}

void TArvorePermissoes::alterna(QTreeWidgetItem* item)
{
    // Any state other than liberado becomes liberado, and liberado becomes bloqueado.
    setEstado(item, estado(item) == TPermissoes::estadoLiberado ? TPermissoes::estadoBloqueado
                                                                 : TPermissoes::estadoLiberado);
    emit estadoAlterado(item);
}

void TArvorePermissoes::mousePressEvent(QMouseEvent* e)
{
    // The hit is found before the base handler runs, and the toggle comes after it, so the leaf
    // gets the base click handling first.
    QTreeWidgetItem* item = e->button() == Qt::LeftButton ? itemNoEstado(e->position().toPoint()) : nullptr;
    QTreeWidget::mousePressEvent(e);
    if (item)
        alterna(item);
}

void TArvorePermissoes::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second click of a double click on the image toggles again, like two clicks.
    if (e->button() == Qt::LeftButton) {
        if (QTreeWidgetItem* item = itemNoEstado(e->position().toPoint())) {
            alterna(item);
            // Accepting and returning keeps the base double-click handling from also running for a
            // hit on the image.
            e->accept();
            return;
        }
    }
    QTreeWidget::mouseDoubleClickEvent(e);
}

void TArvorePermissoes::keyPressEvent(QKeyEvent* e)
{
    // With no current item or a root current, estado gives 0 and Space goes to the base tree.
    if (e->key() == Qt::Key_Space && estado(currentItem()) != 0) {
        alterna(currentItem());
        e->accept();
        return;
    }
    QTreeWidget::keyPressEvent(e);
}
