#pragma once

#include "condominio/tsimpleaddresscondominiofactory.h"
#include "imagem/tcomandosbase.h"
#include "condominio/comandos/portascondominio.h"

class TArmazemBastidores;

// The multi-cabinet condominium central's command set: log-in, keep-alive and
// log-off, the cabinet scan, whole and page transfers of the open cabinet, the
// event flow. Answers go into the state (TCpuCondominio), the per-cabinet
// registry (TArmazemBastidores) and the windows through their ports.
class TComandosCondominio : public TComandosBase
{
public:
    explicit TComandosCondominio(TControle& controle);
    ~TComandosCondominio() override;

    void finalizar() override {}
    void conectar(int tentativas, const QString& senha) override;
    void respostaConfirmacao() override;
    void respostaEspera() override {}
    void respostaIdentificacao(const QByteArray& dados) override;
    void lerTudo() override;
    void lerPagina() override;
    void respostaLeitura(const QByteArray& dados) override;
    void solicitaNumeracaoFisica(int bastidor = 0) override;
    void respostaNumeracaoFisica(const QByteArray& dados) override;
    void gravarTudo() override;
    void gravarPagina() override;
    void debugMode(const QByteArray&) override {}
    void respostaTerminal(const QByteArray&) override {}
    void gravarDataHora() override {}
    void lerDataHora() override {}
    void respostaDataHora(const QByteArray&) override {}
    void resetar() override {}
    void falhaTransferencia(char comando) override;

    // Reads the flexible numbers of the open cabinet (what the write checks
    // need to know of every cabinet). False when the cabinet has no extension.
    bool lerNumerosFlexiveis();

    // The page lists' context as the open editor and the state give it.
    static TContextoPaginaCondominio contextoAtual();

    quint8 fContVarreduraBastidores = 5;
    quint8 fContBastidores = 0;
    quint8 lastRequest = 1;

protected:
    IPortaMonitorEventos& monitorEventos() override { return TPortasCondominio::monitor(); }

private:
    bool fVarreduraIniciada = false;
};
