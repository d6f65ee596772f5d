#include "ui/janelas/tjanelasprogresso.h"

#include "ui/janelas/tfechamentoadiado.h"
#include "ui/janelas/ttfrmdownload.h"
#include "ui/janelas/ttfrmupload.h"

#include <QProgressBar>
#include <QTimer>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A whole transfer leaves the heap with freed runs in the middle (answers, trace
// lines, lists) that malloc keeps resident; hand them back once it is over.
void devolveMemoriaLivre()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

TJanelasProgresso::TJanelasProgresso(TTComunicacao* comunicacao, IRelogio& relogio, QWidget* pai)
    : fComunicacao(comunicacao), fRelogio(relogio), fPai(pai)
{
}

TJanelasProgresso::~TJanelasProgresso()
{
    if (&TPortas::progresso() == this)
        TPortas::define(static_cast<IPortaProgresso*>(nullptr));
    // Going away with the program: no close handlers any more.
    for (auto& j : fJanelas)
        if (j) {
            j->disconnect(this);
            delete j.data();
        }
}

void TJanelasProgresso::abre(TJanelaProgresso qual, int total)
{
    QPointer<TJanelaTransferencia>& j = fJanelas[int(qual)];
    if (j) {
        TFechamentoAdiado::cancela(j);
    } else {
        QWidget* dono = fDono ? fDono() : nullptr;
        if (!dono)
            dono = fPai;
        if (qual == TJanelaProgresso::Download)
            j = new TTFrmDownload(fComunicacao, dono);
        else
            j = new TTfrmUpload(fComunicacao, dono);
        j->setAttribute(Qt::WA_DeleteOnClose);
        connect(j, &QObject::destroyed, this, [] { QTimer::singleShot(0, devolveMemoriaLivre); });
        // The reference goes before the editors' handlers run, so they see it closed.
        TJanelaTransferencia* criada = j;
        QPointer<QWidget> guardaDono(dono);
        connect(criada, &TJanelaTransferencia::fechada, this, [this, qual, criada, guardaDono] {
            if (fJanelas[int(qual)] == criada)
                fJanelas[int(qual)] = nullptr;
            // The work goes on in the window that started the transfer, not in
            // whatever the modal window left on top.
            if (guardaDono && guardaDono->isVisible()) {
                guardaDono->raise();
                guardaDono->activateWindow();
            }
        });
    }
    j->configura(total);
    if (!j->isVisible())
        j->mostra();
}

void TJanelasProgresso::avanca(TJanelaProgresso qual, int posicao)
{
    TJanelaTransferencia* j = fJanelas[int(qual)];
    if (!j)
        return;
    QProgressBar* b = j->progressBar();
    j->stepIt();
    if (posicao > b->value())
        b->setValue(qMin(posicao, b->maximum()));
}

void TJanelasProgresso::fecha(TJanelaProgresso qual)
{
    if (TJanelaTransferencia* j = fJanelas[int(qual)])
        j->close();
    fJanelas[int(qual)] = nullptr;
}

bool TJanelasProgresso::aberta(TJanelaProgresso qual) const
{
    return !fJanelas[int(qual)].isNull();
}

void TJanelasProgresso::fechaAposUmSegundo(TJanelaProgresso qual)
{
    if (TJanelaTransferencia* j = fJanelas[int(qual)])
        ::fechaAposUmSegundo(j, fRelogio);
}

TJanelaTransferencia* TJanelasProgresso::janela(TJanelaProgresso qual) const
{
    return fJanelas[int(qual)];
}

TTFrmDownload* TJanelasProgresso::frmDownload() const
{
    return static_cast<TTFrmDownload*>(janela(TJanelaProgresso::Download));
}

TTfrmUpload* TJanelasProgresso::frmUpload() const
{
    return static_cast<TTfrmUpload*>(janela(TJanelaProgresso::Upload));
}
