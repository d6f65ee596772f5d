#pragma once

#include "ui/janelas/tjanelatransferencia.h"

// "Enviando programação...": progress of a write of the central's programming.
class TTfrmUpload : public TJanelaTransferencia
{
    Q_OBJECT
public:
    explicit TTfrmUpload(TTComunicacao* comunicacao, QWidget* pai = nullptr);
    // The user pressed "Cancelar" during this showing.
    bool canceloEnvio() const { return cancelou(); }

    // Frees the reconnect countdown window, if there is one.
    static void destroiFrmEsperaParaReconectar();

protected:
    void aoFechar() override;
};
