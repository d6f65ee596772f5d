/*
 * Turns queued 'h' status payloads into events and maps a status byte to the effect it has on a
 * panel. acrescenta only appends, and retiraEventos parses and then empties the buffer, so each
 * received byte is handed out at most once.
 */
#include "pabx/paginas/tbufferstatuspabx.h"

QList<TEventoStatusPabx> TBufferStatusPabx::retiraEventos()
{
    QList<TEventoStatusPabx> eventos;
    qsizetype i = fBuffer.indexOf('h');
    while (i >= 0 && i < fBuffer.size()) {
        // The next 'h' is searched from i + 3, so a number or status byte equal to 'h' does not
        // end the event. For example "h", 0x14, "h": i + 3 equals the size, so no 'h' is found and
        // the event ends at the buffer end.
        const qsizetype proximo = i + 3 <= fBuffer.size() ? fBuffer.indexOf('h', i + 3) : -1;
        const qsizetype fim = proximo < 0 ? fBuffer.size() : proximo;
        // A run of one or two bytes, such as a trailing 'h' and number, makes no event.
        if (fim - i >= 3) {
            TEventoStatusPabx e;
            e.numero = quint8(fBuffer.at(i + 1));
            e.status = quint8(fBuffer.at(i + 2));
            e.telefone = fBuffer.mid(i + 3, fim - i - 3);
            eventos << e;
        }
        i = proximo;
    }
    // Cleared after parsing, so nothing is kept for the next call.
    fBuffer.clear();
    return eventos;
}

TEfeitoStatusPabx TBufferStatusPabx::efeito(bool ramal, quint8 status)
{
    // Zero is idle for both kinds. The red and flashing codes differ: an extension uses 06/08 and
    // 04, a trunk uses 0B/0C and 12, and every other byte has no effect.
    if (status == 0x00)
        return TEfeitoStatusPabx::Ocioso;
    if (ramal) {
        if (status == 0x06 || status == 0x08)
            return TEfeitoStatusPabx::Vermelho;
        if (status == 0x04)
            return TEfeitoStatusPabx::Piscar;
    } else {
        if (status == 0x0B || status == 0x0C)
            return TEfeitoStatusPabx::Vermelho;
        if (status == 0x12)
            return TEfeitoStatusPabx::Piscar;
    }
    return TEfeitoStatusPabx::Nenhum;
}
