/*
 * Drives one connection for the shell. A per-model factory registry builds the command set, and
 * shell commands and connection events become calls on it. Items from the request engine are
 * framed and sent, and received blocks are cut into packets and dispatched by their first payload
 * letter. Unanswered requests become user notices chosen from three pieces of state: the refusal
 * code with the list it arrived in, whether anything arrived this connection, and whether the
 * central stayed silent during the item in flight.
 */
#include "link/tcontrole.h"
#include "link/portas.h"
#include "link/tnotificador.h"
#include "link/tpacote.h"
#include "link/ttcomunicacao.h"
#include "link/tresquestresponse.h"

#include <map>


namespace {

const QString msgSemComunicacao = QStringLiteral(
    "Não foi possível estabelecer a comunicação!\rVerifique as configurações e se o cabo está "
    "conectado corretamente.");
const QString msgErroRecebimento =
    QStringLiteral("Erro no recebimento dos dados da central!\rTente receber novamente!");
const QString msgErroEnvio =
    QStringLiteral("Erro no envio dos dados para central!\rTente enviar novamente!");

std::map<TModelo, TControle::TFabricaComandos>& fabricas()
{
    // Built on first use, so registrations made while other files are statically initialised never
    // reach an unconstructed map.
    static std::map<TModelo, TControle::TFabricaComandos> f;
    return f;
}

void aviso(const QString& texto)
{
    TNotificador::mensagem(texto, TIconeAviso::Aviso);
}

} // namespace

TControle::TControle(TTComunicacao& comunicacao) : fComunicacao(comunicacao)
{
    fComunicacao.setObservador(this);
}

TControle::~TControle()
{
    // Clears the observer only while it is still this object, leaving a later controller's
    // registration alone.
    if (fComunicacao.observador() == this)
        fComunicacao.setObservador(nullptr);
    // The engine calls back into this object: it must not outlive it.
    fComunicacao.destroyThreadDeComunicacao();
}

void TControle::registraFabrica(TModelo modelo, TFabricaComandos fabrica)
{
    // An empty function erases the model, so createComandos then leaves fcomandos null and every
    // command call does nothing.
    if (fabrica)
        fabricas()[modelo] = std::move(fabrica);
    else
        fabricas().erase(modelo);
}

void TControle::createComandos(TModelo tipo)
{
    // The old set is released first, so a model without a factory ends with no command set rather
    // than the previous model's.
    fcomandos.reset();
    const auto it = fabricas().find(tipo);
    if (it != fabricas().end())
        fcomandos = it->second(*this, tipo);
}

int TControle::recusaDaListaAtual() const
{
    // A refusal counts only while the started-list count matches the one recorded with it. For
    // example, code 5 recorded at list 7 reads as -1 once list 8 starts.
    return fListaDaRecusa == fComunicacao.listasIniciadas() ? fRecusa : -1;
}

void TControle::conectado(const QString& ID)
{
    fRecusa = -1;
    // Starting false means a log-in that fails before any reply gets the no-communication notice.
    fRecebeuNestaConexao = false;
    IPortaShell& shell = TPortas::shell();
    // The client's stored password is set before connected() sends the log-in, which reads
    // senhaSistema.
    shell.setSenhaSistema(shell.retornaSenha(ID));
    shell.setIdCliente(ID);
    connected();
}

bool TControle::conectar(const QString& host, int porta, int tentativas, const QString& ID)
{
    const bool ok = fComunicacao.conectar(host, porta, tentativas);
    // Queued even when opening failed: it then fails by time-out with the usual message.
    conectado(ID);
    return ok;
}

bool TControle::conectar(const QString& portaSerial, int tentativas, const QString& ID)
{
    // A serial port that fails to open skips the log-in and returns at once, unlike the network
    // overload.
    if (!fComunicacao.conectar(portaSerial, tentativas))
        return false;
    conectado(ID);
    return true;
}

void TControle::connected()
{
    if (fcomandos)
        fcomandos->conectar(fComunicacao.NumTentativas(), TPortas::shell().senhaSistema());
}

void TControle::desconectar()
{
    if (TPortas::shell().conectado() && fcomandos) {
        // Comparing the list count before and after shows whether the log-off really started a
        // list. Only then is that list recorded, so falhaComando stays silent if it goes
        // unanswered.
        const quint64 antes = fComunicacao.listasIniciadas();
        fcomandos->conectar(255, TPortas::shell().senhaSistema());
        if (fComunicacao.listasIniciadas() != antes)
            fListaLogoff = fComunicacao.listasIniciadas();
    }
    // finalizar runs whether or not the shell believed it was connected.
    if (fcomandos)
        fcomandos->finalizar();
}

void TControle::execute(TCommand comando)
{
    if (!fcomandos)
        return;
    switch (comando) {
    case tcLerTudo:
        // Only the list lerTudo hands over counts as the whole read.
        fComunicacao.marcaLeituraTotal(true);
        fcomandos->lerTudo();
        fComunicacao.marcaLeituraTotal(false);
        break;
    case tcLerPagina: fcomandos->lerPagina(); break;
    case tcGravarTudo: fcomandos->gravarTudo(); break;
    case tcGravarPagina: fcomandos->gravarPagina(); break;
    case tcAbrirCti: fcomandos->abrirCti(); break;
    case tcResetar: fcomandos->resetar(); break;
    case tcGetDataHora: fcomandos->lerDataHora(); break;
    default: break;
    }
}

void TControle::execute(TCommand comando, const QString& HAB_DESABILITA)
{
    if (!fcomandos)
        return;
    // Latin-1 keeps each character below 256 as one byte, so "\x01" is sent as the single byte
    // 0x01.
    const QByteArray dados = HAB_DESABILITA.toLatin1();
    switch (comando) {
    case tcDebugMode: fcomandos->debugMode(dados); break;
    case tcEventFlow: fcomandos->eventFlow(dados); break;
    default: break;
    }
}

void TControle::executaComando(const QByteArray& comando, const QByteArray& dados)
{
    // An empty command string is sent with the letter '\0'.
    enviaPacote(comando.isEmpty() ? '\0' : comando.at(0), dados);
}

void TControle::enviaPacote(char comando, const QByteArray& dados)
{
    const QByteArray pacote = TPacote::montarPacote(comando, dados);
    if (!pacote.isEmpty())
        fComunicacao.enviar(pacote);
}

void TControle::executaComando(const QByteArray& bruto)
{
    fComunicacao.enviar(bruto);
}

void TControle::enviaItem(char comando, const QByteArray& dados)
{
    // With no engine, or its counter at 1 or below, the central is marked silent. Any valid packet
    // received clears the mark, so at failure time it tells whether nothing came back at all.
    if (!fComunicacao.engine() || fComunicacao.engine()->contador() <= 1)
        fCentralCalada = true;
    enviaPacote(comando, dados);
    // Sending clears the failure flag that falhaComando raises.
    fComunicacao.setOcorreuFalhaNaComunicacao(false);
}

QList<QByteArray> TControle::separaPacotes(const QByteArray& dados)
{
    QList<QByteArray> pacotes;
    qsizetype pos = 0;
    // Stops at the first byte that is not a start byte; anything after it is dropped, later
    // packets included.
    while (pos < dados.size() && quint8(dados.at(pos)) == TPacote::inicio) {
        // Bytes F0 02 x y c F0 01 z c give pieces of 5 and 4 bytes. A lone trailing F0 has no
        // length byte, so len is 0 and the piece is clipped to 1 byte.
        const int len = pos + 1 < dados.size() ? quint8(dados.at(pos + 1)) : 0;
        const qsizetype n = qMin<qsizetype>(len + 3, dados.size() - pos);
        pacotes << dados.mid(pos, n);
        pos += n;
    }
    return pacotes;
}

void TControle::recebeDados(const QByteArray& dados)
{
    // As separaPacotes cuts them, but each packet read in place (a view into
    // `dados`): no list and no copy per packet beyond its payload.
    for (qsizetype pos = 0, n = 0; pos < dados.size() && quint8(dados.at(pos)) == TPacote::inicio; pos += n) {
        n = qMin<qsizetype>((pos + 1 < dados.size() ? quint8(dados.at(pos + 1)) : 0) + 3, dados.size() - pos);
        // Wraps the bytes without copying. It lives only for this iteration, inside the lifetime
        // of dados.
        const QByteArray pacote = QByteArray::fromRawData(dados.constData() + pos, n);
        // Invalid or empty packets are skipped but still advance pos by their cut length, so one
        // bad packet does not stop the rest of the block.
        if (!TPacote::pacoteEValido(pacote))
            continue;
        const QByteArray payload = TPacote::desmontarPacote(pacote);
        if (payload.isEmpty())
            continue;
        fUltimoComandoRecebido = payload;
        fRecebeuNestaConexao = true;
        fCentralCalada = false;
        // Any letter not dispatched as an answer, 'k' included, is taken as a refusal: its first
        // data byte, or -1, becomes the code, tied to the list in flight.
        if (!QByteArrayView("abcehmr{").contains(payload.at(0))) {
            fRecusa = payload.size() > 1 ? quint8(payload.at(1)) : -1;
            fListaDaRecusa = fComunicacao.listasIniciadas();
        }
        // The state above is kept even with no command set, so later failure notices still see it.
        if (!fcomandos)
            continue;
        switch (payload.at(0)) {
        case 'a':
            // The transport is marked connected before the command set handles the identification.
            fComunicacao.setConectado(true);
            fcomandos->respostaIdentificacao(payload);
            break;
        case 'b': fcomandos->respostaConfirmacao(); break;
        case 'c': fcomandos->respostaEspera(); break;
        case 'e': fcomandos->respostaLeitura(payload); break;
        case 'h': fcomandos->respostaStatus(payload); break;
        case 'm': fcomandos->respostaTerminal(payload); break;
        case 'r': fcomandos->respostaNumeracaoFisica(payload); break;
        case '{': fcomandos->respostaDataHora(payload); break;
        case 'k':
            // A refused log-off: the central holds no session any more (it has just
            // restarted), so there is nothing left to end.
            if (fComunicacao.comando() == 'u' && !fComunicacao.listaPendente().isEmpty())
                fcomandos->respostaConfirmacao();
            break;
        default: break;
        }
    }
}

bool TControle::verificaDesconexao()
{
    // Only refusal code 6 leads here. The shell disconnects, both progress windows close, and the
    // caller skips its own handling.
    if (recusaDaListaAtual() != 6)
        return false;
    TPortas::shell().desconectar();
    IPortaProgresso& prog = TPortas::progresso();
    for (auto j : {TJanelaProgresso::Download, TJanelaProgresso::Upload})
        if (prog.aberta(j))
            prog.fecha(j);
    aviso(QStringLiteral("Central desconectada! Tente conectar novamente."));
    return true;
}

void TControle::falhaComando(char comando)
{
    // Set before any early return, so even an ignored log-off failure leaves the flag raised until
    // enviaItem sends again.
    fComunicacao.setOcorreuFalhaNaComunicacao(true);
    IPortaShell& shell = TPortas::shell();
    IPortaProgresso& prog = TPortas::progresso();
    // An unanswered log-off: the console already says "Desconectado", and a
    // second notice would only repeat the one that led to it.
    if (fListaLogoff != 0 && fListaLogoff == fComunicacao.listasIniciadas())
        return;
    // Not a word from the central through all the attempts: it is gone, and the
    // state says so at once (one notice, the one for the request that failed).
    const bool centralPerdida = fCentralCalada && shell.conectado();
    switch (comando) {
    // For '`', whose notices concern connecting, any open progress window closes; with none open
    // the client page is shown instead.
    case '`': {
        bool algumaAberta = false;
        for (auto j : {TJanelaProgresso::Download, TJanelaProgresso::Upload})
            if (prog.aberta(j)) {
                algumaAberta = true;
                prog.fecha(j);
            }
        if (!algumaAberta)
            shell.mostraPaginaClientes();
        // No reply at all during this connection gives the generic notice without telling the
        // shell to disconnect.
        if (!fRecebeuNestaConexao) {
            aviso(msgSemComunicacao);
            break;
        }
        switch (recusaDaListaAtual()) {
        case 4:
            aviso(QStringLiteral("Modelo do produto selecionado para conexão incorreto! Selecione o "
                                 "modelo correto para conectar."));
            break;
        case 5: aviso(QStringLiteral("Senha do cliente incorreta!")); break;
        case 8:
            aviso(QStringLiteral("Não é possível conectar diretamente em um bastidor slave!\rConectar "
                                 "o cabo USB-serial no bastidor principal."));
            break;
        // Any other code, -1 included, disconnects the shell before the generic notice.
        default:
            shell.desconectar();
            aviso(msgSemComunicacao);
            break;
        }
        break;
    }
    case 'd':
    case 'f':
        // A code 6 refusal replaces the transfer notice with the disconnected one.
        if (verificaDesconexao())
            break;
        prog.fecha(comando == 'd' ? TJanelaProgresso::Download : TJanelaProgresso::Upload);
        // The command set hears of the failure after its window closes and before the notice.
        // Disconnection follows only if the central stayed silent.
        if (fcomandos)
            fcomandos->falhaTransferencia(comando);
        if (centralPerdida)
            shell.desconectar();
        aviso(comando == 'd' ? msgErroRecebimento : msgErroEnvio);
        break;
    case 'g': {
        IPortaMonitor& mon = TPortas::monitor();
        // With no monitor shown, the failure passes without a word.
        if (!mon.visivel())
            break;
        // Answered after the engine's failure report has returned: no user wait inside it.
        TNotificador::perguntaDepois(QStringLiteral("Falha ao estabelecer conexão para o monitor de status!\r"
                                                    "Deseja tentar novamente? Caso não tenha sucesso verifique "
                                                    "o cabo USB!"),
                                     [this](bool sim) {
                                         // Checked again when answered, since the monitor may have
                                         // closed while the question waited. Yes resends event
                                         // flow with 0x01.
                                         IPortaMonitor& monitor = TPortas::monitor();
                                         if (!monitor.visivel())
                                             return;
                                         if (sim)
                                             execute(tcEventFlow, QStringLiteral("\x01"));
                                         else
                                             monitor.fecha();
                                     });
        break;
    }
    case 'q':
        // The receive-error notice, and a connecting page gives way to the client list.
        aviso(msgErroRecebimento);
        if (shell.mostrandoPaginaConectando())
            shell.mostraPaginaClientes();
        break;
    case 'v':
        // 'v' always disconnects, whatever the refusal code.
        shell.desconectar();
        aviso(msgSemComunicacao);
        break;
    default:
        // Other letters get no notice; the shell disconnects only when the central stayed silent.
        if (centralPerdida)
            shell.desconectar();
        break;
    }
}

void TControle::erroSocket(int codigo)
{
    // Only these three codes raise a notice; any other socket error is ignored here.
    if (codigo == 10060 || codigo == 10061 || codigo == 11004)
        aviso(msgSemComunicacao);
}
