/*
 * Sends a list one item at a time, waiting for liberaExecucao before the next, resending on each
 * reply time-out and reporting failure after limite() time-outs. Three timers from the injected
 * clock drive it: the reply time-out, an idle keep-alive that asks the observer to queue
 * something, and a drain. During the drain, late answers to extra copies of a confirmed item, or
 * to an unanswered keep-alive, are swallowed instead of confirming the next item.
 * configuraParaEnviar must precede habilitaParaEnviar, and the transport passes every received
 * packet through absorveCopiaAtrasada first.
 */
#include "link/tresquestresponse.h"
#include "link/trelogio.h"

TResquestResponse::TResquestResponse(IObserverCommand* observerCommand, IObserver* observer,
                                     int tentativas, IRelogio& relogio,
                                     std::function<bool()> shellConectado)
    : fObserverCommand(observerCommand)
    , fObserver(observer)
    , fRelogio(relogio)
    , fShellConectado(std::move(shellConectado))
    , fTimerResposta(relogio.novoTemporizador())
    , fTimerKeepAlive(relogio.novoTemporizador())
    , fTimerDreno(relogio.novoTemporizador())
    , fTentativas(tentativas)
{
    fStartTime = fRelogio.agoraMs();
    fTimerResposta->aoDisparar = [this] { expirou(); };
    fTimerKeepAlive->aoDisparar = [this] { disparaKeepAlive(); };
    fTimerDreno->aoDisparar = [this] { terminaDreno(); };
}

TResquestResponse::~TResquestResponse() = default;

void TResquestResponse::configuraParaEnviar(const QList<QByteArray>& lista, char comando)
{
    // Copies of a keep-alive in flight whose answers are still to come.
    const int keepAliveEmAberto =
        fHabilitado && fListaKeepAlive && !fDisparandoKeepAlive ? fContador - fRespostasDoItem : 0;
    const char comandoAnterior = fComando;
    const qint64 respostaAte = fStartTime + tempoRespostaMs;
    // A list replacing one that was itself waiting for a keep-alive's answer waits on.
    const bool continuaDreno = fHabilitado && fDrenando && fPrazoDrenoKeepAlive >= 0;
    fTimerResposta->parar();
    fTimerDreno->parar();
    fDrenando = false;
    fDrenoAntesDoPrimeiro = continuaDreno;
    if (!continuaDreno)
        fPrazoDrenoKeepAlive = -1;
    if (keepAliveEmAberto > 0) {
        fDrenoAntesDoPrimeiro = true;
        fCopiasEmAberto = keepAliveEmAberto;
        fComandoDreno = comandoAnterior;
        // The keep-alive's last send may be answered until its reply window closes, plus the
        // margin: a reply due at 12000 gives a deadline of 12500.
        fPrazoDrenoKeepAlive = respostaAte + margemCopiasAtrasadasMs;
    }
    fListaKeepAlive = fDisparandoKeepAlive;
    fLista = lista;
    fComando = comando;
    fLiberado = false;
    fHabilitado = false;
}

void TResquestResponse::habilitaParaEnviar()
{
    fCancelado = false;
    fHabilitado = true;
    fTimerKeepAlive->parar();
    if (fLista.isEmpty()) {
        terminaLista();
        return;
    }
    fContador = 1;
    if (fDrenoAntesDoPrimeiro) {
        fDrenoAntesDoPrimeiro = false;
        fDrenando = true;
        // The first item waits for those copies or for the deadline; terminaDreno then sends it.
        fTimerDreno->iniciar(esperaDreno());
        return;
    }
    enviaPrimeiroItem();
}

void TResquestResponse::enviaPrimeiroItem()
{
    fStartTime = fRelogio.agoraMs();
    ++fEnvios;
    // Only an item's first send resets its counters, so resends keep the answers already counted
    // and the first-send time that esperaCopiasAtrasadas measures from.
    if (fContador == 1) {
        fEnvioInicialDoItem = fEnvios;
        fRespostasDoItem = 0;
        fPrimeiroEnvioMs = fStartTime;
    }
    fTimerResposta->iniciar(tempoRespostaMs);
    if (fLista.isEmpty() || !fObserverCommand)
        return;
    // The controller may answer synchronously (a confirmation inside the send);
    // such a release is handled once the hand-over has returned.
    fOcupado = true;
    // Read without a detach: the list is shared with the command set until an item is dropped.
    fObserverCommand->enviaItem(fComando, fLista.constFirst());
    fOcupado = false;
    if (fLiberado)
        processaLiberacao();
}

void TResquestResponse::liberaExecucao()
{
    if (!fHabilitado)
        return;
    fLiberado = true;
    if (!fOcupado)
        processaLiberacao();
}

void TResquestResponse::processaLiberacao()
{
    // Guards against re-entry from terminaLista or enviaPrimeiroItem; a release raised meanwhile
    // is taken up by the loop's next pass.
    if (fProcessando)
        return; // the running loop below picks the release up
    fProcessando = true;
    while (fHabilitado && fLiberado && !fOcupado) {
        fTimerResposta->parar();
        fLiberado = false;
        if (!fCancelado && !fLista.isEmpty())
            fLista.removeFirst();
        if (fCancelado || fLista.isEmpty()) {
            terminaLista();
            break;
        }
        if (fContador > 1 && fContador > fRespostasDoItem) {
            // Copies of the confirmed item are still out: their answers must not
            // be taken for the next item's.
            fCopiasEmAberto = fContador - qMax(fRespostasDoItem, 1);
            fComandoDreno = fComando;
            fPrazoDrenoKeepAlive = -1;
            fDrenando = true;
            // A first send at 0 and a last send at 4000 give a 4500 ms quiet wait.
            fTimerDreno->iniciar(esperaCopiasAtrasadas());
            break;
        }
        fContador = 1;
        enviaPrimeiroItem();
    }
    fProcessando = false;
}

bool TResquestResponse::respostaPossivel(char pedido, char resposta)
{
    // Only '`', 'd', 'q' and '{' have their own answer letters; 'b' answers any other request.
    switch (resposta) {
    case 'h': // status events
    case 'm': // terminal lines
        return false;
    case 'c': // "wait"
        return true;
    case 'a': return pedido == '`';
    case 'e': return pedido == 'd';
    case 'r': return pedido == 'q';
    case '{': return pedido == '{';
    case 'b': return pedido != 'd' && pedido != 'q' && pedido != '`' && pedido != '{';
    default: return true; // a refusal answers any request
    }
}

bool TResquestResponse::absorveCopiaAtrasada(char letra)
{
    if (!respostaPossivel(fDrenando ? fComandoDreno : fComando, letra))
        return false;
    if (!fDrenando) {
        // Outside a drain, a possible answer is only counted, and it is still delivered.
        ++fRespostasDoItem;
        return false;
    }
    if (--fCopiasEmAberto <= 0)
        terminaDreno();
    else
        fTimerDreno->iniciar(esperaDreno());
    return true;
}

qint64 TResquestResponse::esperaDreno() const
{
    if (fPrazoDrenoKeepAlive < 0)
        return esperaCopiasAtrasadas();
    const qint64 falta = fPrazoDrenoKeepAlive - fRelogio.agoraMs();
    return falta > 0 ? falta : 0;
}

void TResquestResponse::terminaDreno()
{
    if (!fDrenando)
        return;
    fDrenando = false;
    fPrazoDrenoKeepAlive = -1;
    fTimerDreno->parar();
    if (!fHabilitado)
        return;
    if (fCancelado || fLista.isEmpty()) {
        terminaLista();
        return;
    }
    fContador = 1;
    enviaPrimeiroItem();
}

void TResquestResponse::expirou()
{
    if (!fHabilitado)
        return;
    ++fContador;
    enviaPrimeiroItem();
    if (!fHabilitado)
        return; // the send itself ended the list
    // With limite() 3, the third time-out raises fContador to 4; that fourth copy goes out and the
    // failure is reported.
    if (fContador > limite()) {
        // The last copy is not waited for; its answer, if any, is a late answer.
        fTimerResposta->parar();
        const char c = fComando;
        // The list ends before the callbacks run, so a handler may configure a new one.
        terminaLista();
        if (aoFalharLista)
            aoFalharLista(c);
        if (fObserverCommand)
            fObserverCommand->falhaComando(c);
        return;
    }
}

void TResquestResponse::terminaLista()
{
    fTimerResposta->parar();
    fTimerDreno->parar();
    fDrenando = false;
    fPrazoDrenoKeepAlive = -1;
    const bool concluida = fHabilitado && !fCancelado && fContador <= limite() && fLista.isEmpty();
    fHabilitado = false;
    fLiberado = false;
    // After a failure, the unconfirmed items stay readable through lista().
    if (fCancelado || fContador <= limite())
        fLista.clear();
    armaKeepAlive();
    if (concluida && aoConcluirLista)
        aoConcluirLista(fComando);
}

void TResquestResponse::armaKeepAlive()
{
    if (fHabilitado || fContador > limite() || !fShellConectado || !fShellConectado())
        return;
    // Measured from the last send: an item sent 3000 ms ago brings the keep-alive in 2000 ms.
    const qint64 falta = fStartTime + intervaloKeepAliveMs - fRelogio.agoraMs();
    fTimerKeepAlive->iniciar(falta > 0 ? falta : 0);
}

void TResquestResponse::reavaliaKeepAlive()
{
    if (!fTimerKeepAlive->ativo())
        armaKeepAlive();
}

void TResquestResponse::disparaKeepAlive()
{
    if (fHabilitado || fContador > limite() || !fShellConectado || !fShellConectado())
        return;
    // Tells configuraParaEnviar that a list queued inside connected() is a keep-alive.
    fDisparandoKeepAlive = true;
    if (fObserver)
        fObserver->connected();
    fDisparandoKeepAlive = false;
    // Nothing was queued (the set had nothing to say): try again after a full interval.
    if (!fHabilitado) {
        fStartTime = fRelogio.agoraMs();
        armaKeepAlive();
    }
}

void TResquestResponse::adiaTempoResposta(qint64 ms)
{
    if (!fHabilitado || !fTimerResposta->ativo())
        return;
    fStartTime += ms;
    // With 500 ms left and ms at 3000, the resend comes 3500 ms from now.
    fTimerResposta->iniciar(fStartTime + tempoRespostaMs - fRelogio.agoraMs());
}
