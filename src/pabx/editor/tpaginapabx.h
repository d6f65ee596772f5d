#pragma once

#include "pabx/paginas/ttabelapaginaspabx.h"

#include <QGroupBox>
#include <QList>
#include <QWidget>

class QComboBox;
class QScrollArea;
class TTFrmProgramacaoPabx;

// One page of the PABX editor. A page that edits the image overrides the
// commit (controls to image) and the refresh (image to controls); a page per
// port gives the template row that the editor clones for each extension or
// trunk. A page without operations shows its caption only.
class TPaginaPabx : public QWidget
{
    Q_OBJECT
public:
    TPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    const TPaginaEditorPabx& definicao() const { return fDefinicao; }
    virtual bool temOperacoes() const { return false; }
    virtual void atualizaMAT() {}
    virtual void atualizaCampos() {}
    // The template row of a per-port page (a group box inside container()).
    virtual QGroupBox* modelo() const { return nullptr; }
    // Extension lists (combos offering extensions by flexible number).
    virtual QList<QComboBox*> listasRamais() const { return {}; }
    // The port chosen on an individual page.
    virtual int portaEscolhida() const { return 0; }
    // After the rows were cloned: re-attach handlers of a copied control.
    virtual void ligaCopia(QWidget* copia, QWidget* modelo) {}

    QScrollArea* scroll() const { return fScroll; }
    QWidget* container() const { return fContainer; }
    // The rows, in cloning order (the template first).
    QList<QGroupBox*> linhas() const;
    // The control of each row whose name starts with `prefixo`, in row order.
    template <class W>
    QList<W*> controles(const QString& prefixo) const
    {
        QList<W*> l;
        for (QGroupBox* gb : linhas())
            for (W* w : gb->findChildren<W*>())
                if (w->objectName().startsWith(prefixo)) {
                    l << w;
                    break;
                }
        return l;
    }
    // The row (group box) holding a control, and its port number.
    static QGroupBox* linhaDe(const QWidget* w);
    static int portaDe(const QWidget* w);

    static constexpr int alturaCabecalho = 30;

protected:
    // A scroll box under the caption, filling the page.
    QScrollArea* criaScroll(const QString& nome);
    // The template row inside the scroll box.
    QGroupBox* criaModelo(const QString& nome, int largura, int altura);

    TTFrmProgramacaoPabx& fEditor;

private:
    const TPaginaEditorPabx& fDefinicao;
    QScrollArea* fScroll = nullptr;
    QWidget* fContainer = nullptr;
};
