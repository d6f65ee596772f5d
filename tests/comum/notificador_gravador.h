/*
 * Records notifications for checks: the constructor installs this object through
 * TNotificador::define and the destructor removes it. Each message, its icon and the title current
 * when it arrived go into parallel lists.
 */
#pragma once

#include "link/tnotificador.h"

#include <QStringList>

// Records every message instead of showing it; answers questions from a queue.
class TNotificadorGravador : public INotificador
{
public:
    TNotificadorGravador() { TNotificador::define(this); }
    ~TNotificadorGravador() override { TNotificador::define(nullptr); }

    void mensagem(const QString& texto, TIconeAviso icone) override
    {
        mensagens << texto;
        icones << icone;
        titulos << TNotificador::tituloAtual();
    }
    bool pergunta(const QString& texto) override
    {
        perguntas << texto;
        // An empty queue answers no; each queued answer is used once, in order.
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }

    int escolha(const QString& texto, const QStringList& opcoes, int padrao) override
    {
        perguntas << texto;
        opcoesVistas = opcoes;
        // An empty queue returns the caller's default; opcoesVistas keeps only the last call's
        // options.
        return escolhas.isEmpty() ? padrao : escolhas.takeFirst();
    }

    QStringList mensagens;
    QStringList opcoesVistas;
    QList<int> escolhas;
    QList<TIconeAviso> icones;
    QStringList titulos;
    QStringList perguntas;
    QList<bool> respostas;
};
