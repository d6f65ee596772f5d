#pragma once

#include "imagem/iportamonitoreventos.h"
#include "link/icomandos.h"
#include "link/portas.h"

#include <QList>
#include <memory>

class TControle;
class TTComunicacao;
class ITemporizador;

// What every model's command set repeats: hand a list to the engine under a
// letter, open the progress window for it, advance it as items are confirmed
// and close it a second after the last one, and match a read answer to the
// item in flight. A model derives from it and keeps only what is its own.
class TComandosBase : public IComandos
{
public:
    explicit TComandosBase(TControle& controle);
    ~TComandosBase() override;

    void enviaItens(char comando, const QList<QByteArray>& itens) override;

    // The status monitor: opening it switches the event flow on, closing it off;
    // status packets go to it while it shows.
    void abrirCti() override;
    void respostaStatus(const QByteArray& dados) override;
    void eventFlow(const QByteArray& dados) override;

    // How long a progress window stays after the last item.
    static constexpr qint64 pausaFechamentoMs = 1000;

protected:
    // The model's monitor port.
    virtual IPortaMonitorEventos& monitorEventos() = 0;
    // Hands fListaDeDados to the engine under `comando`.
    void envia(char comando);
    // Hands a list of its own, leaving fListaDeDados alone: log-in, keep-alive,
    // log-off and the event flow go out while the user may be half-way through
    // building a list (a question open inside a send), which must stay intact.
    void enviaAvulso(char comando, const QList<QByteArray>& lista);
    // Confirms the item in flight and advances an open progress window.
    void confirmaItem();
    // Opens the window for the list just sent (no bar when semBarra).
    void mostraFrm(TJanelaProgresso janela, bool semBarra);
    void avancaProgresso(bool ultimo);
    // The item in flight of a list sent under `comando`, or null.
    const QByteArray* itemEmVoo(char comando) const;
    // Whether this is the last item of the list in flight.
    bool ultimoItem() const;
    // A read answer ('e', letter first) for the item in flight: confirms it and
    // advances the download window. True when taken; `item` is the item it answered.
    bool tomaRespostaLeitura(const QByteArray& dados, int comprimentoPedido);
    // Runs fn(alive) later only if this command set still exists.
    std::weak_ptr<bool> vivo() const { return fVivo; }

    TControle& fControle;
    TTComunicacao& fComunicacao;
    QList<QByteArray> fListaDeDados;
    int fTotalItens = 0;
    int fConfirmados = 0;

private:
    std::unique_ptr<ITemporizador> fTimerFechamento;
    std::shared_ptr<bool> fVivo;
};
