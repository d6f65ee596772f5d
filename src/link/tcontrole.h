#pragma once

#include "link/icomandos.h"
#include "link/iobserver.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>

class TTComunicacao;
class TControle;

// Facade between the shell and the link: creates the model's command set,
// connects, turns shell commands into command-set calls, frames and sends what
// the engine asks for, splits and dispatches received packets, and reports
// requests that were never answered.
class TControle : public IObserverCommand, public IObserver
{
public:
    explicit TControle(TTComunicacao& comunicacao);
    ~TControle() override;

    // How a model's command set is made (the model registry fills this in; a
    // null factory removes it). createComandos makes none for a model without one.
    using TFabricaComandos = std::function<std::unique_ptr<IComandos>(TControle&, TModelo)>;
    static void registraFabrica(TModelo modelo, TFabricaComandos fabrica);
    void createComandos(TModelo tipo);
    IComandos* Comandos() const { return fcomandos.get(); }
    void setComandos(std::unique_ptr<IComandos> c) { fcomandos = std::move(c); }
    TTComunicacao& comunicacao() const { return fComunicacao; }

    bool conectar(const QString& host, int porta, int tentativas, const QString& ID);
    bool conectar(const QString& portaSerial, int tentativas, const QString& ID);
    void desconectar();

    void execute(TCommand comando);
    void execute(TCommand comando, const QString& HAB_DESABILITA);
    // Frames and sends one packet at once, outside the engine.
    void executaComando(const QByteArray& comando, const QByteArray& dados);
    // Sends the bytes as they are.
    void executaComando(const QByteArray& bruto);

    // IObserverCommand
    void enviaItem(char comando, const QByteArray& dados) override;
    void falhaComando(char comando) override;
    // IObserver
    void recebeDados(const QByteArray& dados) override;
    void connected() override;
    void desconectado() override {}
    void erroSocket(int codigo) override;

    // Packets of a block, in order: each starts with 0xF0 and is cut to LEN+3 bytes.
    static QList<QByteArray> separaPacotes(const QByteArray& dados);

    QByteArray fUltimoComandoRecebido;

    // The refusal code of a packet that answered the list in flight (a letter
    // the console does not act on, its first data byte), or -1. Cleared when a
    // list starts and at each connection, so an old packet never decides a message.
    int recusaDaListaAtual() const;

private:
    // The packet of `comando` and `dados`, sent (nothing when too long).
    void enviaPacote(char comando, const QByteArray& dados);

    bool verificaDesconexao();
    void conectado(const QString& ID);

    TTComunicacao& fComunicacao;
    std::unique_ptr<IComandos> fcomandos;
    int fRecusa = -1;
    // The log-off's list, whose failure tells nothing new (the state is already "F").
    quint64 fListaLogoff = 0;
    // Nothing at all came back since the item in flight was first sent.
    bool fCentralCalada = false;
    quint64 fListaDaRecusa = 0;
    bool fRecebeuNestaConexao = false;
};
