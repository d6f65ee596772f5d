/*
 * Sets up an editor page's fixed layout: an optional caption, a scroll area with a container, and
 * a template group box inside it. It also delays building the rows. constroiAoMostrar stores the
 * builder, and event, linhas and garanteConstruida run it at most once. linhaDe and portaDe walk
 * from a control up to its row and read that row's tag.
 */
#include "ui/editor/tpaginaeditor.h"

#include "ui/editor/testiloeditor.h"

#include "ui/clonagem/tclonecomponente.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>

TPaginaEditor::TPaginaEditor(const QString& nome, const QString& titulo, QWidget* parent) : QWidget(parent)
{
    setObjectName(nome);
    if (!titulo.isEmpty()) {
        auto* cab = new QLabel(titulo, this);
        // mid(3) drops the page name's first three characters, so a name like "pgRamais" gives
        // "lblTituloRamais".
        cab->setObjectName(QStringLiteral("lblTitulo") + nome.mid(3));
        cab->setProperty("cabecalhoPagina", true);
        cab->setStyleSheet(TEstiloEditor::folhaCabecalho());
        // The caption fills the top alturaCabecalho pixels, and criaScroll places the scroll area
        // directly below it.
        cab->setGeometry(0, 0, largura, alturaCabecalho);
        cab->setIndent(12);
    }
}

QScrollArea* TPaginaEditor::criaScroll(const QString& nome)
{
    fScroll = new QScrollArea(this);
    fScroll->setObjectName(nome);
    fScroll->setFrameShape(QFrame::NoFrame);
    fScroll->setGeometry(0, alturaCabecalho, largura, altura - alturaCabecalho);
    fContainer = new QWidget;
    fContainer->setObjectName(nome + QStringLiteral("Conteudo"));
    fContainer->resize(largura - 4, altura - alturaCabecalho - 4);
    fScroll->setWidget(fContainer);
    return fScroll;
}

QGroupBox* TPaginaEditor::criaModelo(const QString& nome, int larguraLinha, int alturaLinha)
{
    // criaScroll must run first; otherwise fContainer is null and the box gets no parent.
    auto* gb = new QGroupBox(fContainer);
    gb->setObjectName(nome);
    gb->setGeometry(14, 8, larguraLinha, alturaLinha);
    return gb;
}

void TPaginaEditor::constroiAoMostrar(std::function<void()> constroi)
{
    fConstroi = std::move(constroi);
    // A page not hidden explicitly builds at once.
    if (!isHidden())
        garanteConstruida();
}

bool TPaginaEditor::garanteConstruida() const
{
    if (!fConstroi)
        return false;
    // Taken out first: building may reach the rows again.
    const std::function<void()> f = std::move(fConstroi);
    // A moved-from std::function is left unspecified, so it is cleared explicitly. This makes
    // construcaoPendente false and stops a reentrant call from running f again.
    fConstroi = nullptr;
    f();
    return true;
}

bool TPaginaEditor::event(QEvent* e)
{
    // Shown by its stack, whether the window shows yet or not.
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::Show)
        garanteConstruida();
    return QWidget::event(e);
}

QList<QGroupBox*> TPaginaEditor::linhas() const
{
    // Building first means a page that was never shown still returns its rows.
    garanteConstruida();
    QList<QGroupBox*> l;
    if (!fContainer)
        return l;
    for (QObject* o : fContainer->children())
        if (auto* gb = qobject_cast<QGroupBox*>(o); gb && TCloneComponente::tag(gb) > 0)
            l << gb;
    return l;
}

QGroupBox* TPaginaEditor::linhaDe(const QWidget* w)
{
    // The search starts at the parent, so a group box passed in returns the nearest group box that
    // encloses it, not itself.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* gb = qobject_cast<QGroupBox*>(p))
            return gb;
    return nullptr;
}

int TPaginaEditor::portaDe(const QWidget* w) { return TCloneComponente::tag(linhaDe(w)); }
