#pragma once

#include "link/iobserver.h"
#include "link/tenquadrador.h"

#include <QDateTime>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QTcpSocket;
class QSerialPort;
class IRelogio;
class TResquestResponse;

// The one transport: owns the TCP socket and the serial port (one active at a
// time), frames received bytes, keeps the traffic trace and owns the request
// engine. Everything runs on the thread that owns it (the main thread).
class TTComunicacao : public QObject
{
    Q_OBJECT
public:
    explicit TTComunicacao(IRelogio* relogio = nullptr, QObject* parent = nullptr);
    ~TTComunicacao() override;

    bool conectar(const QString& host, int porta, int tentativas);
    bool conectar(const QString& portaSerial, int tentativas);
    void desconectarPorta();
    void enviar(const QByteArray& pacote);

    // Hands a list of items, all sent under `comando`, to the engine. A list handed
    // over while another is in flight replaces it.
    void carregaDadosEenvia(IObserverCommand* observerComand, char comando,
                            const QList<QByteArray>& listaDados);
    // Confirms the item in flight (the answer to it was processed).
    void respostaOk();
    void cancelaComunicacao();
    // Gives the item in flight `ms` more before it is sent again (the central said "wait").
    void adiaTempoResposta(qint64 ms);
    // Stops and frees the engine; the next list creates a fresh one.
    void destroyThreadDeComunicacao();

    // Items not yet confirmed; item 0 is the one in flight. Empty when idle.
    // A view of the engine's list: valid until the next confirmation or hand-over.
    const QList<QByteArray>& listaPendente() const;
    bool enviandoLista() const;
    // The items of the list handed over last, as given (readable from listaIniciada on).
    const QList<QByteArray>& dadosDaLista() const { return fDadosDaLista; }
    // A whole read ("Receber Tudo", `ler`) is about to hand its list over: the
    // next list, when it is a read, is marked as one (leituraTotal()).
    void marcaLeituraTotal(bool marca) { fMarcaLeituraTotal = marca; }
    bool leituraTotal() const { return fLeituraTotal; }

    bool conectado() const { return fConectado; }
    void setConectado(bool v) { fConectado = v; }
    void setObservador(IObserver* o) { fObservador = o; }
    IObserver* observador() const { return fObservador; }
    int NumTentativas() const { return fNumTentativas; }
    void setNumTentativas(int n) { fNumTentativas = n; }
    bool ocorreuFalhaNaComunicacao() const { return fOcorreuFalhaNaComunicacao; }
    void setOcorreuFalhaNaComunicacao(bool v) { fOcorreuFalhaNaComunicacao = v; }
    char comando() const { return fComando; }
    // Lists handed over so far: tells whether a packet arrived for the list in flight.
    quint64 listasIniciadas() const { return fListasIniciadas; }
    // Whether the list before the one now starting was confirmed to its end (read
    // while listaIniciada is emitted: a slot of listaConcluida may start the next list
    // before other slots of it have run).
    bool listaAnteriorConcluida() const { return fListaAnteriorConcluida; }
    bool viaSerial() const { return fViaSerial; }
    // True while a TCP connection is established or the serial port is open.
    bool linkAberto() const;

    // Keep-alive condition: is the shell connected to a central?
    void setShellConectado(std::function<bool()> f);
    // Call when the shell's connected flag changes, so an idle link gets its keep-alive.
    void reavaliaKeepAlive();

    // TX/RX lines are produced only while somebody shows them.
    void setTraceVisivel(bool v) { fTraceVisivel = v; }
    bool traceVisivel() const { return fTraceVisivel; }
    // A trace line as a log keeps it: the time to the millisecond in front, and
    // control characters of a raw RX line as '.', so that it stays one line.
    static QString linhaDeLog(const QDateTime& quando, const QString& linha)
    {
        QString l = linha;
        for (QChar& c : l)
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
                c = QLatin1Char('.');
        return quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")) + l;
    }

    IRelogio& relogio() const { return *fRelogio; }
    TResquestResponse* engine() const { return fRequestResponse.get(); }

signals:
    void linhaTrace(const QString& linha);
    // A list was handed to the engine (`itens` items under `comando`).
    void listaIniciada(char comando, int itens);
    // A list was sent and confirmed to its end.
    void listaConcluida(char comando);
    // A list failed: an item went unanswered through every attempt.
    void listaFalhou(char comando);
    // The link went away (peer closed, serial error); for windows that show it.
    void linkPerdido();

private:
    void recebeBytes(const QByteArray& bytes);
    void recebeDadosTransporte(const QByteArray& dados, quint64 enviosAntes);
    void tcpConectado();
    void traca(const QString& linha);

    IRelogio* fRelogio;
    QTcpSocket* fSocket;
    QSerialPort* fSerial;
    TEnquadrador fEnquadrador;
    std::unique_ptr<TResquestResponse> fRequestResponse;
    std::function<bool()> fShellConectado;
    IObserver* fObservador = nullptr;
    QByteArray fPendenteTcp;
    bool fConectado = false;
    bool fViaSerial = false;
    int fNumTentativas = 5;
    bool fOcorreuFalhaNaComunicacao = false;
    char fComando = 0;
    quint64 fListasIniciadas = 0;
    QList<QByteArray> fDadosDaLista;
    bool fMarcaLeituraTotal = false;
    bool fLeituraTotal = false;
    bool fListaAnteriorConcluida = false;
    bool fTraceVisivel = false;
    bool fEntregando = false;
    quint64 fEnviosAntesDaEntrega = 0;
};
