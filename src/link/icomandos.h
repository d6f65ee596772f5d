#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

enum TModelo { tmPabx, tmCondominio, tmCondominio32, tmCondominio32Lite };

enum TCommand {
    tcLerTudo,
    tcLerPagina,
    tcGravarTudo,
    tcGravarPagina,
    tcAbrirCti,
    tcDebugMode,
    tcNumeracaoFisica,
    tcCancelaComunicacao,
    tcResetar,
    tcEventFlow,
    tcGetDataHora
};

// What every model's command set offers the controller. `resposta...` operations
// receive the packet's whole payload, command letter first.
class IComandos
{
public:
    virtual ~IComandos() = default;
    virtual void finalizar() = 0;
    // Log-in, keep-alive, or log-off when tentativas == 255.
    virtual void conectar(int tentativas, const QString& senha) = 0;
    virtual void respostaConfirmacao() = 0;
    virtual void respostaEspera() = 0;
    virtual void respostaIdentificacao(const QByteArray& dados) = 0;
    virtual void lerTudo() = 0;
    virtual void lerPagina() = 0;
    virtual void respostaLeitura(const QByteArray& dados) = 0;
    // PABX: no argument used; condominium sets: the cabinet.
    virtual void solicitaNumeracaoFisica(int argumento = 0) = 0;
    virtual void respostaNumeracaoFisica(const QByteArray& dados) = 0;
    virtual void gravarTudo() = 0;
    virtual void gravarPagina() = 0;
    virtual void abrirCti() = 0;
    virtual void respostaStatus(const QByteArray& dados) = 0;
    virtual void debugMode(const QByteArray& dados) = 0;
    virtual void respostaTerminal(const QByteArray& dados) = 0;
    virtual void eventFlow(const QByteArray& dados) = 0;
    virtual void gravarDataHora() = 0;
    virtual void lerDataHora() = 0;
    virtual void respostaDataHora(const QByteArray& dados) = 0;
    virtual void resetar() = 0;

    // Model-specific reactions the controller offers; most models need none.
    // A read ('d') or write ('f') list failed and its failure was reported.
    virtual void falhaTransferencia(char comando) {}
    // Sends the given read ('d') or write ('f') items as a list of their own,
    // with that direction's progress window (sending only what differs).
    virtual void enviaItens(char comando, const QList<QByteArray>& itens) {}
};
