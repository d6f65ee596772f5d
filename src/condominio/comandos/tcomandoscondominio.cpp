/*
 * Drives the condominium central's protocol for one connection: each request method fills
 * fListaDeDados with items and sends them under one command letter, and each answer method checks
 * the answer against the item still in flight (itemEmVoo) before using it. After the
 * identification answer, the cabinet scan asks each present cabinet for its physical numbering,
 * one 'q' at a time, and then opens the cabinet choice. Reads write into the state's working image
 * and writes are checked by the editor first. Confirmed writes also update the registry's copies
 * of the other cabinets and, when they carried a new programmer password, the shell's password.
 */
#include "condominio/comandos/tcomandoscondominio.h"
#include "condominio/comandos/portascondominio.h"

#include "condominio/tarmazembastidores.h"
#include "condominio/tcpucondominio.h"
#include "imagem/tformatoitem.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/ttcomunicacao.h"

namespace {

TCpuCondominio& cpu() { return *TCpuCondominio::getInstance(); }
TArmazemBastidores& armazem() { return TArmazemBastidores::instancia(); }

constexpr quint8 byteLogin = 0x0E;
constexpr quint8 byteLogoff = 0xFF;

// Builds a five-byte item: the lead byte, then four digit values. Missing characters count as '0'
// and non-digits as 0, so "12" gives lead, 1, 2, 0, 0.
QByteArray itemSenha(quint8 primeiro, const QString& senha)
{
    QByteArray item(1, char(primeiro));
    for (int i = 0; i < 4; ++i) {
        const QChar c = i < senha.size() ? senha.at(i) : QChar('0');
        item.append(char(c.isDigit() ? c.digitValue() : 0));
    }
    return item;
}

// The password a confirmed write item put into the main cabinet, or empty.
QString senhaGravada(const QByteArray& item)
{
    // Only a write to the main cabinet (0) at the password address, carrying four bytes that are
    // each 0..9, counts; bytes 1,2,3,4 give "1234".
    const auto it = TFormatoItem::le(TFormatoItem::TForma::ComBastidor, item);
    if (!it || it->bastidor != 0 || it->endereco != TE2PromCondominio::getAddrSenhaRozavorovir()
        || it->dados.size() != 4)
        return {};
    QString s;
    for (char c : it->dados) {
        // Also rejects negative chars, since they turn into values above 127.
        if (quint8(c) > 9)
            return {};
        s += QChar('0' + c);
    }
    return s;
}

} // namespace

TComandosCondominio::TComandosCondominio(TControle& controle) : TComandosBase(controle) {}

TComandosCondominio::~TComandosCondominio()
{
    // The editor is closed before the state is freed, so it cannot refresh from a state that no
    // longer exists.
    IPortaEditorCondominio& editor = TPortasCondominio::editor();
    if (editor.existe())
        editor.fecha();
    // The state and image of a connection end with its command set.
    TCpuCondominio::FreeInstance();
}

// Static so that callers outside a connection's command set can build the page lists from the same
// state and editor.
TContextoPaginaCondominio TComandosCondominio::contextoAtual()
{
    const TCpuCondominio& c = cpu();
    const IPortaEditorCondominio& editor = TPortasCondominio::editor();
    TContextoPaginaCondominio ctx;
    ctx.bastidorAtual = c.fBastidorAtual;
    ctx.strBastidores = c.fStrBastidores;
    ctx.ramais = armazem().retornaListaRamaisBastidor(c.fBastidorAtual);
    ctx.troncos = armazem().retornaListaTroncosBastidor(c.fBastidorAtual);
    ctx.numFisicoIndividual = editor.numFisicoIndividual();
    ctx.enviaSenha = editor.enviaSenha();
    ctx.slotsVinculo = editor.slotsVinculo();
    ctx.versao003 = c.fVersao003;
    return ctx;
}

void TComandosCondominio::conectar(int tentativas, const QString& senha)
{
    // 255 attempts means log-off: the programming aux matrices are cleared and any cabinet buttons
    // dropped before the log-off item goes out. Any other count logs in.
    if (tentativas == 255) {
        armazem().zeraMatrizesAuxProgramacao();
        const TCpuCondominio& c = cpu();
        if (c.getQtdeBastidores() > 0)
            TPortasCondominio::editor().destroiBotoesChamadaBastidores(c.fStrBastidores, c.getQtdeBastidores());
        enviaAvulso('`', {itemSenha(byteLogoff, senha)});
    } else {
        enviaAvulso('`', {itemSenha(byteLogin, senha)});
    }
}

void TComandosCondominio::respostaConfirmacao()
{
    const char c = fComunicacao.comando();
    // Only writes ('f'), log-in/log-off ('`') and 'g' are confirmed here; any other command's 'b'
    // is ignored.
    if (c != 'f' && c != '`' && c != 'g')
        return;
    const QByteArray* item = itemEmVoo(c);
    if (!item)
        return;
    if (c == '`') {
        // Only the log-off is confirmed with 'b'; the log-in answers 'a'.
        if (item->isEmpty() || quint8(item->at(0)) != byteLogoff)
            return;
        // After a confirmed log-off the communication thread is torn down; nothing further is sent
        // on this link.
        confirmaItem();
        fComunicacao.destroyThreadDeComunicacao();
        return;
    }
    // The central now has the password this item carried: keep-alive, log-off
    // and the client register follow it from here on, not before.
    const QString nova = c == 'f' ? senhaGravada(*item) : QString();
    // System settings go to every cabinet: the copy kept for each other cabinet
    // named takes what its memory now holds, so that reopening it shows them.
    if (c == 'f')
        if (const auto it = TFormatoItem::le(TFormatoItem::TForma::ComBastidor, *item);
            it && it->bastidor != cpu().fBastidorAtual)
            armazem().escreveNaMatProgramacao(it->bastidor, it->endereco, it->dados);
    // Both reads of the in-flight item above happen before confirmaItem. The shell is only updated
    // when the password really differs, so rewriting the same password does not touch the client
    // register.
    confirmaItem();
    IPortaShell& shell = TPortas::shell();
    if (!nova.isEmpty() && nova != shell.senhaSistema()) {
        shell.setSenhaSistema(nova);
        shell.atualizaSenha(shell.idCliente(), nova);
    }
}

void TComandosCondominio::respostaIdentificacao(const QByteArray& dados)
{
    const QByteArray* item = itemEmVoo('`');
    // Only a log-in in flight is acknowledged here; the identification data is decoded in any
    // case.
    if (item && !item->isEmpty() && quint8(item->at(0)) == byteLogin)
        fComunicacao.respostaOk();
    cpu().decodificaIdentificacao(dados);
    // The scan starts once per command set, and never when the shell already counts as connected.
    if (TPortas::shell().conectado() || fVarreduraIniciada)
        return;
    fVarreduraIniciada = true;
    solicitaNumeracaoFisica(0); // the main cabinet first
}

void TComandosCondominio::solicitaNumeracaoFisica(int bastidor)
{
    // One single-byte item naming the cabinet; respostaNumeracaoFisica compares the answer's
    // second byte to it.
    fListaDeDados = {QByteArray(1, char(bastidor))};
    envia('q');
}

void TComandosCondominio::respostaNumeracaoFisica(const QByteArray& dados)
{
    // Taken for the cabinet asked for only: a late copy names another one.
    const QByteArray* item = itemEmVoo('q');
    if (!item || item->size() != 1 || dados.size() < 2 || dados.at(1) != item->at(0))
        return;
    if (TCpuCondominio::decodificaNumeracaoFisica(dados, armazem()).bastidor < 0)
        return;
    fComunicacao.respostaOk();
    TCpuCondominio& c = cpu();
    const QString& str = c.fStrBastidores;
    // Once every present cabinet has been counted, the main cabinet's version is split for the
    // status bar (first three characters, then the rest) and the cabinet choice opens.
    if (fContBastidores >= c.getQtdeBastidores()) {
        const QString v = QString::fromLatin1(armazem().versao(0));
        IPortaShell& shell = TPortas::shell();
        shell.atualizaBarraDeStatus(QStringLiteral("T"), v.left(3), v.mid(3));
        shell.chamaAbaEscolhaBastidor(str, c.getQtdeBastidores());
        return;
    }
    // Walks the presence string from lastRequest, lowering the scan counter once per character.
    // The first '1' found is requested under the counter's value: with counter 5 and lastRequest
    // 1, a string starting "1" requests cabinet 4 and resumes from character 2. No '1' left means
    // nothing more is sent.
    for (int i = lastRequest; i <= str.size(); ++i) {
        --fContVarreduraBastidores;
        if (str.at(i - 1) == QLatin1Char('1')) {
            ++fContBastidores;
            lastRequest = quint8(i + 1);
            solicitaNumeracaoFisica(fContVarreduraBastidores);
            return;
        }
    }
}

void TComandosCondominio::lerTudo()
{
    const TContextoPaginaCondominio ctx = contextoAtual();
    fListaDeDados.clear();
    cpu().E2Prom().getFormatedAddrAll(fListaDeDados, ctx.ramais, ctx.troncos, ctx.slotsVinculo, ctx.bastidorAtual,
                                      ctx.strBastidores, true, false, ctx.versao003);
    envia('d');
    mostraFrm(TJanelaProgresso::Download, false);
}

bool TComandosCondominio::lerNumerosFlexiveis()
{
    const TContextoPaginaCondominio ctx = contextoAtual();
    fListaDeDados.clear();
    TSimpleAddressCondominioFactory::FormatedAddress(cpu().E2Prom(), TPaginaCondominio::ramais,
                                                     TPaginaCondominio::ramaisFlexivel, fListaDeDados, false, ctx);
    if (fListaDeDados.isEmpty())
        return false;
    envia('d');
    mostraFrm(TJanelaProgresso::Download, false);
    return true;
}

void TComandosCondominio::lerPagina()
{
    const IPortaEditorCondominio& editor = TPortasCondominio::editor();
    fListaDeDados.clear();
    TSimpleAddressCondominioFactory::FormatedAddress(cpu().E2Prom(), editor.paginaPrincipal(), editor.subPagina(),
                                                     fListaDeDados, false, contextoAtual());
    if (fListaDeDados.isEmpty())
        return;
    envia('d');
    mostraFrm(TJanelaProgresso::Download, false);
}

void TComandosCondominio::respostaLeitura(const QByteArray& dados)
{
    IPortaEditorCondominio& editor = TPortasCondominio::editor();
    // The acknowledgement goes out before any check, so even an answer that is dropped below is
    // acknowledged while the editor is on screen.
    if (editor.mostrando())
        fControle.executaComando(QByteArrayLiteral("b"), QByteArray());
    // Only a read in flight takes data, and only of the length it asked for: a
    // late copy of an earlier answer would land at the wrong address.
    const QByteArray* item = itemEmVoo('d');
    if (!item)
        return;
    const auto it = TFormatoItem::le(TFormatoItem::TForma::ComBastidor, *item);
    // The first answer byte is not data: an item of length 4 needs a 5-byte answer.
    if (!it || dados.size() - 1 != it->comprimento)
        return;
    // Whatever cabinet the item named, the data goes into the working image.
    cpu().E2Prom().escreveNaMatriz(it->endereco, dados.mid(1));
    // Whether this was the last item is taken before confirmaItem, and only then are the fields
    // refreshed.
    const bool ultimo = ultimoItem();
    confirmaItem();
    if (ultimo && editor.existe())
        editor.atualizaCampos(editor.paginaPrincipal(), editor.subPagina());
}

void TComandosCondominio::gravarTudo()
{
    IPortaEditorCondominio& editor = TPortasCondominio::editor();
    fListaDeDados.clear();
    // Controls are written into the image first; the checks then stop at the first problem, each
    // showing its own message, and nothing is sent.
    if (!editor.atualizaMatrizAll_sucesso(false) || editor.verificaAlteroSenha_AlteracaoNaoConfere()
        || editor.atualizaMatRamalPortariaRamaisAtend_sucesso() != -1 || editor.CamposSenhasIncompletos()
        || editor.numsFlexiveisRepetidos() || editor.numsFlexiveisRepetidos_daProgIndividual()
        || editor.naoPermiteEnviarAbaSistemaGeral() || editor.imagemRecusada())
        return;
    const TContextoPaginaCondominio ctx = contextoAtual();
    cpu().E2Prom().getFormatedAddrAll(fListaDeDados, ctx.ramais, ctx.troncos, ctx.slotsVinculo, ctx.bastidorAtual,
                                      ctx.strBastidores, ctx.enviaSenha, true, ctx.versao003);
    envia('f');
    mostraFrm(TJanelaProgresso::Upload, false);
    // Runs as soon as the list is handed over, not on confirmation.
    editor.atualizaListaRamais();
}

void TComandosCondominio::gravarPagina()
{
    using namespace TPaginaCondominio;
    IPortaEditorCondominio& editor = TPortasCondominio::editor();
    fListaDeDados.clear();
    const int principal = editor.paginaPrincipal();
    const int sub = editor.subPagina();
    if (principal == ramais) {
        // Extension-page checks run before the page's controls go into the image, so a refused
        // page leaves the image untouched.
        if ((sub == ramaisFlexivel && editor.numsFlexiveisRepetidos())
            || (sub == ramaisIndividual && editor.numsFlexiveisRepetidos_daProgIndividual()))
            return;
        if ((sub == ramaisSenha || sub == ramaisIndividual) && editor.CamposSenhasIncompletos())
            return;
    }
    editor.atualizaMatriz(principal, sub);
    TSimpleAddressCondominioFactory::FormatedAddress(cpu().E2Prom(), principal, sub, fListaDeDados, true,
                                                     contextoAtual());
    // The general system page is checked only after its list is built; a problem discards the list
    // so nothing of it is sent.
    if (principal == sistema && sub == sistemaGeral
        && (editor.verificaAlteroSenha_AlteracaoNaoConfere() || editor.atualizaMatRamalPortariaRamaisAtend_sucesso() != -1
            || editor.naoPermiteEnviarAbaSistemaGeral())) {
        fListaDeDados.clear();
        return;
    }
    if (fListaDeDados.isEmpty())
        return;
    envia('f');
    mostraFrm(TJanelaProgresso::Upload, false);
}

void TComandosCondominio::falhaTransferencia(char)
{
    // Any failed command makes the receive and send actions usable again.
    TPortasCondominio::editor().habilitaTransferencia();
}
