/*
 * Shows one countdown dialog at a time, held in a guarded global pointer, and runs the reconnect
 * callback when the count ends. chama creates and shows that window, instancia reads it, and
 * destroiFrmEsperaParaReconectar closes it without reconnecting. The injected clock's timer drives
 * tick once per second, and tick re-arms it until the count runs out. Closing deletes the window,
 * and the destructor clears the global if it still points here.
 */
#include "ui/janelas/ttfrmesperaparareconectar.h"

#include "link/trelogio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// QPointer becomes null by itself when the window is deleted, so the global never returns a
// dangling window.
QPointer<TTfrmEsperaParaReconectar>& global()
{
    static QPointer<TTfrmEsperaParaReconectar> p;
    return p;
}
} // namespace

TTfrmEsperaParaReconectar::TTfrmEsperaParaReconectar(IRelogio& relogio, std::function<void()> reconecta,
                                                     QWidget* pai)
    : QWidget(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fTimer(relogio.novoTemporizador()), fReconecta(std::move(reconecta))
{
    setObjectName(QStringLiteral("TTfrmEsperaParaReconectar"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* lblTexto = new QLabel(QStringLiteral("Sistema desconectado e irá tentar reconectar em:"), this);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setAlignment(Qt::AlignCenter);

    fLblSegundos = new QLabel(QString::number(segundosDeEspera), this);
    fLblSegundos->setObjectName(QStringLiteral("lblSegundos"));
    fLblSegundos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = fLblSegundos->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 2);
    fLblSegundos->setFont(f);
    // Wide enough for "15" so the line does not shift as the count shrinks.
    fLblSegundos->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("88")));

    auto* lblUnidade = new QLabel(QStringLiteral("segundos"), this);
    lblUnidade->setObjectName(QStringLiteral("lblUnidade"));

    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(fLblSegundos);
    linha->addWidget(lblUnidade);
    linha->addStretch();

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(24, 20, 24, 20);
    coluna->setSpacing(10);
    coluna->addWidget(lblTexto);
    coluna->addLayout(linha);
    // The height comes from the layout and the width is at least 360 px; the size is fixed so the
    // count's line keeps its place.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));

    fTimer->aoDisparar = [this] { tick(); };
    // The timer is armed for one second here; tick re-arms it for each further second until the
    // count ends.
    fTimer->iniciar(1000);
}

TTfrmEsperaParaReconectar::~TTfrmEsperaParaReconectar()
{
    if (global() == this)
        global() = nullptr;
}

TTfrmEsperaParaReconectar* TTfrmEsperaParaReconectar::chama(IRelogio& relogio,
                                                          std::function<void()> reconecta, QWidget* pai)
{
    // A second call while a window counts keeps the first window and its callback; the new
    // reconecta is dropped.
    if (!global()) {
        global() = new TTfrmEsperaParaReconectar(relogio, std::move(reconecta), pai);
        global()->show();
    }
    return global();
}

TTfrmEsperaParaReconectar* TTfrmEsperaParaReconectar::instancia()
{
    return global();
}

void TTfrmEsperaParaReconectar::destroiFrmEsperaParaReconectar()
{
    if (TTfrmEsperaParaReconectar* j = global()) {
        global() = nullptr;
        // The timer is stopped and the callback dropped before closing, so no tick can still
        // reconnect after this call.
        j->fTimer->parar();
        j->fReconecta = nullptr;
        j->close();
    }
}

void TTfrmEsperaParaReconectar::tick()
{
    // Worked: the first tick shows 14 (15 - 1 - 0), and the fifteenth shows 0 and makes cont_ 15,
    // which ends the count.
    fLblSegundos->setText(QString::number(segundosDeEspera - 1 - cont_));
    ++cont_;
    if (cont_ < segundosDeEspera) {
        fTimer->iniciar(1000);
        return;
    }
    // Freed later: this runs inside the timer's own callback.
    if (global() == this)
        global() = nullptr;
    // The callback is taken out before close, so it runs exactly once. The global is already null,
    // so a reconecta that calls chama gets a new window instead of this closing one.
    auto reconecta = std::move(fReconecta);
    fReconecta = nullptr;
    close();
    if (reconecta)
        reconecta();
}
