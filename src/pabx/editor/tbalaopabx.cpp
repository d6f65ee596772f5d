/*
 * Shows one balloon hint at a time under a control. mostra deletes the current balloon, stores the
 * text in the control's "balao" property, and builds a new frame on the control's window. The
 * frame is tracked by a QPointer that clears itself when the frame is destroyed. The frame lays
 * out a bold title and the text, places itself under the control inside the window, and deletes
 * itself when the clock's timer fires.
 */
#include "pabx/editor/tbalaopabx.h"

#include "link/trelogio.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
QPointer<TBalaoPabx> balaoAtual;
}

TBalaoPabx* TBalaoPabx::mostra(QWidget* alvo, const QString& titulo, const QString& texto, int ms,
                               IRelogio& relogio)
{
    if (!alvo)
        return nullptr;
    // Deleting a null pointer does nothing, so the first call has nothing to remove.
    delete balaoAtual.data();
    alvo->setProperty("balao", texto);
    balaoAtual = new TBalaoPabx(alvo, titulo, texto, ms, relogio);
    return balaoAtual;
}

TBalaoPabx* TBalaoPabx::atual() { return balaoAtual; }

TBalaoPabx::TBalaoPabx(QWidget* alvo, const QString& titulo, const QString& texto, int ms, IRelogio& relogio)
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
    // Carriage returns become line breaks in the label.
    fTexto = new QLabel(QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    l->addWidget(fTitulo);
    l->addWidget(fTexto);
    adjustSize();
    // Under the control, kept inside the window.
    QWidget* janela = alvo->window();
    QPoint p = alvo->mapTo(janela, QPoint(0, alvo->height() + 2));
    // Clamped so the balloon's right edge stays inside the window; with a balloon wider than the
    // window, x is 0.
    p.setX(qBound(0, p.x(), qMax(0, janela->width() - width())));
    // No room below the control: the balloon goes above it, clamped at the top edge.
    if (p.y() + height() > janela->height())
        p.setY(qMax(0, alvo->mapTo(janela, QPoint(0, 0)).y() - height() - 2));
    move(p);
    raise();
    show();
    fTimer->aoDisparar = [this] { deleteLater(); };
    fTimer->iniciar(ms);
}

// The timer is stopped before it is destroyed along with the balloon.
TBalaoPabx::~TBalaoPabx() { fTimer->parar(); }

QString TBalaoPabx::titulo() const { return fTitulo->text(); }
QString TBalaoPabx::texto() const { return fTexto->text(); }
