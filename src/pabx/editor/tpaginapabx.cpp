#include "pabx/editor/tpaginapabx.h"

#include "ui/clonagem/tclonecomponente.h"

#include <QLabel>
#include <QScrollArea>

TPaginaPabx::TPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : QWidget(parent), fEditor(editor), fDefinicao(definicao)
{
    setObjectName(QLatin1String(definicao.nome));
    if (*definicao.titulo) {
        auto* cab = new QLabel(QString::fromUtf8(definicao.titulo), this);
        cab->setObjectName(QStringLiteral("lblTitulo") + objectName().mid(3));
        cab->setProperty("cabecalhoPagina", true);
        cab->setGeometry(0, 0, 794, alturaCabecalho);
        cab->setIndent(12);
    }
}

QScrollArea* TPaginaPabx::criaScroll(const QString& nome)
{
    fScroll = new QScrollArea(this);
    fScroll->setObjectName(nome);
    fScroll->setFrameShape(QFrame::NoFrame);
    fScroll->setGeometry(0, alturaCabecalho, 794, 440 - alturaCabecalho);
    fContainer = new QWidget;
    fContainer->setObjectName(nome + QStringLiteral("Conteudo"));
    fContainer->resize(790, 440 - alturaCabecalho - 4);
    fScroll->setWidget(fContainer);
    return fScroll;
}

QGroupBox* TPaginaPabx::criaModelo(const QString& nome, int largura, int altura)
{
    auto* gb = new QGroupBox(fContainer);
    gb->setObjectName(nome);
    gb->setGeometry(14, 8, largura, altura);
    return gb;
}

QList<QGroupBox*> TPaginaPabx::linhas() const
{
    QList<QGroupBox*> l;
    if (!fContainer)
        return l;
    for (QObject* o : fContainer->children())
        if (auto* gb = qobject_cast<QGroupBox*>(o); gb && TCloneComponente::tag(gb) > 0)
            l << gb;
    return l;
}

QGroupBox* TPaginaPabx::linhaDe(const QWidget* w)
{
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* gb = qobject_cast<QGroupBox*>(p))
            return gb;
    return nullptr;
}

int TPaginaPabx::portaDe(const QWidget* w) { return TCloneComponente::tag(linhaDe(w)); }
