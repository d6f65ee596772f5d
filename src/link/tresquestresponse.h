#pragma once

#include "link/iobserver.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>

class IRelogio;
class ITemporizador;

// Stop-and-wait sender: one item in flight, a reply time-out measured from the
// actual send, T+1 sends before the failure report, keep-alive when idle.
// Event-driven on the owner's event loop; time comes from an IRelogio.
class TResquestResponse
{
public:
    static constexpr qint64 tempoRespostaMs = 2000;
    static constexpr qint64 intervaloKeepAliveMs = 5000;
    // After an item that went out more than once is confirmed, the copies still
    // unanswered may be answered late; the next item waits for those answers (they
    // are dropped) or until the line has been quiet long enough for the last copy
    // to be answered as late as the first one could have been: the span between
    // the item's first and last sends, plus this margin for jitter.
    static constexpr qint64 margemCopiasAtrasadasMs = 500;

    TResquestResponse(IObserverCommand* observerCommand, IObserver* observer, int tentativas,
                      IRelogio& relogio, std::function<bool()> shellConectado);
    ~TResquestResponse();

    // Replaces whatever is being sent: the item in flight is abandoned without a report.
    // A keep-alive still unanswered is not simply dropped: its answer would be
    // taken for the new list's first item, so that item waits for it (or for
    // the time the answer could take) first.
    void configuraParaEnviar(const QList<QByteArray>& lista, char comando);
    // Starts sending the configured list (first item goes out at once).
    void habilitaParaEnviar();
    // The item in flight was answered. Ignored when nothing is in flight.
    void liberaExecucao();
    void cancelaComunicacao() { fCancelado = true; }
    void reavaliaKeepAlive();
    // Called by the transport for every packet received, before it is handed on.
    // True when the packet is a late answer to an already confirmed item and must
    // be dropped.
    // Only packets the item in flight could get as its answer count (status
    // events and terminal lines never do).
    bool absorveCopiaAtrasada(char letra);
    // Whether a packet of letter `resposta` can answer a request sent under `pedido`.
    static bool respostaPossivel(char pedido, char resposta);
    bool drenando() const { return fDrenando; }
    // How long the line must stay quiet after a confirmation before the next item.
    qint64 esperaCopiasAtrasadas() const { return fStartTime - fPrimeiroEnvioMs + margemCopiasAtrasadasMs; }
    // Runs when a list has been sent and confirmed to its end (not on failure or cancel).
    std::function<void(char comando)> aoConcluirLista;
    // Runs when a list failed (every attempt of an item went unanswered).
    std::function<void(char comando)> aoFalharLista;
    // The central asked for patience: the item in flight gets `ms` more before its resend.
    void adiaTempoResposta(qint64 ms);

    const QList<QByteArray>& lista() const { return fLista; }
    bool enviando() const { return fHabilitado; }
    char comando() const { return fComando; }
    int contador() const { return fContador; }
    int tentativas() const { return fTentativas; }
    // Sends so far (every copy); the number of the send that first put out the
    // item in flight, so an answer received before it cannot confirm it.
    quint64 totalEnvios() const { return fEnvios; }
    quint64 envioInicialDoItem() const { return fEnvioInicialDoItem; }

private:
    void enviaPrimeiroItem();
    void expirou();
    void processaLiberacao();
    void terminaLista();
    void armaKeepAlive();
    void terminaDreno();
    void disparaKeepAlive();
    qint64 esperaDreno() const;
    int limite() const { return fTentativas < 1 ? 1 : fTentativas; }

    IObserverCommand* fObserverCommand;
    IObserver* fObserver;
    IRelogio& fRelogio;
    std::function<bool()> fShellConectado;
    std::unique_ptr<ITemporizador> fTimerResposta;
    std::unique_ptr<ITemporizador> fTimerKeepAlive;
    std::unique_ptr<ITemporizador> fTimerDreno;

    QList<QByteArray> fLista;
    char fComando = 0;
    int fTentativas;
    int fContador = 0;
    qint64 fStartTime = 0;
    qint64 fPrimeiroEnvioMs = 0;
    bool fHabilitado = false;
    bool fLiberado = false;
    bool fCancelado = false;
    bool fOcupado = false; // inside a hand-over to the controller
    bool fProcessando = false;
    bool fDrenando = false;
    char fComandoDreno = 0; // letter of the copies awaited while draining
    bool fDisparandoKeepAlive = false;
    bool fListaKeepAlive = false; // the list in flight is a keep-alive
    bool fDrenoAntesDoPrimeiro = false; // the configured list waits for a keep-alive's answer
    qint64 fPrazoDrenoKeepAlive = -1; // when that wait ends at the latest
    int fRespostasDoItem = 0; // packets received while the item was in flight
    int fCopiasEmAberto = 0;
    quint64 fEnvios = 0;
    quint64 fEnvioInicialDoItem = 0;
};
