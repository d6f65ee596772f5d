#pragma once

#include "link/tnotificador.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QQueue>

class QWidget;

// Message boxes captioned "Aviso do sistema"; questions answer Yes/No with No as default.
// Messages and deferred questions are queued and shown one at a time once the
// code that raised them has returned, without a nested event loop: a box raised
// while a packet is being dispatched never lets the next packet in underneath.
class TNotificadorJanela : public QObject, public INotificador
{
    Q_OBJECT
public:
    TNotificadorJanela();
    ~TNotificadorJanela() override;

    void mensagem(const QString& texto, TIconeAviso icone) override;
    // Asked by the user's own action: waits for the answer.
    bool pergunta(const QString& texto) override;
    int escolha(const QString& texto, const QStringList& opcoes, int padrao) override;
    void perguntaDepois(const QString& texto, std::function<void(bool)> resposta) override;

    // "\r" in the system's messages is a line break.
    static QString textoExibido(const QString& texto);
    // The window a box belongs to: the active one, else the open editor's, else the main window.
    static QWidget* janelaDona();

    // The box on screen, if any, and how many wait behind it.
    QMessageBox* caixaAtual() const { return fCaixa; }
    int pendentes() const { return fFila.size(); }

private:
    struct TPendente
    {
        QString texto;
        TIconeAviso icone = TIconeAviso::Aviso;
        bool pergunta = false;
        std::function<void(bool)> resposta;
        QString titulo; // the caption in force when it was asked for
    };
    void enfileira(TPendente p);
    void mostraProxima();

    QQueue<TPendente> fFila;
    QPointer<QMessageBox> fCaixa;
    bool fAgendada = false;
};
