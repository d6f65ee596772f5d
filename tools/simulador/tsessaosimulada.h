#pragma once

#include "tsaidacompassada.h"

#include "link/tenquadrador.h"

#include <QObject>
#include <QTimer>
#include <functional>

class TCentralSimulada;

// One conversation with the console (a TCP connection or the pty): frames the
// requests, keeps the log-in and event-flow state and answers through a paced
// output queue with the configured faults.
class TSessaoSimulada : public QObject
{
    Q_OBJECT
public:
    // A byte other than 0xF0, sent before each answer with --lixo.
    static constexpr char byteLixo = 0x55;

    TSessaoSimulada(TCentralSimulada& central, TSaidaCompassada::Escritor escritor,
                    QObject* parent = nullptr);

    void receber(const QByteArray& bytes);

private:
    void tratar(const QByteArray& payload);
    void login(const QByteArray& dados);
    void lerMemoria(const QByteArray& dados);
    void escreverMemoria(const QByteArray& dados);
    void acertarRelogio(const QByteArray& dados);
    QByteArray relogio() const;
    void responder(char letra, const QByteArray& dados = {}, bool comAtraso = true);
    void recusar(int codigo) { responder('k', QByteArray(1, char(codigo))); }
    void iniciarEventos();
    void pararEventos();
    void proximoEvento();

    TCentralSimulada& fCentral;
    TEnquadrador fEnquadrador;
    TSaidaCompassada fSaida;
    bool fLogado = false;
    quint64 fPedidos = 0;
    bool fAtrasaEste = true; // the request being answered is one of the late ones
    QTimer fTimerEventos;
    int fIndiceEvento = 0;
    qint64 fNsUltimoPedido = 0;
};
