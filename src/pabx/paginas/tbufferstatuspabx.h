#pragma once

#include <QByteArray>
#include <QList>

// One status event of the PABX: 'h', the port number (physical extension
// 20..31, or 51..54 for trunks 1..4), the status byte, then the telephone as text.
struct TEventoStatusPabx
{
    int numero = 0;
    quint8 status = 0;
    QByteArray telefone;
};

// What a status byte does to a panel.
enum class TEfeitoStatusPabx { Nenhum, Ocioso, Vermelho, Piscar };

// Status events received but not yet shown: payloads are queued as they come
// and split into events when the monitor's timer fires.
class TBufferStatusPabx
{
public:
    static constexpr int primeiroTronco = 51;

    // Appends a whole 'h' payload (the letter included).
    void acrescenta(const QByteArray& payload) { fBuffer.append(payload); }
    bool vazio() const { return fBuffer.isEmpty(); }
    QByteArray conteudo() const { return fBuffer; }
    // Takes every complete event out of the buffer, in arrival order. An event
    // runs from its 'h' to the next 'h' after its number and status bytes (so a
    // status byte of 'h' does not cut it), or to the end. Bytes before the
    // first 'h' and runs too short to hold a number and a status are dropped.
    QList<TEventoStatusPabx> retiraEventos();

    // A panel whose tag is below 51 shows an extension.
    static bool ehRamal(int numero) { return numero < primeiroTronco; }
    static TEfeitoStatusPabx efeito(bool ramal, quint8 status);

private:
    QByteArray fBuffer;
};
