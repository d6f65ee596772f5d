/*
 * Drives a condominium-32 session through the shared command base. conectar sends the log-in or
 * log-off '`' item, and the identification answer triggers one 'q' for cabinet 0, whose answer
 * opens the programming. Reads and writes build item lists from the singleton CPU's image and send
 * them as 'd' or 'f'. Each answer is matched to the item in flight with itemEmVoo and then passed
 * with confirmaItem. The editor port is checked before writes and refreshed after the last read
 * item. When the write item at the password address is confirmed, the pending password becomes the
 * shell's.
 */
#include "condominio32/tcomandoscondominio32.h"

#include "condominio32/portascondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "condominio32/tsimpleaddresscondominio32factory.h"
#include "imagem/tformatoitem.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/ttcomunicacao.h"

namespace {

// The instance is created on first use and freed by the destructor, so a later session gets a
// fresh one with a factory image.
TCpuCondominio32& cpu() { return *TCpuCondominio32::getInstance(); }

constexpr int paginaRamais = 1;
constexpr int paginaSistema = 3;
constexpr int subFlexivel = 0;
constexpr int subSenha = 1;
constexpr int subIndividual = 4;
// The address of the write item whose confirmation adopts the editor's pending password.
constexpr int enderecoSenha = 0x20;

// Always returns four bytes, one digit value each: a short password is right-padded with '0',
// extra characters are dropped and non-digits become 0, e.g. "72" gives 07 02 00 00.
QByteArray digitos(const QString& senha)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i) {
        const QChar c = i < senha.size() ? senha.at(i) : QChar('0');
        b.append(char(c.isDigit() ? c.digitValue() : 0));
    }
    return b;
}

} // namespace

TComandosCondominio32::TComandosCondominio32(TControle& controle, bool lite) : TComandosBase(controle), fLite(lite)
{
    // Factory defaults follow the model of this connection, not an earlier one.
    TE2PromCondominio32& e = cpu().E2Prom();
    // The Lite flag is set before zeraMatriz, which picks the database version from it.
    e.setTRIVANO32Lite(lite);
    e.zeraMatriz();
}

TComandosCondominio32::~TComandosCondominio32()
{
    // The editor is closed before the CPU and its image are freed.
    TPortasCondominio32::editor().fecha();
    TCpuCondominio32::FreeInstance();
}

void TComandosCondominio32::conectar(int tentativas, const QString& senha)
{
    quint8 tipo = fLite ? byteLoginLite : byteLogin;
    // 255 attempts selects the log-off byte; the password digits still follow it.
    if (tentativas == 255)
        tipo = byteLogoff;
    enviaAvulso('`', {QByteArray(1, char(tipo)) + digitos(senha)});
}

void TComandosCondominio32::respostaConfirmacao()
{
    switch (fComunicacao.comando()) {
    case 'f': {
        // A confirmation with no 'f' in flight, such as a late copy, is ignored.
        const QByteArray* item = itemEmVoo('f');
        if (!item)
            return;
        // The password item is recognised by its layout: not the finalizer, at least three bytes,
        // address high byte 0 and low byte enderecoSenha. This test runs while the item is still
        // in flight, before confirmaItem.
        const bool senha = !TFormatoItem::eFinalizador(*item) && item->size() >= 3 && item->at(1) == 0
                           && quint8(item->at(2)) == enderecoSenha;
        confirmaItem();
        if (senha) {
            // The new password is the client's only once the central has it.
            IPortaEditorCondominio32& editor = TPortasCondominio32::editor();
            const QString nova = editor.senhaPendente();
            // An empty pending password means the editor has no change waiting, so the shell keeps
            // its current password.
            if (!nova.isEmpty()) {
                IPortaShell& shell = TPortas::shell();
                shell.setSenhaSistema(nova);
                shell.atualizaSenha(shell.idCliente(), nova);
                editor.senhaAdotada();
            }
        }
        break;
    }
    case 'g':
        if (itemEmVoo('g'))
            confirmaItem();
        break;
    case '`': {
        // Only the log-off is confirmed with 'b'; the log-in gets 'a'.
        const QByteArray* item = itemEmVoo('`');
        // A confirmation of the log-in item returns here; only the log-off one ends the session
        // and its communication thread.
        if (!item || item->isEmpty() || quint8(item->at(0)) != byteLogoff)
            return;
        fComunicacao.respostaOk();
        fComunicacao.destroyThreadDeComunicacao();
        break;
    }
    default: break;
    }
}

// The identification answer completes the log-in; a missing item, or the log-off item, is ignored.
void TComandosCondominio32::respostaIdentificacao(const QByteArray&)
{
    const QByteArray* item = itemEmVoo('`');
    if (!item || item->isEmpty() || quint8(item->at(0)) == byteLogoff)
        return;
    fComunicacao.respostaOk();
    // The physical numbering is requested only while the shell is not yet connected.
    if (!TPortas::shell().conectado())
        solicitaNumeracaoFisica(0);
}

void TComandosCondominio32::solicitaNumeracaoFisica(int bastidor)
{
    // The request carries a single one-byte item, the cabinet number.
    fListaDeDados = {QByteArray(1, char(bastidor))};
    envia('q');
}

void TComandosCondominio32::respostaNumeracaoFisica(const QByteArray& dados)
{
    // A late copy finds no 'q' in flight; a short answer is not taken (the
    // request is sent again and, unanswered, reported).
    if (!itemEmVoo('q') || !cpu().decodificaNumeracaoFisica(dados))
        return;
    fComunicacao.respostaOk();
    IPortaShell& shell = TPortas::shell();
    TCpuCondominio32& c = cpu();
    // The status bar gets the first three characters and the rest of the version text that was
    // just decoded.
    shell.atualizaBarraDeStatus(QStringLiteral("T"), c.versaoFwBast00(), c.versaoHwBast00());
    // The Lite flag selects programming variant 1, and the standard model selects 0.
    shell.chamaProgramacao(modelo(), fLite ? 1 : 0);
    shell.versaoCompativel(modelo(), true);
}

void TComandosCondominio32::lerTudo()
{
    // The list is rebuilt from scratch. Read lists carry the product and version first and have no
    // finalizer.
    fListaDeDados.clear();
    TCpuCondominio32& c = cpu();
    c.E2Prom().getFormatedAddrAll(fListaDeDados, c.fListaRamaisBast00, c.fBastidorAtual, false);
    envia('d');
    mostraFrm(TJanelaProgresso::Download, false);
}

bool TComandosCondominio32::montaPagina(bool escrita)
{
    IPortaEditorCondominio32& editor = TPortasCondominio32::editor();
    TCpuCondominio32& c = cpu();
    // Items come from the factory for the editor's current page, with escrita passed for two
    // flags. numFisicoIndividual is -1 when no position is chosen.
    TSimpleAddressCondominio32Factory::FormatedAddress(c.E2Prom(), c.fListaRamaisBast00, c.fBastidorAtual,
                                                       editor.paginaPrincipal(), editor.subPagina(), fListaDeDados,
                                                       escrita, escrita, editor.numFisicoIndividual());
    // An empty list means the page has nothing to transfer.
    return !fListaDeDados.isEmpty();
}

void TComandosCondominio32::lerPagina()
{
    fListaDeDados.clear();
    // The password page has nothing to read: no list, no window left open.
    if (!montaPagina(false))
        return;
    envia('d');
    mostraFrm(TJanelaProgresso::Download, false);
}

void TComandosCondominio32::respostaLeitura(const QByteArray& dados)
{
    // An answer with no 'd' in flight is dropped.
    const QByteArray* emVoo = itemEmVoo('d');
    if (!emVoo)
        return;
    const auto item = TFormatoItem::le(TFormatoItem::TForma::ComBastidor, *emVoo);
    // The first byte of the answer is skipped, so the rest must match the item's length exactly: a
    // 4-byte item needs a 5-byte answer, and anything else is ignored.
    if (!item || dados.size() - 1 != item->comprimento)
        return;
    // Whether this is the last item is taken before confirmaItem.
    const bool ultimo = ultimoItem();
    cpu().E2Prom().escreveNaMatriz(item->endereco, dados.mid(1));
    confirmaItem();
    IPortaEditorCondominio32& editor = TPortasCondominio32::editor();
    // The editor's fields reload from the image only after the last item, and only for pages 1 and
    // 3.
    if (ultimo && editor.existe()) {
        const int p = editor.paginaPrincipal();
        if (p == paginaRamais || p == paginaSistema)
            editor.atualizaCampos(p, editor.subPagina());
    }
}

void TComandosCondominio32::gravarTudo()
{
    fListaDeDados.clear();
    IPortaEditorCondominio32& editor = TPortasCondominio32::editor();
    // Each check shows its own message. The first failure stops the write before any list is
    // built, and || skips the later checks.
    if (!editor.atualizaMatrizAll_sucesso() || editor.verificaAlteroSenha_AlteracaoNaoConfere()
        || editor.CamposSenhasIncompletos() || editor.numsFlexiveisRepetidos()
        || editor.numsFlexiveisRepetidos_daProgIndividual())
        return;
    TCpuCondominio32& c = cpu();
    // This is a list with data, so it ends with the finalizer.
    c.E2Prom().getFormatedAddrAll(fListaDeDados, c.fListaRamaisBast00, c.fBastidorAtual, true);
    envia('f');
    mostraFrm(TJanelaProgresso::Upload, false);
    // The editor's extension list is refreshed after the upload starts.
    editor.atualizaListaRamais();
}

void TComandosCondominio32::gravarPagina()
{
    fListaDeDados.clear();
    IPortaEditorCondominio32& editor = TPortasCondominio32::editor();
    const int principal = editor.paginaPrincipal();
    const int sub = editor.subPagina();
    // On the extensions page, flexible numbers are checked on sub-pages 0 and 4 and password
    // completeness on 1 and 4. The editor's fields then go into the image before the items are
    // built.
    if (principal == paginaRamais) {
        if ((sub == subFlexivel && editor.numsFlexiveisRepetidos())
            || (sub == subIndividual && editor.numsFlexiveisRepetidos_daProgIndividual()))
            return;
        if ((sub == subSenha || sub == subIndividual) && editor.CamposSenhasIncompletos())
            return;
        editor.atualizaMatriz(principal, sub);
        if (!montaPagina(true))
            return;
        if (sub == subFlexivel)
            editor.atualizaListaRamais();
    } else if (principal == paginaSistema) {
        editor.atualizaMatriz(principal, sub);
        // On the system page the fields are stored first and checked afterwards. A password
        // mismatch, or any doorman result other than -1, cancels the send.
        if (editor.verificaAlteroSenha_AlteracaoNaoConfere() || editor.atualizaMatRamalPortaria_sucesso() != -1)
            return;
        if (!montaPagina(true))
            return;
    } else {
        // Any other page sends nothing.
        return;
    }
    envia('f');
    mostraFrm(TJanelaProgresso::Upload, false);
}

