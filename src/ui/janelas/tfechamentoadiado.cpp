/*
 * Closes a window after a delay through a small helper object that is parented to the window and
 * owns a timer from an IRelogio. agenda first cancels any pending helper. When the timer fires,
 * the callback schedules the helper's deletion and then closes the window if it still exists.
 * cancela and pendente find the helpers as direct children by object name. Since the helper is a
 * child, destroying the window destroys the wait with it.
 */
#include "ui/janelas/tfechamentoadiado.h"

#include "link/trelogio.h"

#include <QPointer>
#include <QWidget>

namespace {
// The object name lets findChildren tell these helpers apart from the window's other children.
const char* const nomeObjeto = "rz_fechamentoAdiado";
}

TFechamentoAdiado::TFechamentoAdiado(QWidget* janela) : QObject(janela)
{
    setObjectName(QLatin1String(nomeObjeto));
}

TFechamentoAdiado::~TFechamentoAdiado() = default;

void TFechamentoAdiado::agenda(QWidget* janela, IRelogio& relogio, qint64 ms)
{
    if (!janela)
        return;
    cancela(janela);
    auto* f = new TFechamentoAdiado(janela);
    f->fTemporizador = relogio.novoTemporizador();
    // Guards the close against the window having gone before the timer fires.
    QPointer<QWidget> alvo(janela);
    f->fTemporizador->aoDisparar = [f, alvo] {
        // Deleted later: this callback belongs to the timer being freed.
        f->deleteLater();
        if (alvo)
            alvo->close();
    };
    f->fTemporizador->iniciar(ms);
}

void TFechamentoAdiado::cancela(QWidget* janela)
{
    if (!janela)
        return;
    const auto pendentes = janela->findChildren<TFechamentoAdiado*>(QLatin1String(nomeObjeto),
                                                                    Qt::FindDirectChildrenOnly);
    for (TFechamentoAdiado* f : pendentes) {
        // Stopped first, so the callback cannot still close the window while the deletion waits.
        f->fTemporizador->parar();
        f->deleteLater();
        // Detached at once, so pendente and a following agenda no longer find it while its
        // deletion is pending; deleteLater still frees it.
        f->setParent(nullptr);
    }
}

bool TFechamentoAdiado::pendente(const QWidget* janela)
{
    if (!janela)
        return false;
    const auto pendentes = janela->findChildren<TFechamentoAdiado*>(QLatin1String(nomeObjeto),
                                                                    Qt::FindDirectChildrenOnly);
    for (const TFechamentoAdiado* f : pendentes)
        if (f->fTemporizador->ativo())
            return true;
    return false;
}

void fechaAposUmSegundo(QWidget* janela, IRelogio& relogio)
{
    TFechamentoAdiado::agenda(janela, relogio, 1000);
}
