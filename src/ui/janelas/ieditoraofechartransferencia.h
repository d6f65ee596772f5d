#pragma once

#include <QList>

// What an editor does when a transfer window opens or closes. Editors register
// themselves while they exist; the download and upload windows call every
// registered editor from their show and close handlers.
class IEditorAoFecharTransferencia
{
public:
    virtual ~IEditorAoFecharTransferencia();

    // The download window is being shown.
    virtual void aoAbrirDownload() {}
    // falhou: a request of the list failed (TTComunicacao::ocorreuFalhaNaComunicacao);
    // cancelou: the user pressed "Cancelar".
    virtual void aoFecharDownload(bool falhou, bool cancelou) {}
    virtual void aoFecharUpload(bool falhou, bool cancelou) {}

    static void registra(IEditorAoFecharTransferencia* editor);
    static void remove(IEditorAoFecharTransferencia* editor);
    static bool registrado(const IEditorAoFecharTransferencia* editor);
    static QList<IEditorAoFecharTransferencia*> registrados();
};
