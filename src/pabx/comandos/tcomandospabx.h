/*
 * Declares the PABX command set over TComandosBase. The shell calls the command methods to queue
 * request lists, and the communication layer calls the resposta methods with each answer. Editor
 * and monitor are reached through TPortasPabx, so the commands also run with no window open.
 */
#pragma once

#include "imagem/tcomandosbase.h"
#include "pabx/comandos/portaspabx.h"

// The PABX's command set: turns the shell's commands into request lists and
// processes the PABX's answers into its state, image and windows.
class TComandosPabx : public TComandosBase
{
public:
    explicit TComandosPabx(TControle& controle);
    // Frees the shared TCpuPabx instance.
    ~TComandosPabx() override;

    // The PABX has nothing to finish.
    void finalizar() override {}
    void conectar(int tentativas, const QString& senha) override;
    void respostaConfirmacao() override;
    void respostaEspera() override;
    void respostaIdentificacao(const QByteArray& dados) override;
    void lerTudo() override;
    void lerPagina() override;
    void respostaLeitura(const QByteArray& dados) override;
    void solicitaNumeracaoFisica(int argumento = 0) override;
    void respostaNumeracaoFisica(const QByteArray& dados) override;
    void gravarTudo() override;
    void gravarPagina() override;
    void debugMode(const QByteArray& dados) override;
    void respostaTerminal(const QByteArray& dados) override;
    void gravarDataHora() override;
    void lerDataHora() override;
    void respostaDataHora(const QByteArray& dados) override;
    void resetar() override;

protected:
    // Events go to whichever monitor TPortasPabx holds at the time of the call.
    IPortaMonitorEventos& monitorEventos() override { return TPortasPabx::monitor(); }

private:
    // Confirms the item in flight, then runs the disconnect or reset follow-up.
    void confirmaItemPabx();
};
