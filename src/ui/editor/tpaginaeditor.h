#pragma once

#include <QGroupBox>
#include <QList>
#include <QWidget>
#include <functional>

class QComboBox;
class QScrollArea;

// One page of a model's editor: a caption band, and for a page per port a
// scroll box holding the template row that the editor clones for each
// extension or trunk. A page that edits the image overrides the commit
// (controls to image) and the refresh (image to controls).
class TPaginaEditor : public QWidget
{
    Q_OBJECT
public:
    TPaginaEditor(const QString& nome, const QString& titulo, QWidget* parent = nullptr);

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
    // The control that shows a field (by key), where the page binds one.
    virtual QWidget* controleDe(const QString& chave) const { return nullptr; }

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

    // The rows of a page (most of an editor's memory) are built when the page is
    // first shown (the one its stack shows, the window open or not) or first
    // reached through them, not when the editor opens: `constroi` runs then, or
    // at once on a page already shown; it replaces what was pending. It builds
    // and then fills from the image as it is by then.
    void constroiAoMostrar(std::function<void()> constroi);
    // Runs the pending building now; false when nothing was pending.
    bool garanteConstruida() const;
    bool construcaoPendente() const { return bool(fConstroi); }

    static constexpr int alturaCabecalho = 30;
    static constexpr int largura = 794;
    static constexpr int altura = 440;

protected:
    // A scroll box under the caption, filling the page.
    QScrollArea* criaScroll(const QString& nome);
    // The template row inside the scroll box.
    QGroupBox* criaModelo(const QString& nome, int largura, int altura);
    bool event(QEvent* e) override;

private:
    QScrollArea* fScroll = nullptr;
    QWidget* fContainer = nullptr;
    mutable std::function<void()> fConstroi;
};
