#pragma once

#include "ui/janelas/tjanelatransferencia.h"

// "Recebendo programação...": progress of a read of the central's programming.
class TTFrmDownload : public TJanelaTransferencia
{
    Q_OBJECT
public:
    explicit TTFrmDownload(TTComunicacao* comunicacao, QWidget* pai = nullptr);
    // The user pressed "Cancelar" during this showing.
    bool canceloComunicacao() const { return cancelou(); }

protected:
    void aoMostrar() override;
    void aoFechar() override;
};
