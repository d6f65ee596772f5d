/*
 * A tooltip-style balloon owned by the target's window, shown below the control; a single-shot
 * timer closes it, and WA_DeleteOnClose deletes it. gAtual, a QPointer, tracks the balloon last
 * shown, so a new balloon closes the previous one.
 */
#include "shell/tbalaoaviso.h"

#include "link/tnotificador.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
QPointer<TBalaoAviso> gAtual;
}

TBalaoAviso::TBalaoAviso(QWidget* alvo, const QString& titulo, const QString& texto, int ms)
    : QFrame(alvo ? alvo->window() : nullptr, Qt::ToolTip), fAlvo(alvo), fDuracao(ms)
{
    setObjectName(QStringLiteral("balaoAviso"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("TBalaoAviso { background: #ffffe1; border: 1px solid #767676; }"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 6, 8, 6);
    l->setSpacing(2);
    fTitulo = new QLabel(titulo, this);
    QFont f = fTitulo->font();
    f.setBold(true);
    fTitulo->setFont(f);
    fTexto = new QLabel(texto, this);
    l->addWidget(fTitulo);
    l->addWidget(fTexto);
    adjustSize();
    // Its top-left corner goes to the horizontal middle of the control's bottom edge, in screen
    // coordinates.
    if (alvo)
        move(alvo->mapToGlobal(QPoint(alvo->width() / 2, alvo->height())));
    fTimer.setSingleShot(true);
    connect(&fTimer, &QTimer::timeout, this, &QWidget::close);
    fTimer.start(ms);
}

void TBalaoAviso::mostra(QWidget* alvo, const QString& titulo, const QString& texto, int ms)
{
    if (gAtual)
        gAtual->close();
    gAtual = new TBalaoAviso(alvo, titulo, texto, ms);
    gAtual->show();
}

void TBalaoAviso::mostraAvisoCampo(QWidget* alvo, const QString& texto, int ms)
{
    if (alvo)
        alvo->setFocus(Qt::OtherFocusReason);
    mostra(alvo, QString::fromUtf8(TNotificador::titulo), texto, ms);
}

TBalaoAviso* TBalaoAviso::atual()
{
    // A balloon that is already hidden but not yet deleted counts as none.
    return gAtual && gAtual->isVisible() ? gAtual.data() : nullptr;
}

QString TBalaoAviso::titulo() const
{
    return fTitulo->text();
}

QString TBalaoAviso::texto() const
{
    return fTexto->text();
}
