/*
 * Shows one balloon hint at a time under a control, parented to the control's window and removed
 * by a timer from an IRelogio. mostra deletes any balloon still alive, records the text in the
 * control's "balao" property and builds a new balloon. Its constructor lays the balloon out,
 * places it, shows it and starts the timer. A file-level QPointer tracks the latest balloon, so
 * atual can report it while it is visible.
 */
#include "ui/janelas/tbalaoaviso.h"

#include "link/tnotificador.h"
#include "link/trelogio.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// QPointer clears itself when its timer or its window deletes the balloon, so the delete in mostra
// never reaches a freed object.
QPointer<TBalaoAviso> gAtual;
}

TBalaoAviso* TBalaoAviso::mostra(QWidget* alvo, const QString& titulo, const QString& texto, int ms,
                                 IRelogio* relogio)
{
    if (!alvo)
        return nullptr;
    // With no balloon alive data() is null and the delete does nothing.
    delete gAtual.data();
    alvo->setProperty("balao", texto);
    gAtual = new TBalaoAviso(alvo, titulo, texto, ms, relogio ? *relogio : IRelogio::real());
    return gAtual;
}

void TBalaoAviso::mostraAvisoCampo(QWidget* alvo, const QString& texto, int ms)
{
    if (alvo)
        alvo->setFocus(Qt::OtherFocusReason);
    mostra(alvo, QString::fromUtf8(TNotificador::titulo), texto, ms);
}

TBalaoAviso* TBalaoAviso::atual()
{
    return gAtual && gAtual->isVisible() ? gAtual.data() : nullptr;
}

TBalaoAviso::TBalaoAviso(QWidget* alvo, const QString& titulo, const QString& texto, int ms, IRelogio& relogio)
    : QFrame(alvo->window())
    , fAlvo(alvo)
    , fDuracao(ms)
    , fTimer(relogio.novoTemporizador())
{
    setObjectName(QStringLiteral("balao"));
    setStyleSheet(QStringLiteral("#balao { background: #ffffe1; border: 1px solid #767676; border-radius: 4px; }"
                                 "QLabel { background: transparent; }"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 6, 10, 8);
    l->setSpacing(2);
    fTitulo = new QLabel(titulo, this);
    QFont f = fTitulo->font();
    f.setBold(true);
    fTitulo->setFont(f);
    // Texts break lines with '\r', and the label needs '\n'; texto() turns them back, so callers
    // read what they passed.
    fTexto = new QLabel(QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    l->addWidget(fTitulo);
    l->addWidget(fTexto);
    adjustSize();
    // Under the control, kept inside the window.
    QWidget* janela = alvo->window();
    // Two pixels below the control's bottom edge, in the window's coordinates.
    QPoint p = alvo->mapTo(janela, QPoint(0, alvo->height() + 2));
    p.setX(qBound(0, p.x(), qMax(0, janela->width() - width())));
    // A balloon that would run past the window's bottom goes above the control instead, clamped at
    // the top edge.
    if (p.y() + height() > janela->height())
        p.setY(qMax(0, alvo->mapTo(janela, QPoint(0, 0)).y() - height() - 2));
    move(p);
    raise();
    show();
    // deleteLater, not delete: this callback runs inside the timer that the destructor stops.
    fTimer->aoDisparar = [this] {
        hide();
        deleteLater();
    };
    fTimer->iniciar(ms);
}

TBalaoAviso::~TBalaoAviso()
{
    // Stops the timer, so a balloon deleted early (by the next mostra or with its window) never
    // fires its callback.
    fTimer->parar();
}

QString TBalaoAviso::titulo() const
{
    return fTitulo->text();
}

QString TBalaoAviso::texto() const
{
    return QString(fTexto->text()).replace(QLatin1Char('\n'), QLatin1Char('\r'));
}
