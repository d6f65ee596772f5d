/*
 * Specializes the shared transfer window for sending the programming. On close it passes each
 * registered editor whether the transfer failed or was cancelled. It also lets callers drop the
 * reconnect countdown without reconnecting.
 */
#include "ui/janelas/ttfrmupload.h"

#include "ui/janelas/ieditoraofechartransferencia.h"
#include "ui/janelas/ttfrmesperaparareconectar.h"

TTfrmUpload::TTfrmUpload(TTComunicacao* comunicacao, QWidget* pai)
    : TJanelaTransferencia(QStringLiteral("Enviando programação..."), comunicacao, pai)
{
    setObjectName(QStringLiteral("TTfrmUpload"));
}

void TTfrmUpload::destroiFrmEsperaParaReconectar()
{
    TTfrmEsperaParaReconectar::destroiFrmEsperaParaReconectar();
}

void TTfrmUpload::aoFechar()
{
    const bool f = falhou();
    const bool c = cancelou();
    for (IEditorAoFecharTransferencia* e : IEditorAoFecharTransferencia::registrados())
        if (IEditorAoFecharTransferencia::registrado(e))
            e->aoFecharUpload(f, c);
}
