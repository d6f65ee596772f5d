/*
 * Records the program's messages, each with its icon, and its questions, answering every question
 * with resposta, which is false unless set. The constructor installs the object with
 * TNotificador::define and the destructor clears it again.
 */
#pragma once

#include "link/tnotificador.h"

#include <QList>
#include <QPair>
#include <QString>

// Records every message instead of showing it; answers questions with `resposta`.
class TNotificadorGravador : public INotificador
{
public:
    TNotificadorGravador() { TNotificador::define(this); }
    ~TNotificadorGravador() override { TNotificador::define(nullptr); }

    void mensagem(const QString& texto, TIconeAviso icone) override { mensagens << qMakePair(texto, icone); }
    bool pergunta(const QString& texto) override
    {
        perguntas << texto;
        return resposta;
    }
    QStringList textos() const
    {
        QStringList t;
        for (const auto& m : mensagens)
            t << m.first;
        return t;
    }

    QList<QPair<QString, TIconeAviso>> mensagens;
    QStringList perguntas;
    bool resposta = false;
};
