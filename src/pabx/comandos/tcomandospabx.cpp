/*
 * Turns the shell's PABX commands into request lists sent through the base's envia. It handles the
 * PABX's answers by updating the single TCpuPabx instance, its E2Prom image and the editor port.
 * Connecting sends 'u', 'v' or '`' depending on the attempts and the shell's state. The
 * identification answer leads to the physical numbering request 'q', whose answer enables the
 * trunk menu. Reads ('d') and writes ('f') build address lists from the whole image or from the
 * editor's current page; date and time, debug and reset use single-item lists. Data answers are
 * matched against itemEmVoo, so stray copies are dropped.
 */
#include "pabx/comandos/tcomandospabx.h"
#include "pabx/comandos/portaspabx.h"

#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/ttcomunicacao.h"
#include "pabx/tcpupabx.h"
#include "pabx/tsimpleaddresspabxfactory.h"

namespace {

// Every command and answer works on the one CPU instance; the destructor frees it when the command
// set ends.
TCpuPabx& cpu() { return *TCpuPabx::getInstance(); }

// Main page 2 (system), sub-pages: 2 network and resets, 3 date and time.
constexpr int paginaSistema = 2;
constexpr int subRede = 2;
constexpr int subDataHora = 3;
// Sub-page of main page 0 that holds one extension's individual programming, checked with its own
// set of checks in gravarPagina.
constexpr int subIndividualRamal = 21;

} // namespace

TComandosPabx::TComandosPabx(TControle& controle) : TComandosBase(controle) {}

TComandosPabx::~TComandosPabx()
{
    // The state and image of a connection end with its command set.
    TCpuPabx::FreeInstance();
}

void TComandosPabx::conectar(int tentativas, const QString& senha)
{
    // 255 attempts means disconnect: 'u' with an empty item, and its confirmation tears down the
    // communication thread in confirmaItemPabx.
    if (tentativas == 255) {
        enviaAvulso('u', {QByteArray()});
    } else if (TPortas::shell().conectado()) {
        enviaAvulso('v', {QByteArray()});
    } else {
        // The login item is byte 01 followed by four PIN digits as binary values. A missing
        // character counts as '0' and a non-digit as 0, so senha "12a" gives 01 01 02 00 00.
        QByteArray item(1, '\x01');
        for (int i = 0; i < 4; ++i) {
            const QChar c = i < senha.size() ? senha.at(i) : QChar('0');
            item.append(char(c.isDigit() ? c.digitValue() : 0));
        }
        enviaAvulso('`', {item});
    }
}

void TComandosPabx::respostaConfirmacao()
{
    // Reads and numbering are confirmed by their data answers.
    const char c = fComunicacao.comando();
    // Confirming these here as well would drop a second item from the list.
    if (c == 'd' || c == 'q')
        return;
    confirmaItemPabx();
}

void TComandosPabx::confirmaItemPabx()
{
    // The command is taken before confirmaItem, so the follow-up below matches the item just
    // confirmed.
    const char c = fComunicacao.comando();
    confirmaItem();
    // After 'u' the thread goes. After 'p' (reset) the shell disconnects and the status bar shows
    // "F" with the CPU's versions.
    if (c == 'u') {
        fComunicacao.destroyThreadDeComunicacao();
    } else if (c == 'p') {
        TPortas::shell().desconectar();
        TPortas::shell().atualizaBarraDeStatus(QStringLiteral("F"), cpu().VersaoFw(), cpu().VersaoHw());
    }
}

void TComandosPabx::respostaEspera()
{
    // A wait answer extends the answer timeout by 1000 ms instead of letting the item fail.
    fComunicacao.adiaTempoResposta(1000);
}

void TComandosPabx::respostaIdentificacao(const QByteArray& dados)
{
    cpu().decodificaIdentificacao(dados);
    solicitaNumeracaoFisica();
}

void TComandosPabx::solicitaNumeracaoFisica(int)
{
    // Nothing is asked while the shell already reports a connection.
    if (TPortas::shell().conectado())
        return;
    fListaDeDados = cpu().itensNumeracaoFisica();
    envia('q');
}

void TComandosPabx::respostaNumeracaoFisica(const QByteArray& dados)
{
    // Taken once, for the item in flight only: its first byte names the list
    // (01 extensions, 02 trunks) the answer carries first; a late copy of an item
    // already answered finds another item, or none, in flight.
    const QByteArray* item = itemEmVoo('q');
    // The answer's second byte must equal the item's first byte; for example, an item starting 02
    // only accepts answers whose byte 1 is 02.
    if (!item || item->isEmpty() || dados.size() < 2 || dados.at(1) != item->at(0))
        return;
    IPortaShell& shell = TPortas::shell();
    const TListaNumeracaoPabx lista = cpu().decodificaNumeracaoFisica(dados);
    if (lista == TListaNumeracaoPabx::Troncos)
        shell.chamaProgramacao(tmPabx);
    // Only a compatible version marks the bar "T" and stamps the image.
    if (shell.versaoCompativel(tmPabx, true)) {
        shell.atualizaBarraDeStatus(QStringLiteral("T"), cpu().VersaoFw(), cpu().VersaoHw());
        cpu().carimbaImagem();
    }
    // A central without trunks also opens the programming, since no trunk list will trigger it.
    if (cpu().QtdeTroncos() == 0)
        shell.chamaProgramacao(tmPabx);
    IPortaEditorPabx& editor = TPortasPabx::editor();
    if (editor.existe())
        editor.habilitaMenuTronco(cpu().QtdeTroncos() > 0);
    fComunicacao.respostaOk();
}

void TComandosPabx::lerTudo()
{
    fListaDeDados.clear();
    // The same call builds read lists (false here) and write lists (true in gravarTudo) over every
    // address of the image.
    cpu().E2Prom().getFormatedAddrAll(fListaDeDados, false);
    envia('d');
    mostraFrm(TJanelaProgresso::Download, false);
}

void TComandosPabx::lerPagina()
{
    IPortaEditorPabx& editor = TPortasPabx::editor();
    fListaDeDados.clear();
    const int principal = editor.paginaPrincipal();
    const int sub = editor.subPagina();
    // The date and time page has no image addresses; it is read with '{' instead.
    if (principal == paginaSistema && sub == subDataHora) {
        lerDataHora();
        mostraFrm(TJanelaProgresso::Download, true);
        return;
    }
    TSimpleAddressPabxFactory::FormatedAddress(cpu().E2Prom(), principal, sub, fListaDeDados, false,
                                               editor.portaEscolhida());
    // No addresses for this page: the editor asks the user to pick one, and nothing is sent.
    if (fListaDeDados.isEmpty()) {
        editor.chamaMenssagemParaSelecionarPagina();
        return;
    }
    envia('d');
    mostraFrm(TJanelaProgresso::Download, false);
}

void TComandosPabx::respostaLeitura(const QByteArray& dados)
{
    // Only a read in flight takes data; an 'e' at any other time would write the
    // bytes at the address of an unrelated item.
    const QByteArray* item = itemEmVoo('d');
    if (!item || item->size() < 3)
        return;
    // Read before the confirmation, which drops the item from the list.
    const int endereco = (quint8(item->at(0)) << 8) | quint8(item->at(1));
    const int comprimento = quint8(item->at(2));
    // The answer's first byte is skipped, and the rest must be exactly the length asked for;
    // otherwise the item stays unconfirmed.
    if (dados.size() - 1 != comprimento)
        return;
    cpu().E2Prom().escreveNaMatriz(endereco, dados.mid(1));
    confirmaItem();
}

void TComandosPabx::gravarTudo()
{
    IPortaEditorPabx& editor = TPortasPabx::editor();
    fListaDeDados.clear();
    // The page on screen is copied into the image first, so its latest edits are checked and sent.
    editor.atualizaMatriz(editor.paginaPrincipal(), editor.subPagina());
    // The checks short-circuit, so only the first failing one shows its message and stops the
    // send.
    if (editor.numsFlexiveisRepetidos() || editor.numsFlexiveisRepetidos_daProgIndividual()
        || editor.programadoDesvioEsemTelefone() || editor.programadoDesvioEsemTelefone_indiv()
        || editor.CamposSenhasIncompletos() || editor.estaNaAbaReset() || editor.imagemRecusada())
        return;
    cpu().E2Prom().getFormatedAddrAll(fListaDeDados, true);
    envia('f');
    mostraFrm(TJanelaProgresso::Upload, false);
}

void TComandosPabx::gravarPagina()
{
    IPortaEditorPabx& editor = TPortasPabx::editor();
    fListaDeDados.clear();
    const int principal = editor.paginaPrincipal();
    const int sub = editor.subPagina();
    // Checks follow the extensions sub-page: 0 flexible numbers, 1 passwords, 4 forwarding, 21 the
    // individual page's three checks.
    if (principal == 0) {
        bool problema = false;
        switch (sub) {
        case 0: problema = editor.numsFlexiveisRepetidos(); break;
        case 1: problema = editor.CamposSenhasIncompletos(); break;
        case 4: problema = editor.programadoDesvioEsemTelefone(); break;
        case subIndividualRamal:
            problema = editor.numsFlexiveisRepetidos_daProgIndividual()
                       || editor.programadoDesvioEsemTelefone_indiv() || editor.CamposSenhasIncompletos();
            break;
        default: break;
        }
        if (problema)
            return;
    } else if (principal == paginaSistema) {
        if (sub == subRede && editor.naoConfirmouEnvioDoDados())
            return;
        if (sub == subDataHora) {
            // The progress window only shows when gravarDataHora queued the six bytes.
            gravarDataHora();
            if (!fListaDeDados.isEmpty())
                mostraFrm(TJanelaProgresso::Upload, true);
            return;
        }
    }
    editor.atualizaMatriz(principal, sub);
    TSimpleAddressPabxFactory::FormatedAddress(cpu().E2Prom(), principal, sub, fListaDeDados, true,
                                               editor.portaEscolhida());
    if (fListaDeDados.isEmpty()) {
        editor.chamaMenssagemParaSelecionarPagina();
        return;
    }
    envia('f');
    mostraFrm(TJanelaProgresso::Upload, false);
}

void TComandosPabx::debugMode(const QByteArray& dados)
{
    // The given bytes form the single 'l' item.
    fListaDeDados = {dados};
    envia('l');
}

void TComandosPabx::respostaTerminal(const QByteArray& dados)
{
    IPortaEditorPabx& editor = TPortasPabx::editor();
    // Terminal lines reach the editor without the answer's first byte, decoded as Latin-1.
    if (editor.existe() && dados.size() > 1)
        editor.adicionaLinhaTerminal(QString::fromLatin1(dados.mid(1)));
}

void TComandosPabx::gravarDataHora()
{
    // The clock travels only as the editor's six bytes: an empty 'z' would set
    // the PABX to nonsense.
    const QByteArray dataHora = TPortasPabx::editor().retornaDataHora();
    if (dataHora.size() != 6)
        return;
    fListaDeDados = {dataHora};
    envia('z');
}

void TComandosPabx::lerDataHora()
{
    // A single empty item, since '{' carries no payload.
    fListaDeDados = {QByteArray()};
    envia('{');
}

void TComandosPabx::respostaDataHora(const QByteArray& dados)
{
    // The item is confirmed before the six bytes are handed to the editor.
    confirmaItemPabx();
    TPortasPabx::editor().carregaDataHora(dados);
}

void TComandosPabx::resetar()
{
    // The option is the editor's choice; without an editor there is none to send.
    // Nor is there a central to reset while not connected.
    IPortaEditorPabx& editor = TPortasPabx::editor();
    if (!editor.existe() || !TPortas::shell().conectado())
        return;
    // A one-byte item holding the editor's reset option; its confirmation disconnects the shell in
    // confirmaItemPabx.
    fListaDeDados = {QByteArray(1, char(editor.retornaOpcaoDeReset()))};
    envia('p');
}
