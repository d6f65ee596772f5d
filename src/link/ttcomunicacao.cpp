/*
 * Carries packets over a TCP socket or a serial port, whichever conectar was called last, and owns
 * the TResquestResponse that paces outgoing lists. Received bytes are framed into packets; those
 * the sender claims as late copies are dropped, and the rest reach the observer as one block.
 * respostaOk turns a confirmation into liberaExecucao, except during a delivery whose bytes
 * arrived before the item's first send. A lost link shows up only as the linkPerdido signal.
 */
#include "link/ttcomunicacao.h"
#include "link/tnotificador.h"
#include "link/tpacote.h"
#include "link/trelogio.h"
#include "link/tresquestresponse.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpSocket>

namespace {
const QString msgPortaSerial = QStringLiteral(
    "Não foi possível estabelecer a comunicação!\rVerifique se outro software está usando a porta.");
}

TTComunicacao::TTComunicacao(IRelogio* relogio, QObject* parent)
    : QObject(parent)
    , fRelogio(relogio ? relogio : &IRelogio::real())
    , fSocket(new QTcpSocket(this))
    , fSerial(new QSerialPort(this))
{
    connect(fSocket, &QTcpSocket::readyRead, this, [this] { recebeBytes(fSocket->readAll()); });
    connect(fSocket, &QTcpSocket::connected, this, &TTComunicacao::tcpConectado);
    // Socket errors are not reported: a lost link shows up as requests that time out.
    connect(fSocket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        // A packet queued for a connection that failed is discarded, not sent on a later one.
        fPendenteTcp.clear();
        emit linkPerdido();
    });
    connect(fSerial, &QSerialPort::readyRead, this, [this] { recebeBytes(fSerial->readAll()); });
    // A hung-up peer makes the port raise read errors in a tight loop: close on the first.
    connect(fSerial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // A pty has no modem lines: refusing to set them is not a broken link.
        if (e == QSerialPort::NoError || e == QSerialPort::UnsupportedOperationError
            || !fSerial->isOpen())
            return;
        fSerial->close();
        emit linkPerdido();
    });
}

TTComunicacao::~TTComunicacao()
{
    destroyThreadDeComunicacao();
    fSerial->close();
    fSocket->abort();
}

bool TTComunicacao::conectar(const QString& host, int porta, int tentativas)
{
    desconectarPorta();
    fNumTentativas = tentativas;
    fViaSerial = false;
    fEnquadrador.limpar();
    // The old link is torn down before validating, so a rejected call still leaves it closed; true
    // means the connection was started, not made.
    if (porta <= 0 || porta > 65535 || host.trimmed().isEmpty())
        return false;
    fSocket->connectToHost(host.trimmed(), quint16(porta));
    return true;
}

bool TTComunicacao::conectar(const QString& portaSerial, int tentativas)
{
    // Unlike the TCP overload, this also discards the sender and any list it held.
    destroyThreadDeComunicacao();
    desconectarPorta();
    fNumTentativas = tentativas;
    fViaSerial = true;
    fEnquadrador.limpar();

    // COMn names keep their number rule; anything else is a device path as the system names it.
    QString nome = portaSerial.trimmed();
    static const QRegularExpression com(QStringLiteral("^COM(\\d+)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Normalises case and leading zeros: "com03" becomes "COM3".
    if (const auto m = com.match(nome); m.hasMatch())
        nome = QStringLiteral("COM%1").arg(m.captured(1).toInt());
    fSerial->setPortName(nome);
    // The first step that fails stops the chain; the port is then closed and the user told.
    const bool ok = !nome.isEmpty() && fSerial->open(QIODevice::ReadWrite)
                    && fSerial->setBaudRate(115200) && fSerial->setDataBits(QSerialPort::Data8)
                    && fSerial->setParity(QSerialPort::NoParity)
                    && fSerial->setStopBits(QSerialPort::OneStop)
                    && fSerial->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        fSerial->close();
        TNotificador::mensagem(msgPortaSerial, TIconeAviso::Aviso);
        return false;
    }
    // Lines the device may not have (a pty) are not an error.
    fSerial->setDataTerminalReady(false);
    fSerial->setRequestToSend(false);
    // Drops an error raised while lowering those lines, so it does not linger on the port.
    fSerial->clearError();
    return true;
}

void TTComunicacao::desconectarPorta()
{
    fPendenteTcp.clear();
    if (fViaSerial)
        fSerial->close();
    else
        fSocket->abort();
}

bool TTComunicacao::linkAberto() const
{
    return fViaSerial ? fSerial->isOpen()
                      : fSocket->state() == QAbstractSocket::ConnectedState;
}

void TTComunicacao::enviar(const QByteArray& pacote)
{
    // Anything half-received before a request is stale: the answer to this one follows.
    fEnquadrador.limpar();
    if (fViaSerial) {
        if (fSerial->isOpen())
            fSerial->write(pacote);
    } else if (fSocket->state() == QAbstractSocket::ConnectedState) {
        fSocket->write(pacote);
    } else if (fSocket->state() == QAbstractSocket::ConnectingState
               || fSocket->state() == QAbstractSocket::HostLookupState) {
        // Goes out as soon as the connection is made instead of waiting for a resend.
        fPendenteTcp += pacote;
    }
    // Traces the attempted send even when nothing was written.
    if (fTraceVisivel)
        traca(QStringLiteral("TX: ") + TPacote::paraHexa(pacote));
}

void TTComunicacao::tcpConectado()
{
    // Small request/answer packets: no coalescing delay.
    fSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (!fPendenteTcp.isEmpty()) {
        fSocket->write(fPendenteTcp);
        fPendenteTcp.clear();
    }
}

void TTComunicacao::recebeBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (fTraceVisivel) {
        traca(QStringLiteral("RX: ") + QString::fromLatin1(bytes));
        traca(QStringLiteral("RX: ") + TPacote::paraHexa(bytes));
    }
    // An answer cannot confirm an item first sent after it arrived.
    const quint64 enviosAntes = fRequestResponse ? fRequestResponse->totalEnvios() : 0;
    const QList<QByteArray> pacotes = fEnquadrador.alimentar(bytes);
    QByteArray bloco;
    for (const auto& p : pacotes) {
        // Byte 2 is the command letter after F0 and LEN; shorter packets get '\0'.
        const char letra = p.size() > 2 ? p.at(2) : '\0';
        if (!fRequestResponse || !fRequestResponse->absorveCopiaAtrasada(letra))
            bloco += p;
    }
    if (!bloco.isEmpty())
        recebeDadosTransporte(bloco, enviosAntes);
}

void TTComunicacao::recebeDadosTransporte(const QByteArray& dados, quint64 enviosAntes)
{
    if (!fObservador)
        return;
    // Also covers a list handed over while this block is processed.
    fEnviosAntesDaEntrega = enviosAntes;
    // Restored afterwards, so a delivery nested inside another leaves the outer one still marked.
    const bool aninhado = fEntregando;
    fEntregando = true;
    fObservador->recebeDados(dados);
    fEntregando = aninhado;
}

void TTComunicacao::carregaDadosEenvia(IObserverCommand* observerComand, char comando,
                                       const QList<QByteArray>& listaDados)
{
    if (!fRequestResponse) {
        // Created on the first list with the observer and attempt count of that moment; later
        // conectar calls change fNumTentativas but not this sender until
        // destroyThreadDeComunicacao resets it.
        fRequestResponse = std::make_unique<TResquestResponse>(
            observerComand, fObservador, fNumTentativas, *fRelogio,
            [this] { return fShellConectado && fShellConectado(); });
        fRequestResponse->aoConcluirLista = [this](char c) {
            fListaAnteriorConcluida = true;
            emit listaConcluida(c);
        };
        fRequestResponse->aoFalharLista = [this](char c) { emit listaFalhou(c); };
    }
    ++fListasIniciadas;
    fComando = comando;
    fDadosDaLista = listaDados;
    // The full-read mark lasts for one list: it is consumed here and kept only for command 'd'.
    fLeituraTotal = std::exchange(fMarcaLeituraTotal, false) && comando == 'd';
    emit listaIniciada(comando, int(listaDados.size()));
    // Cleared after listaIniciada and before the send, so a list that ends inside the send sets it
    // again.
    fListaAnteriorConcluida = false;
    fRequestResponse->configuraParaEnviar(listaDados, comando);
    fRequestResponse->habilitaParaEnviar();
}

void TTComunicacao::respostaOk()
{
    if (!fRequestResponse)
        return;
    // With 5 sends before the delivery and the item first sent as send 6, the confirmation
    // predates the item and is ignored.
    if (fEntregando && fRequestResponse->envioInicialDoItem() > fEnviosAntesDaEntrega)
        return;
    fRequestResponse->liberaExecucao();
}

void TTComunicacao::cancelaComunicacao()
{
    if (fRequestResponse)
        fRequestResponse->cancelaComunicacao();
}

void TTComunicacao::adiaTempoResposta(qint64 ms)
{
    if (fRequestResponse)
        fRequestResponse->adiaTempoResposta(ms);
}

void TTComunicacao::destroyThreadDeComunicacao()
{
    // Drops the sender with its timers; the next list creates a fresh one.
    fRequestResponse.reset();
}

const QList<QByteArray>& TTComunicacao::listaPendente() const
{
    static const QList<QByteArray> vazia;
    // A static empty list lets a reference be returned before any sender exists.
    return fRequestResponse ? fRequestResponse->lista() : vazia;
}

bool TTComunicacao::enviandoLista() const
{
    return fRequestResponse && fRequestResponse->enviando();
}

void TTComunicacao::setShellConectado(std::function<bool()> f)
{
    fShellConectado = std::move(f);
}

void TTComunicacao::reavaliaKeepAlive()
{
    if (fRequestResponse)
        fRequestResponse->reavaliaKeepAlive();
}

void TTComunicacao::traca(const QString& linha)
{
    if (fTraceVisivel)
        emit linhaTrace(linha);
}
