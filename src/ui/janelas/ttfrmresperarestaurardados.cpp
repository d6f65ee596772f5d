/*
 * Shows a single "restoring data" dialog of fixed size, held in a guarded global pointer. chama
 * creates the dialog on first use, centres it, shows it and pumps pending events so it paints
 * before the caller's long work starts. fecha closes the dialog, and WA_DeleteOnClose frees it;
 * the destructor clears the global if it still points here.
 */
#include "ui/janelas/ttfrmresperarestaurardados.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {
QPointer<TTFrmResperaRestaurarDados>& global()
{
    static QPointer<TTFrmResperaRestaurarDados> p;
    return p;
}
} // namespace

TTFrmResperaRestaurarDados::TTFrmResperaRestaurarDados(QWidget* pai)
    : QWidget(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TTFrmResperaRestaurarDados"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Aguarde restaurando dados"));
    setFixedSize(largura, altura);

    auto* painel = new QLabel(QStringLiteral("Restaurando dados..."), this);
    painel->setObjectName(QStringLiteral("pnlRestaurando"));
    painel->setAlignment(Qt::AlignCenter);
    painel->setFrameShape(QFrame::StyledPanel);
    QFont f = painel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.6);
    painel->setFont(f);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(8, 8, 8, 8);
    coluna->addWidget(painel);
}

TTFrmResperaRestaurarDados::~TTFrmResperaRestaurarDados()
{
    if (global() == this)
        global() = nullptr;
}

TTFrmResperaRestaurarDados* TTFrmResperaRestaurarDados::chama(QWidget* pai)
{
    if (!global())
        global() = new TTFrmResperaRestaurarDados(pai);
    TTFrmResperaRestaurarDados* j = global();
    // Centring uses the parent's top-level window, or else the screen's free area. If neither is
    // known the window keeps its current position.
    const QWidget* referencia = pai ? pai->window() : nullptr;
    const QRect area = referencia ? referencia->geometry()
                       : (j->screen() ? j->screen()->availableGeometry() : QRect());
    if (area.isValid()) {
        QRect r(QPoint(), j->size());
        r.moveCenter(area.center());
        j->move(r.topLeft());
    }
    j->show();
    // User input stays queued, so only painting and other non-input events run before the caller
    // continues.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return j;
}

void TTFrmResperaRestaurarDados::fecha()
{
    if (TTFrmResperaRestaurarDados* j = global()) {
        // The global is cleared before close, so a chama made during closing builds a fresh window
        // instead of reusing this one.
        global() = nullptr;
        j->close();
    }
}

TTFrmResperaRestaurarDados* TTFrmResperaRestaurarDados::instancia()
{
    return global();
}
