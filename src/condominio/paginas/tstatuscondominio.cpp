/*
 * Parses condominium status events out of received bytes and turns each status byte into a
 * blink-list change and a panel colour. Callers append payloads with acrescenta, take the complete
 * events with retiraEventos, then apply them one by one with aplica. The events must be applied in
 * arrival order because each matched event sets the last status, and efeito reads that status when
 * it handles fimChamada. The static helpers build the blink keys and panel texts and read cabinet
 * presence.
 */
#include "condominio/paginas/tstatuscondominio.h"

#include "condominio/paginas/tdigitoscondominio.h"

QList<TEventoStatusCondominio> TStatusCondominio::retiraEventos()
{
    QList<TEventoStatusCondominio> eventos;
    for (;;) {
        const qsizetype i = fBuffer.indexOf('h');
        if (i < 0) {
            // With no 'h' left, nothing in the buffer can start an event, so all of it is dropped.
            fBuffer.clear();
            break;
        }
        // Keeps a short tail from its 'h' onward: for "xxh" followed by two bytes, i is 2 and the
        // size is 5, so 3 < 4 and "h" plus the two bytes wait for the next payload.
        if (fBuffer.size() - i < 4) {
            fBuffer.remove(0, i);
            break;
        }
        // The three bytes after 'h' fill cabinet, physical number and status, in the struct's
        // member order.
        eventos.append({quint8(fBuffer.at(i + 1)), quint8(fBuffer.at(i + 2)), quint8(fBuffer.at(i + 3))});
        // Removes everything up to and including the event, so the next search starts after it.
        fBuffer.remove(0, i + 4);
    }
    return eventos;
}

TEfeitoStatusCondominio TStatusCondominio::efeito(quint8 status, std::optional<quint8> ultimo)
{
    TEfeitoStatusCondominio e;
    switch (status) {
    case livre:
        e.saiPisca = true;
        e.cor = TCorStatus::Azul;
        break;
    case ocupado:
        e.saiPisca = true;
        e.cor = TCorStatus::Vermelha;
        break;
    case chamando:
        e.entraPisca = true;
        break;
    case fimChamada:
        e.saiPisca = true;
        // The end of a call after no earlier status, livre or chamando turns the panel blue, and
        // after ocupado turns it red. After any other status, fimChamada included, the colour
        // stays Inalterada.
        if (!ultimo || *ultimo == livre || *ultimo == chamando)
            e.cor = TCorStatus::Azul;
        else if (*ultimo == ocupado)
            e.cor = TCorStatus::Vermelha;
        break;
    // An unknown status has no effect, but aplica still records it as the last status when it
    // matched.
    default:
        break;
    }
    return e;
}

QString TStatusCondominio::chavePisca(int bastidor, int numFisico)
{
    // Cabinet 1, physical 5 gives "1-5", the form listaRamalPisca returns.
    return QString::number(bastidor) + QLatin1Char('-') + QString::number(numFisico);
}

TEfeitoStatusCondominio TStatusCondominio::aplica(const TEventoStatusCondominio& ev, bool casou)
{
    // An unmatched event changes neither the blink list nor the last status.
    if (!casou)
        return {};
    // Reads fUltimo before it is updated below, so the effect depends on the previous matched
    // event.
    const TEfeitoStatusCondominio e = efeito(ev.status, fUltimo);
    const QString chave = chavePisca(ev.bastidor, ev.numFisico);
    if (e.saiPisca)
        fPisca.removeAll(chave);
    // The contains check keeps at most one entry per position.
    if (e.entraPisca && !fPisca.contains(chave))
        fPisca << chave;
    fUltimo = ev.status;
    return e;
}

QString TStatusCondominio::textoRamal(const QString& entrada, bool comFlexivel, int bastidor)
{
    QString t = comFlexivel ? TDigitosCondominio::flexivelVisivel(entrada) : QString();
    // With no flexible text, or when comFlexivel is false, the panel shows its global position
    // between asterisks: cabinet 1, physical 5 gives position 1*176+5 = 181.
    if (t.isEmpty())
        t = QLatin1Char('*') +
            TDigitosCondominio::tresDigitos(
                TDigitosCondominio::posicaoGlobal(bastidor, TDigitosCondominio::numFisico(entrada))) +
            QLatin1Char('*');
    return t;
}

bool TStatusCondominio::temFlexiveis(const QStringList& lista)
{
    // An entry of the "-<physical>" form, or one too short to hold the three flexible characters
    // plus '-' and a digit, means the list has no flexible numbers.
    return !lista.isEmpty() && lista.first().size() > 4 && !lista.first().startsWith(QLatin1Char('-'));
}

QList<int> TStatusCondominio::bastidoresPresentes(const QString& str)
{
    QList<int> r;
    // Reads at most the last four characters from the end: "0101" gives 1 (last character) and 3.
    for (int k = 1; k <= str.size() && k <= 4; ++k)
        if (str.at(str.size() - k) == QLatin1Char('1'))
            r << k;
    return r;
}
