#pragma once

#include "ui/clonagem/tregrasclonagem.h"

#include <QList>
#include <QStringList>
#include <functional>

class QWidget;
class QObject;

// Makes the repeated boxes of a window (one per extension, trunk or cabinet) from
// the single template the window was built with: each copy is a new widget of the
// template's exact class with the template's properties, dynamic properties and
// child controls, named and captioned after a list entry, its number kept in the
// "tag" property, and placed in columns inside the container.
//
// Qt keeps no list of a widget's handlers that could be copied, so the caller
// re-attaches them: setLigaEventos() takes a function that runs once for every
// copy and every copied child, with the template control it came from, e.g.
//
//     clonador.setLigaEventos([this](QWidget* copia, QWidget* modelo) {
//         if (auto* chk = qobject_cast<QCheckBox*>(copia))
//             connect(chk, &QCheckBox::clicked, this, &Editor::chkRamalClick);
//     });
//
// One handler then serves every copy and reads the number from the tag of the
// control that fired (or of its parent box): TCloneComponente::tag(sender()).
//
// Only the template's own child controls are copied (children of group boxes,
// frames and plain widgets), with their geometry; a layout on the template is not
// carried over (the copies keep the children where the template's layout put
// them). The template sits in the container without a layout managing it; when
// the columns outgrow the container, container->childrenRect() is the area to
// give a scroll area.
class TCloneComponente
{
public:
    using TLigaEventos = std::function<void(QWidget* copia, QWidget* modelo)>;
    using TFabrica = std::function<QWidget*(QWidget* pai)>;

    TCloneComponente(QWidget* componente, QWidget* container, const QStringList& lista);

    void setLigaEventos(TLigaEventos f) { fLigaEventos = std::move(f); }

    // One-digit numbering: entry 0 numbers the template in place, the others get
    // copies. Returns the copies, in list order.
    QList<QWidget*> clone();
    // Three-digit numbering with the cabinet offset in the captions; entry 0 is the
    // template and stays as it is. qtde_comps_coluna > 0 fixes the boxes per column.
    QList<QWidget*> clone(int qtde_clonar, quint8 bastidorAtual, int qtde_comps_coluna);

    // The number stored in a control; 0 when it has none.
    static int tag(const QObject* o);
    static void setTag(QObject* o, int valor);
    // Caption of group boxes (title), buttons and check boxes, labels (text) and
    // panels (windowTitle, Qt's name for a widget's caption).
    static QString legenda(const QWidget* w);
    static void setLegenda(QWidget* w, const QString& texto);
    // A panel: a plain QFrame or QWidget container.
    static bool ePainel(const QWidget* w);

    // Classes that can be copied, by exact class name; the common Qt controls are
    // known already. A class neither registered nor with an invokable
    // constructor taking the parent is not copied.
    static void registraClasse(const char* nomeClasse, TFabrica fabrica);
    template <class W>
    static void registraClasse()
    {
        registraClasse(W::staticMetaObject.className(), [](QWidget* pai) { return new W(pai); });
    }

    // Box count per column and columns across, as worked out for this list.
    int qtdeCompVert() const { return fPosicionador.qtdeCompVert(); }
    int qtdeCompHoriz() const { return fPosicionador.qtdeCompHoriz(); }

private:
    QWidget* copiaControle(QWidget* modelo, QWidget* pai);
    void copiaEventos(QWidget* modelo, QWidget* copia);
    void posicionaCopia(QWidget* copia);
    void clonaFilho(QWidget* filho, QWidget* paiCopia, int indice, quint8 bastidor, int numero);
    void clonaFilhoUmDigito(QWidget* filho, QWidget* paiCopia, int numero);
    static QList<QWidget*> filhosCopiaveis(const QWidget* w);
    static bool temLegendaNumerada(const QWidget* w, bool incluiPainel);

    QWidget* fComponente;
    QWidget* fContainer;
    QStringList fLista;
    TPosicionadorCopias fPosicionador;
    TLigaEventos fLigaEventos;
};
