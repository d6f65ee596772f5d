/*
 * Specializes the shared transfer window for reading the central's programming. On show it tells
 * the registered editors that a download opened. On close it passes the failure and cancel flags
 * to TOrigemImagem first, then to the editors.
 */
#include "ui/janelas/ttfrmdownload.h"

#include "ui/janelas/ieditoraofechartransferencia.h"
#include "ui/janelas/torigemimagem.h"

TTFrmDownload::TTFrmDownload(TTComunicacao* comunicacao, QWidget* pai)
    : TJanelaTransferencia(QStringLiteral("Recebendo programação..."), comunicacao, pai)
{
    setObjectName(QStringLiteral("TTFrmDownload"));
}

void TTFrmDownload::aoMostrar()
{
    // Each entry is checked with registrado() before its call, so an editor that is no longer
    // registered when its turn comes is skipped.
    for (IEditorAoFecharTransferencia* e : IEditorAoFecharTransferencia::registrados())
        if (IEditorAoFecharTransferencia::registrado(e))
            e->aoAbrirDownload();
}

void TTFrmDownload::aoFechar()
{
    const bool f = falhou();
    const bool c = cancelou();
    TOrigemImagem::downloadFechado(f, c);
    for (IEditorAoFecharTransferencia* e : IEditorAoFecharTransferencia::registrados())
        if (IEditorAoFecharTransferencia::registrado(e))
            e->aoFecharDownload(f, c);
}
