/*
 * Duplicates a template widget into a container once per numbered entry of a list. Each copy is a
 * fresh instance of the same class, built from a factory table or the meta-object, given the
 * template's non-default properties, renamed and captioned through TRegrasClonagem, placed by
 * fPosicionador and handed to the optional event callback. Group boxes and plain panels have their
 * child widgets copied recursively. The one-digit clone renames the template for the first entry;
 * the three-digit clone keeps the template as entry 0 and copies entries 1 onward.
 */
#include "ui/clonagem/tclonecomponente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

namespace {

QHash<QByteArray, TCloneComponente::TFabrica>& fabricas()
{
    // Built once on first use; registraClasse adds to the same table. Lookup is by exact class
    // name, so any other class falls back to QMetaObject::newInstance.
    static QHash<QByteArray, TCloneComponente::TFabrica> f = [] {
        QHash<QByteArray, TCloneComponente::TFabrica> h;
        // A template lambda: the null pointer argument only carries the class W whose constructor
        // the factory calls.
        auto reg = [&h]<class W>(W*) {
            h.insert(W::staticMetaObject.className(), [](QWidget* pai) { return new W(pai); });
        };
        reg((QWidget*)nullptr);
        reg((QFrame*)nullptr);
        reg((QLabel*)nullptr);
        reg((QGroupBox*)nullptr);
        reg((QCheckBox*)nullptr);
        reg((QRadioButton*)nullptr);
        reg((QPushButton*)nullptr);
        reg((QToolButton*)nullptr);
        reg((QLineEdit*)nullptr);
        reg((QSpinBox*)nullptr);
        reg((QDoubleSpinBox*)nullptr);
        reg((QComboBox*)nullptr);
        reg((QProgressBar*)nullptr);
        return h;
    }();
    return f;
}

// Position and visibility are set by the cloner; the rest follow the widget's size.
bool propriedadeDoClonador(const char* nome)
{
    // These are skipped because the cloner sets them itself; copying enabled through the property
    // would also copy a state inherited from a disabled parent.
    static const QByteArrayList fora = {"objectName", "geometry", "pos", "size", "visible", "enabled", "frameRect"};
    return fora.contains(QByteArray(nome));
}

// Font, palette, locale and cursor usually come from the parent; copying them as
// if set would pin the parent's values on the copy.
bool herdada(const QWidget* modelo, const char* nome)
{
    static const struct {
        const char* nome;
        Qt::WidgetAttribute proprio;
    } herdaveis[] = {{"font", Qt::WA_SetFont}, {"palette", Qt::WA_SetPalette},
                     {"locale", Qt::WA_SetLocale}, {"cursor", Qt::WA_SetCursor}};
    for (const auto& h : herdaveis)
        if (qstrcmp(nome, h.nome) == 0)
            return !modelo->testAttribute(h.proprio);
    return false;
}

bool vazio(const QVariant& v)
{
    switch (v.metaType().id()) {
    // A null pixmap or icon is not written, so the copy keeps its own default.
    case QMetaType::QPixmap: return v.value<QPixmap>().isNull();
    case QMetaType::QIcon: return v.value<QIcon>().isNull();
    default: return false;
    }
}

// Writes every stored property in which the template differs from a fresh widget
// of its class, in declaration order (so ranges come before values), after the
// items of a combo box.
void copiaPropriedades(const QWidget* modelo, QWidget* copia)
{
    copia->resize(modelo->size());
    // Items come before the properties, so that a currentIndex of 2 on the template finds an item
    // 2 to select on the copy.
    if (auto* cbm = qobject_cast<const QComboBox*>(modelo)) {
        auto* cbc = static_cast<QComboBox*>(copia);
        for (int i = 0; i < cbm->count(); ++i)
            cbc->addItem(cbm->itemIcon(i), cbm->itemText(i), cbm->itemData(i));
    }
    const QMetaObject* mo = modelo->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        if (!p.isWritable() || !p.isStored() || propriedadeDoClonador(p.name())
            || herdada(modelo, p.name()))
            continue;
        const QVariant valor = p.read(modelo);
        // The copy is still a fresh widget here, so comparing with it writes only values that
        // differ from the class default.
        if (vazio(valor) || valor == p.read(copia))
            continue;
        p.write(copia, valor);
    }
    // isEnabled() also reflects a disabled parent; only the template's own state is copied.
    copia->setEnabled(!modelo->testAttribute(Qt::WA_ForceDisabled));
    // Dynamic properties, "tag" included, are copied except Qt's internal "_q_" ones.
    for (const QByteArray& nome : modelo->dynamicPropertyNames())
        if (!nome.startsWith("_q_"))
            copia->setProperty(nome.constData(), modelo->property(nome.constData()));
}

} // namespace

// A null template or container gives zero sizes to the positioner instead of dereferencing it.
TCloneComponente::TCloneComponente(QWidget* componente, QWidget* container, const QStringList& lista)
    : fComponente(componente), fContainer(container), fLista(lista),
      fPosicionador(componente ? componente->y() : 0, componente ? componente->x() : 0,
                    componente ? componente->width() : 0, componente ? componente->height() : 0,
                    container ? container->width() : 0, container ? container->height() : 0,
                    int(lista.size()))
{
}

int TCloneComponente::tag(const QObject* o)
{
    // A missing "tag" property reads as 0.
    return o ? o->property("tag").toInt() : 0;
}

void TCloneComponente::setTag(QObject* o, int valor)
{
    if (o)
        o->setProperty("tag", valor);
}

QString TCloneComponente::legenda(const QWidget* w)
{
    // QGroupBox is tested before QAbstractButton, so a group box yields its title; a QCheckBox,
    // being a button, yields its text.
    if (auto* gb = qobject_cast<const QGroupBox*>(w))
        return gb->title();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return w ? w->windowTitle() : QString();
}

void TCloneComponente::setLegenda(QWidget* w, const QString& texto)
{
    if (auto* gb = qobject_cast<QGroupBox*>(w))
        gb->setTitle(texto);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(texto);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(texto);
    else if (w)
        w->setWindowTitle(texto);
}

bool TCloneComponente::ePainel(const QWidget* w)
{
    if (!w)
        return false;
    const QMetaObject* mo = w->metaObject();
    // Exact class match, not inheritance: a QLabel derives from QFrame but is not a panel.
    return mo == &QFrame::staticMetaObject || mo == &QWidget::staticMetaObject;
}

bool TCloneComponente::temLegendaNumerada(const QWidget* w, bool incluiPainel)
{
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QGroupBox*>(w)
        || (incluiPainel && ePainel(w));
}

void TCloneComponente::registraClasse(const char* nomeClasse, TFabrica fabrica)
{
    fabricas().insert(QByteArray(nomeClasse), std::move(fabrica));
}

QList<QWidget*> TCloneComponente::filhosCopiaveis(const QWidget* w)
{
    // The children of other controls (a spin box's editor, a combo box's popup)
    // belong to those controls and are rebuilt by them.
    QList<QWidget*> filhos;
    if (!(qobject_cast<const QGroupBox*>(w) || ePainel(w)))
        return filhos;
    for (QObject* o : w->children()) {
        auto* f = qobject_cast<QWidget*>(o);
        // Windows and Qt's own "qt_" children are skipped.
        if (f && !f->isWindow() && !f->objectName().startsWith(QLatin1String("qt_")))
            filhos << f;
    }
    return filhos;
}

QWidget* TCloneComponente::copiaControle(QWidget* modelo, QWidget* pai)
{
    // Children laid out by a template that was never shown have no geometry yet.
    if (modelo->layout())
        modelo->layout()->activate();
    const QMetaObject* mo = modelo->metaObject();
    QWidget* copia = nullptr;
    // Without a factory, newInstance needs an invokable constructor taking a QWidget*; otherwise
    // it gives null and nullptr is returned.
    const auto it = fabricas().constFind(QByteArray(mo->className()));
    if (it != fabricas().constEnd())
        copia = (*it)(pai);
    else
        copia = qobject_cast<QWidget*>(mo->newInstance(Q_ARG(QWidget*, pai)));
    if (!copia)
        return nullptr;
    // Changing the parent makes the widget invisible in Qt, which is why callers set visibility
    // explicitly afterwards.
    copia->setParent(pai);
    copiaPropriedades(modelo, copia);
    // The template's geometry is only a starting point; posicionaCopia moves the top-level copy to
    // its slot.
    copia->setGeometry(modelo->geometry());
    return copia;
}

void TCloneComponente::copiaEventos(QWidget* modelo, QWidget* copia)
{
    if (fLigaEventos)
        fLigaEventos(copia, modelo);
}

void TCloneComponente::posicionaCopia(QWidget* copia)
{
    int top = 0, left = 0;
    // proxima returns the top and left of the next slot, so every call advances the positioner.
    fPosicionador.proxima(top, left);
    copia->move(left, top);
}

QList<QWidget*> TCloneComponente::clone()
{
    QList<QWidget*> copias;
    // An unnamed template is never cloned, since every name is derived from it.
    if (!fComponente || fComponente->objectName().isEmpty())
        return copias;
    const bool temFilhos = !filhosCopiaveis(fComponente).isEmpty();
    const bool comLegenda = temLegendaNumerada(fComponente, false);
    int indice = 0;
    for (const QString& entrada : std::as_const(fLista)) {
        const auto numero = TRegrasClonagem::numeroDaEntrada(entrada);
        // An entry without a number is skipped without advancing indice, so the first numbered
        // entry always renames the template.
        if (!numero)
            continue;
        const int n = *numero;
        const QString nome = TRegrasClonagem::nomeUmDigito(fComponente->objectName(), indice, n);
        const QString leg = comLegenda ? TRegrasClonagem::legendaUmDigito(legenda(fComponente), indice, n)
                                       : QString();
        // The first numbered entry renames the template in place, so three numbered entries give
        // the template plus two copies.
        if (indice == 0) {
            fComponente->setObjectName(nome);
            if (comLegenda)
                setLegenda(fComponente, leg);
            if (temFilhos)
                setTag(fComponente, n);
        } else if (QWidget* copia = copiaControle(fComponente, fContainer)) {
            copia->setObjectName(nome);
            if (comLegenda)
                setLegenda(copia, leg);
            if (temFilhos)
                setTag(copia, n);
            posicionaCopia(copia);
            // isHidden is the template's own hidden flag, so a copy is shown even while the
            // template's parent is not yet visible.
            copia->setVisible(!fComponente->isHidden());
            copiaEventos(fComponente, copia);
            for (QWidget* filho : filhosCopiaveis(fComponente))
                clonaFilhoUmDigito(filho, copia, n);
            copias << copia;
        }
        ++indice;
    }
    return copias;
}

void TCloneComponente::clonaFilhoUmDigito(QWidget* filho, QWidget* paiCopia, int numero)
{
    QWidget* copia = copiaControle(filho, paiCopia);
    if (!copia)
        return;
    if (!filho->objectName().isEmpty())
        copia->setObjectName(TRegrasClonagem::nomeUmDigito(filho->objectName(), 1, numero));
    copia->setVisible(!filho->isHidden());
    copiaEventos(filho, copia);
    for (QWidget* neto : filhosCopiaveis(filho))
        clonaFilhoUmDigito(neto, copia, numero);
}

QList<QWidget*> TCloneComponente::clone(int qtde_clonar, quint8 bastidorAtual, int qtde_comps_coluna)
{
    QList<QWidget*> copias;
    if (!fComponente || fComponente->objectName().isEmpty())
        return copias;
    // The column settings change only when a positive count per column is given.
    if (qtde_comps_coluna > 0) {
        fPosicionador.setQtdeCompVert(qtde_comps_coluna);
        if (qtde_clonar == 192)
            fPosicionador.setEspacamentoH(3);
    }
    const bool painel = ePainel(fComponente);
    const bool comLegenda = temLegendaNumerada(fComponente, true);
    const bool temFilhos = !filhosCopiaveis(fComponente).isEmpty();
    const QString nomeModelo = fComponente->objectName();
    // A count larger than the list would read past its end.
    const int ultimo = qMin<int>(qtde_clonar, int(fLista.size()));
    // Starts at 1: entry 0 stays the template itself, which is not renamed here. With qtde_clonar
    // 10 and six list entries, entries 1 to 5 are cloned.
    for (int i = 1; i < ultimo; ++i) {
        const auto numero = TRegrasClonagem::numeroDaEntrada(fLista.at(i));
        if (!numero)
            continue;
        const int n = *numero;
        QWidget* copia = copiaControle(fComponente, fContainer);
        // Unlike the one-digit clone, a copy that cannot be built ends the whole loop.
        if (!copia)
            break;
        copia->setObjectName(TRegrasClonagem::nomeTresDigitos(nomeModelo, painel, n));
        if (comLegenda) {
            setLegenda(copia, TRegrasClonagem::legendaTresDigitos(legenda(fComponente), n, bastidorAtual));
            // The template's caption is numbered from its own tag.
            setLegenda(fComponente, TRegrasClonagem::legendaTresDigitos(legenda(fComponente),
                                                                       tag(fComponente), bastidorAtual));
        }
        if (temFilhos)
            setTag(copia, n);
        posicionaCopia(copia);
        copia->setVisible(!fComponente->isHidden());
        copiaEventos(fComponente, copia);
        for (QWidget* filho : filhosCopiaveis(fComponente))
            clonaFilho(filho, copia, i, bastidorAtual, n);
        copias << copia;
    }
    return copias;
}

void TCloneComponente::clonaFilho(QWidget* filho, QWidget* paiCopia, int indice, quint8 bastidor, int numero)
{
    QWidget* copia = copiaControle(filho, paiCopia);
    if (!copia)
        return;
    // Each named child gets the three-digit number appended to its own name; unnamed children stay
    // unnamed.
    if (!filho->objectName().isEmpty())
        copia->setObjectName(filho->objectName() + TRegrasClonagem::tresDigitos(numero));
    if (filho->objectName() == QLatin1String("lblNumTronco"))
        setLegenda(copia, TRegrasClonagem::tresDigitos(indice));
    copia->setVisible(!filho->isHidden());
    copiaEventos(filho, copia);
    for (QWidget* neto : filhosCopiaveis(filho))
        clonaFilho(neto, copia, indice, bastidor, numero);
}
