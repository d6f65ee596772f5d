/*
 * Plays the central's side of one console conversation. `receber` feeds raw bytes to the framer,
 * logs each complete packet, and passes its unwrapped payload to `tratar`, which dispatches on the
 * first byte. Every answer goes through `responder`, which frames and logs it, then applies the
 * configured faults (junk byte, delay, split) before queuing it on the paced output. The log-in
 * flag gates every request other than log-in itself. The event flow plays the central's script on
 * a single-shot timer, one 'h' packet per event, until log-off, reset or 'g' with 00 stops it.
 */
#include "tsessaosimulada.h"

#include <utility>

#include "tcentralsimulada.h"

#include "link/tpacote.h"

#include <cstdio>

namespace {

// Warnings go to stderr with the program prefix; they never reach the console.
void aviso(const QString& texto)
{
    std::fprintf(stderr, "rozavorovir-simulador: %s\n", qPrintable(texto));
}

} // namespace

TSessaoSimulada::TSessaoSimulada(TCentralSimulada& central, TSaidaCompassada::Escritor escritor,
                                 QObject* parent)
    : QObject(parent)
    , fCentral(central)
    , fSaida(std::move(escritor), central.opcoes().baud, this)
{
    fTimerEventos.setSingleShot(true);
    connect(&fTimerEventos, &QTimer::timeout, this, &TSessaoSimulada::proximoEvento);
}

void TSessaoSimulada::receber(const QByteArray& bytes)
{
    for (const QByteArray& pacote : fEnquadrador.alimentar(bytes)) {
        fCentral.registro().recebido(pacote);
        // On a paced line the request itself takes its time on the wire too: the
        // answer cannot start before its last byte would have arrived.
        fNsUltimoPedido = fSaida.nsPorByte() * pacote.size();
        // `fNsUltimoPedido` must be set before `tratar` runs. The first `responder` call for this
        // request takes it as extra delay and clears it, so only the first answer waits for the
        // request's wire time.
        tratar(TPacote::desmontarPacote(pacote));
    }
}

void TSessaoSimulada::tratar(const QByteArray& payload)
{
    const TOpcoesSimulador& o = fCentral.opcoes();
    const char letra = payload.at(0);
    const QByteArray dados = payload.mid(1);
    // The condominium consoles acknowledge every 'e' with a 'b': not a request.
    if (letra == 'b')
        return;
    // The counter includes discarded, muted and log-in requests. For example, with atrasaCada 3,
    // the 3rd, 6th and 9th requests are the late ones, whether or not earlier ones were dropped.
    ++fPedidos;
    fAtrasaEste = fPedidos % quint64(o.atrasaCada) == 0;
    if (o.descartaCada > 0 && fPedidos % quint64(o.descartaCada) == 0)
        return;
    // A mute central still counts requests but answers nothing, not even a log-in.
    if (o.mudo)
        return;
    if (letra == '`') {
        login(dados);
        return;
    }
    if (!fLogado) {
        // Code 6: the central does not consider the console connected.
        recusar(6);
        return;
    }
    switch (letra) {
    case 'v': // keep-alive
    case 'x': // end of a condominium-32 write list
        responder('b');
        break;
    case 'u': // log-off
        fLogado = false;
        pararEventos();
        responder('b');
        break;
    case 'q':
        // Each numbering record is its own paced 'r' answer; only the first carries the request's
        // wire time.
        for (const QByteArray& r : fCentral.modelo().numeracao(dados))
            responder('r', r);
        break;
    case 'd':
        lerMemoria(dados);
        break;
    case 'f':
        escreverMemoria(dados);
        break;
    case 'g':
        responder('b');
        // The acknowledgement comes first. Exactly 01 (re)starts the script from its first event,
        // exactly 00 stops it, and any other data is only acknowledged.
        if (dados == QByteArray(1, '\x01'))
            iniciarEventos();
        else if (dados == QByteArray(1, '\x00'))
            pararEventos();
        break;
    case 'l': {
        responder('b');
        const int seletor = dados.isEmpty() ? 0 : quint8(dados[0]);
        responder('m', QByteArray("Modo de diagnostico ") + QByteArray::number(seletor));
        responder('m', QByteArray("Fim do diagnostico"));
        break;
    }
    case 'p': // reset: the central restarts and forgets the session
        responder('b');
        fLogado = false;
        pararEventos();
        break;
    case 'z':
        acertarRelogio(dados);
        responder('b');
        break;
    case '{':
        responder('{', relogio());
        break;
    default:
        aviso(QStringLiteral("pedido '%1' ignorado").arg(QChar::fromLatin1(letra)));
        break;
    }
}

void TSessaoSimulada::login(const QByteArray& dados)
{
    const TOpcoesSimulador& o = fCentral.opcoes();
    // The data is the type byte followed by four bytes compared with the password.
    if (dados.size() != 5) {
        aviso(QStringLiteral("login malformado ignorado"));
        return;
    }
    const quint8 tipo = quint8(dados[0]);
    if (tipo == 0xFF && o.modelo != TModeloSimulado::Pabx) {
        // The condominium consoles log off with FF and the password.
        fLogado = false;
        pararEventos();
        responder('b');
        return;
    }
    // Any log-in attempt first drops the current session, so a failed one leaves the console
    // logged out. A configured refusal code overrides the checks, then the model byte is checked
    // (code 4), then the password (code 5).
    fLogado = false;
    if (o.recusa != 0)
        recusar(o.recusa);
    else if (tipo != fCentral.modelo().byteLogin())
        recusar(4); // another model's log-in
    else if (dados.mid(1) != fCentral.senha())
        recusar(5);
    else {
        fLogado = true;
        responder('a', fCentral.modelo().identificacao());
    }
}

void TSessaoSimulada::lerMemoria(const QByteArray& dados)
{
    const auto item = fCentral.modelo().decodificarItem(dados, false);
    if (!item) {
        aviso(QStringLiteral("leitura inválida ignorada: %1").arg(QString::fromLatin1(dados.toHex(' '))));
        return;
    }
    responder('e', fCentral.ler(*item));
}

void TSessaoSimulada::escreverMemoria(const QByteArray& dados)
{
    const auto item = fCentral.modelo().decodificarItem(dados, true);
    if (!item) {
        aviso(QStringLiteral("escrita inválida ignorada: %1").arg(QString::fromLatin1(dados.toHex(' '))));
        return;
    }
    fCentral.escrever(*item);
    responder('b');
}

void TSessaoSimulada::acertarRelogio(const QByteArray& dados)
{
    // day, month, year in the century, weekday, hour, minute
    if (dados.size() < 6)
        return;
    // The weekday byte is skipped. An impossible date such as 31/02 leaves the clock unchanged,
    // yet `tratar` still acknowledges it.
    const int dia = quint8(dados[0]), mes = quint8(dados[1]), ano = 2000 + quint8(dados[2]);
    const int h = quint8(dados[4]), m = quint8(dados[5]);
    const QDate data(ano, mes, dia);
    const QTime hora(h, m);
    if (data.isValid() && hora.isValid())
        fCentral.acertarRelogio(QDateTime(data, hora));
}

QByteArray TSessaoSimulada::relogio() const
{
    const QDateTime agora = fCentral.agora();
    QByteArray d;
    d.append(char(agora.date().day()));
    d.append(char(agora.date().month()));
    d.append(char(agora.date().year() % 100));
    // `dayOfWeek` runs 1 (Monday) to 7 (Sunday), so the modulo turns only Sunday into 0.
    d.append(char(agora.date().dayOfWeek() % 7)); // 0 = Sunday
    d.append(char(agora.time().hour()));
    d.append(char(agora.time().minute()));
    return d;
}

void TSessaoSimulada::responder(char letra, const QByteArray& dados, bool comAtraso)
{
    const TOpcoesSimulador& o = fCentral.opcoes();
    const QByteArray pacote = TPacote::montarPacote(letra, dados);
    if (pacote.isEmpty()) {
        aviso(QStringLiteral("resposta longa demais descartada"));
        return;
    }
    fCentral.registro().enviado(pacote);
    QByteArray bytes = pacote;
    if (o.lixo)
        bytes.prepend(byteLixo);
    // Script events pass `comAtraso` false, so the delay fault never holds them back.
    const int atraso = comAtraso && fAtrasaEste ? o.atrasoMs : 0;
    const qint64 linha = std::exchange(fNsUltimoPedido, 0);
    // A 9-byte packet leaves as 4 bytes, then 5 bytes once the line has been free for splitMs.
    // Both halves share the same delay and wire time.
    if (o.split) {
        const qsizetype meio = bytes.size() / 2;
        fSaida.enviar(bytes.left(meio), atraso, 0, linha);
        fSaida.enviar(bytes.mid(meio), atraso, o.splitMs, linha);
    } else {
        fSaida.enviar(bytes, atraso, 0, linha);
    }
}

void TSessaoSimulada::iniciarEventos()
{
    // Restarting rewinds to the first event, whose delay counts from the 'g' request.
    fIndiceEvento = 0;
    fTimerEventos.stop();
    const auto& eventos = fCentral.roteiro().eventos();
    if (!eventos.isEmpty())
        fTimerEventos.start(eventos.first().atrasoMs);
}

void TSessaoSimulada::pararEventos()
{
    fTimerEventos.stop();
}

void TSessaoSimulada::proximoEvento()
{
    const auto& eventos = fCentral.roteiro().eventos();
    // Guards against a timer shot after the script's end.
    if (fIndiceEvento >= eventos.size())
        return;
    responder('h', eventos[fIndiceEvento].dados, false);
    ++fIndiceEvento;
    if (fIndiceEvento < eventos.size())
        fTimerEventos.start(eventos[fIndiceEvento].atrasoMs);
}
