#pragma once

#include "link/icomandos.h"

#include <QList>
#include <memory>

class TControle;
class TTComunicacao;
class ITemporizador;
enum class TJanelaProgresso;

// The PABX's command set: turns the shell's commands into request lists and
// processes the PABX's answers into its state, image and windows.
class TComandosPabx : public IComandos
{
public:
    explicit TComandosPabx(TControle& controle);
    ~TComandosPabx() override;

    // Registers this set as the controller's command set for tmPabx.
    static void registra();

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
    void abrirCti() override;
    void respostaStatus(const QByteArray& dados) override;
    void debugMode(const QByteArray& dados) override;
    void respostaTerminal(const QByteArray& dados) override;
    void eventFlow(const QByteArray& dados) override;
    void gravarDataHora() override;
    void lerDataHora() override;
    void respostaDataHora(const QByteArray& dados) override;
    void resetar() override;

    // How long a progress window stays after the last item.
    static constexpr qint64 pausaFechamentoMs = 1000;

private:
    void envia(char comando);
    void confirmaItem();
    void mostraFrm(TJanelaProgresso janela, bool semBarra);
    void avancaProgresso(bool ultimo);

    TControle& fControle;
    TTComunicacao& fComunicacao;
    QList<QByteArray> fListaDeDados;
    std::unique_ptr<ITemporizador> fTimerFechamento;
    int fTotalItens = 0;
    int fConfirmados = 0;
    std::shared_ptr<bool> fVivo;
};
