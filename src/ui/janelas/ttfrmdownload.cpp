#include "ui/janelas/ttfrmdownload.h"

#include "ui/janelas/ieditoraofechartransferencia.h"

TTFrmDownload::TTFrmDownload(TTComunicacao* comunicacao, QWidget* pai)
    : TJanelaTransferencia(QStringLiteral("Recebendo programação..."), comunicacao, pai)
{
    setObjectName(QStringLiteral("TTFrmDownload"));
}

void TTFrmDownload::aoMostrar()
{
    for (IEditorAoFecharTransferencia* e : IEditorAoFecharTransferencia::registrados())
        if (IEditorAoFecharTransferencia::registrado(e))
            e->aoAbrirDownload();
}

void TTFrmDownload::aoFechar()
{
    const bool f = falhou();
    const bool c = cancelou();
    for (IEditorAoFecharTransferencia* e : IEditorAoFecharTransferencia::registrados())
        if (IEditorAoFecharTransferencia::registrado(e))
            e->aoFecharDownload(f, c);
}
