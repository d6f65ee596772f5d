#pragma once

#include "link/tnotificador.h"

class QWidget;

// Message boxes captioned "Aviso do sistema"; questions answer Yes/No with No as default.
class TNotificadorJanela : public INotificador
{
public:
    void mensagem(const QString& texto, TIconeAviso icone) override;
    bool pergunta(const QString& texto) override;

    // "\r" in the system's messages is a line break.
    static QString textoExibido(const QString& texto);
};
