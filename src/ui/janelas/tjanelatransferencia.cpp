/*
 * Builds the shared progress window for transfers: a bold caption, a bar and a Cancelar button in
 * a dialog 400 pixels wide. configura sets the range before each list, stepIt advances the bar,
 * and mostra shows the window. Cancelling asks the communication layer to stop, then closes.
 * showEvent and closeEvent pair up through fAvisouFechamento, so each non-spontaneous showing
 * yields one fechada signal and one aoFechar call.
 */
#include "ui/janelas/tjanelatransferencia.h"

#include "link/ttcomunicacao.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TJanelaTransferencia::TJanelaTransferencia(const QString& texto, TTComunicacao* comunicacao,
                                           QWidget* pai)
    : QWidget(pai, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      fComunicacao(comunicacao)
{
    // Modal through show() rather than exec(), so the caller returns at once.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(texto);

    fLblTexto = new QLabel(texto, this);
    fLblTexto->setObjectName(QStringLiteral("lblTexto"));
    QFont f = fLblTexto->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    fLblTexto->setFont(f);

    fProgressBar = new QProgressBar(this);
    fProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    fProgressBar->setRange(0, 100);
    fProgressBar->setValue(0);
    fProgressBar->setTextVisible(false);
    fProgressBar->setMinimumHeight(20);

    fBtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    fBtnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    fBtnCancelar->setMinimumWidth(96);
    connect(fBtnCancelar, &QPushButton::clicked, this, &TJanelaTransferencia::cancelar);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(fBtnCancelar);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(20, 18, 20, 16);
    coluna->setSpacing(12);
    coluna->addWidget(fLblTexto);
    coluna->addWidget(fProgressBar);
    coluna->addLayout(botoes);
    // The height comes from the layout's hint; the width is fixed at 400.
    setFixedSize(400, sizeHint().height());
}

void TJanelaTransferencia::configura(int total)
{
    // From the first configura on the step is 1; before it, stepIt moves by the initial 10.
    fPasso = 1;
    fProgressBar->setVisible(total >= 0);
    // An empty range would turn the bar into a busy indicator.
    fProgressBar->setRange(0, total > 0 ? total : 1);
    fProgressBar->setValue(0);
}

void TJanelaTransferencia::stepIt()
{
    // Clamped to the maximum, so extra confirmations never push the bar past its end.
    fProgressBar->setValue(qMin(fProgressBar->value() + fPasso, fProgressBar->maximum()));
}

void TJanelaTransferencia::mostra()
{
    // Cleared on each showing, so a cancel from the previous list does not carry into this one.
    fCancelou = false;
    show();
    activateWindow();
}

bool TJanelaTransferencia::falhou() const
{
    return fComunicacao && fComunicacao->ocorreuFalhaNaComunicacao();
}

void TJanelaTransferencia::cancelar()
{
    if (fComunicacao)
        fComunicacao->cancelaComunicacao();
    fCancelou = true;
    close();
}

void TJanelaTransferencia::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous shows come from the window system, not from a new showing, so they do not re-arm
    // the close notice.
    if (e->spontaneous())
        return;
    // The flag starts true, so a window closed before it was ever shown emits nothing.
    fAvisouFechamento = false;
    aoMostrar();
}

void TJanelaTransferencia::closeEvent(QCloseEvent* e)
{
    // Closed while its list is still going (the caption's close button, the
    // console ending): that is "Cancelar", the list must not go on unseen.
    if (!fAvisouFechamento && !fCancelou && fComunicacao && fComunicacao->enviandoLista() && !falhou()) {
        // Only while a list is running without a failure and nothing has cancelled it yet; a
        // failed link is not reported as a cancel.
        fComunicacao->cancelaComunicacao();
        fCancelou = true;
    }
    QWidget::closeEvent(e);
    // A second close in the same showing emits nothing more.
    if (fAvisouFechamento)
        return;
    fAvisouFechamento = true;
    emit fechada(fCancelou);
    aoFechar();
}
