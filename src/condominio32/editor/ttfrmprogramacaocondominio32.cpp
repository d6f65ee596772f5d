/*
 * Builds and drives the condominium-32 programming window: it fills a page context that reaches
 * the CPU singleton's memory image, creates the pages on it, and sends commit and refresh requests
 * to them by (main, sub) page. Typed values go into the image through each page's confirma and
 * come back through atualizaCampos; after the flexible or individual page commits, the CPU's
 * extension list is rebuilt from the image's flexible numbers. The flags fViaMenu,
 * fSuprimeAtualizacao and not_primeiraVezEntraAbaSistemaGeral tie podeDeixarPagina, atualizaMatriz
 * and atualizaCampos together, so a doorman number that names no extension survives navigation.
 * The checks run before sending or saving also live here.
 */
#include "condominio32/editor/ttfrmprogramacaocondominio32.h"

#include "condominio32/comparacao/tcamposcomparaveiscondominio32.h"
#include "condominio32/editor/tdefinicaocondominio32.h"
#include "condominio32/editor/tpaginascondominio32.h"
#include "condominio32/tconferenciacondominio32.h"
#include "condominio32/tconversoescondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "condominio32/te2promcondominio32.h"
#include "link/portas.h"
#include "link/tnotificador.h"
#include "ui/clonagem/tclonecomponente.h"
#include "ui/paginas/tcamposdigitos.h"
#include "ui/paginas/tpaginasnumeracao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

using namespace TDefinicaoCondominio32;
namespace C = TConversoesCond32;
namespace K = TConferenciaCondominio32;

namespace {

// The window built last. The destructor clears it only if it still points to that window, so an
// older window closing never erases a newer one.
TTFrmProgramacaoCondominio32* gInstancia = nullptr;

} // namespace

// These reuse the conference module's texts, so the window's balloons and the image checks show
// the same words.
const QString TTFrmProgramacaoCondominio32::msgFlexivelRepetido = K::msgFlexivelRepetido;
const QString TTFrmProgramacaoCondominio32::msgFlexivelZero = K::msgFlexivelZero;
const QString TTFrmProgramacaoCondominio32::msgSenhaIncompleta = K::msgSenhaIncompleta;
// Shown by atualizaMatriz (only when connected) and by atualizaMatrizAll_sucesso, whenever the
// doorman's flexible number matches no extension.
const QString TTFrmProgramacaoCondominio32::msgPortariaNaoExiste = QStringLiteral(
    "O número do ramal digitado para o RAMAL PORTARIA.\rconfigurado em SISTEMA >> GERAL não existe ou a programação "
    "da numeração flexível não foi enviada.\rConfigure esse número na programação de numeração flexível e envie a "
    "página!");

// ---- construction ------------------------------------------------------------------------

TTFrmProgramacaoCondominio32::TTFrmProgramacaoCondominio32(QWidget* parent, IRelogio* relogio)
    : TEditorBase(definicao(), parent, relogio)
{
    // The context lambdas read the CPU singleton on each call, not once here, so pages always work
    // on the image it currently holds. criaPaginas runs last because every page is built from this
    // context.
    gInstancia = this;
    TPortasCondominio32::define(static_cast<IPortaEditorCondominio32*>(this));
    fContexto.imagem = [this] { return e2prom().getMatrizProg(); };
    fContexto.defineImagem = [this](const QByteArray& b) { e2prom().setMatrizProq(b); };
    fContexto.pendentes = &pendentes();
    fContexto.campo = [](const char* nome, int p) { return campoCondominio32(nome, p); };
    fContexto.posicoes = [this] { return listaRamais(); };
    criaPaginas();
}

TTFrmProgramacaoCondominio32::~TTFrmProgramacaoCondominio32()
{
    // Unregisters only while this window is still the registered editor, so a window registered
    // later stays in place.
    if (&TPortasCondominio32::editor() == this)
        TPortasCondominio32::define(static_cast<IPortaEditorCondominio32*>(nullptr));
    if (gInstancia == this)
        gInstancia = nullptr;
}

TTFrmProgramacaoCondominio32* TTFrmProgramacaoCondominio32::instancia() { return gInstancia; }

TCpuCondominio32& TTFrmProgramacaoCondominio32::cpu() const { return *TCpuCondominio32::getInstance(); }
TE2PromCondominio32& TTFrmProgramacaoCondominio32::e2prom() const { return cpu().E2Prom(); }
QStringList TTFrmProgramacaoCondominio32::listaRamais() const { return cpu().fListaRamaisBast00; }

QList<int> TTFrmProgramacaoCondominio32::posicoes() const
{
    // Positions are parsed from the list entries in list order, and entries whose numFisico is
    // negative are dropped. For example, entries for positions 3, invalid and 7 give [3, 7].
    QList<int> l;
    for (const QString& e : listaRamais())
        if (const int p = TEntradaRamal::numFisico(e); p >= 0)
            l << p;
    return l;
}

void TTFrmProgramacaoCondominio32::criaPaginas()
{
    criaPaginaLogo(pgDebug);
    // Evaluated each time a page refreshes, so the category and individual pages follow the
    // doorman currently held by the general page.
    auto portaria = [this] { return posicaoPortaria(); };

    auto* flex = new TPaginaFlexivel(fContexto);
    fFlex = flex;
    fBtnGerar = flex->gerar();
    connect(fBtnGerar, &QPushButton::clicked, this, &TTFrmProgramacaoCondominio32::chamaGerador);
    fSenhas = new TPaginaSenhas(fContexto);

    fCategorias = new TPaginaCategoriaCond32(fContexto, portaria);

    // The flash page is the generic per-position page. Its template row is laid out on modelo(),
    // then defineCampo binds the edit to TempFlash with the spin box as its arrows.
    fFlash = new TPaginaPorPosicao(fContexto, QStringLiteral("tsTempFlash"),
                                   QStringLiteral("Configurações do tempo de flash"), QStringLiteral("scrTempoFlash"),
                                   QStringLiteral("gbTempFlash"), 170, 46);
    // The edit spans x 8–58, the arrows 60–78 and the label starts at 84, all inside the 170-wide
    // template.
    campoDigitos(fFlash->modelo(), QStringLiteral("edtTempFlash"), C::maxDigitosFlash)->setGeometry(8, 18, 50, 22);
    setasFlash(fFlash->modelo(), QStringLiteral("udTempFlash"))->setGeometry(60, 18, 18, 22);
    auto* l = new QLabel(QStringLiteral("milissegundos"), fFlash->modelo());
    l->setObjectName(QStringLiteral("lblMilissegundos"));
    l->setGeometry(84, 18, 80, 22);
    fFlash->defineCampo(QStringLiteral("edtTempFlash"), "TempFlash", QStringLiteral("udTempFlash"));

    fIndividual = new TPaginaIndividualCond32(fContexto, portaria);
    fGeral = new TPaginaGeralCond32(fContexto, [this] { return conectado(); });

    adicionaPagina(pgRamais, fFlex);
    adicionaPagina(pgRamais, fSenhas);
    adicionaPagina(pgRamais, fCategorias);
    adicionaPagina(pgRamais, fFlash);
    adicionaPagina(pgRamais, fIndividual);
    adicionaPagina(pgSistema, fGeral);
}

TPaginaCampos* TTFrmProgramacaoCondominio32::pagina(int principal, int sub) const
{
    // Any pair not listed returns null, which every caller treats as a page with nothing to commit
    // or refresh.
    if (principal == pgRamais) {
        switch (sub) {
        case spFlexivel: return fFlex;
        case spSenha: return fSenhas;
        case spCategoria: return fCategorias;
        case spTempFlash: return fFlash;
        case spIndividual: return fIndividual;
        default: return nullptr;
        }
    }
    return principal == pgSistema && sub == spGeral ? fGeral : nullptr;
}

// ---- controls ----------------------------------------------------------------------------

QLineEdit* TTFrmProgramacaoCondominio32::edtFlexRamal(int f) const
{
    // Looks up the control by position and object name; null when that position has no row.
    return fFlex->controle<QLineEdit>(f, QStringLiteral("edtFlexRamal"));
}
QLineEdit* TTFrmProgramacaoCondominio32::edtSenha(int f) const
{
    return fSenhas->controle<QLineEdit>(f, QStringLiteral("edtSenha"));
}
QComboBox* TTFrmProgramacaoCondominio32::cbbConfigCategoria(int f) const
{
    return fCategorias->controle<QComboBox>(f, QStringLiteral("cbbConfigCategoria"));
}
QLineEdit* TTFrmProgramacaoCondominio32::edtTempFlash(int f) const
{
    return fFlash->controle<QLineEdit>(f, QStringLiteral("edtTempFlash"));
}
QSpinBox* TTFrmProgramacaoCondominio32::udTempFlash(int f) const
{
    return fFlash->controle<QSpinBox>(f, QStringLiteral("udTempFlash"));
}
QComboBox* TTFrmProgramacaoCondominio32::cbbNumFisicoRamalIndividual() const { return fIndividual->escolha(); }
QLineEdit* TTFrmProgramacaoCondominio32::edtFlexRamalIndividual() const { return fIndividual->flexivel(); }
QLineEdit* TTFrmProgramacaoCondominio32::edtNumSenhaRamalIndividual() const { return fIndividual->senha(); }
QComboBox* TTFrmProgramacaoCondominio32::cbbCategoriaRamalIndividual() const { return fIndividual->categoria(); }
QLineEdit* TTFrmProgramacaoCondominio32::edtTempoFlashIndividual() const { return fIndividual->flash(); }
QSpinBox* TTFrmProgramacaoCondominio32::udTempoFlashIndividual() const { return fIndividual->setasFlash(); }
QLineEdit* TTFrmProgramacaoCondominio32::edtSenhaRozavorovir() const { return fGeral->senha(); }
QLineEdit* TTFrmProgramacaoCondominio32::edtConfirmacaoSenhaRozavorovir() const { return fGeral->confirmacao(); }
QLineEdit* TTFrmProgramacaoCondominio32::edtNumPortaria() const { return fGeral->portaria(); }
QCheckBox* TTFrmProgramacaoCondominio32::chkNoturnoPortaria() const { return fGeral->noturno(); }

void TTFrmProgramacaoCondominio32::configuraInfoHardware(const QStringList& lista)
{
    // The individual page takes the list as its choices, and each per-position page gets the same
    // list. The cast gives the initializer list one element type.
    fIndividual->configura(lista);
    for (TPaginaPorPosicao* p : {fFlex, fSenhas, static_cast<TPaginaPorPosicao*>(fCategorias), fFlash})
        p->clona(lista);
}

// ---- lifecycle ----------------------------------------------------------------------------

void TTFrmProgramacaoCondominio32::FormShow()
{
    TCpuCondominio32& c = cpu();
    // Off line, the CPU's list is set to its maximum so that every position can be programmed.
    if (!conectado())
        c.setaListaRamaisComMaximo();
    // The flag first: the factory defaults are those of the model being opened.
    e2prom().setTRIVANO32Lite(fTRIVANO32lite);
    // The image is zeroed before the pages are configured and refreshed, so they never show a
    // previous session's values.
    e2prom().zeraMatriz();
    configuraInfoHardware(c.fListaRamaisBast00);
    mostraPagina(pgRamais, spFlexivel);
    fIndexAtualizacaoPrimario = pgRamais;
    fIndexAtualizacaoSecundario = spFlexivel;
    // Reset so the first entry into the general page refreshes it normally.
    not_primeiraVezEntraAbaSistemaGeral = false;
    c.fVersaoFw = c.versaoFwBast00();
    c.fVersaoHw = c.versaoHwBast00();
    // Every field shows the image from the start, so a "Salvar" never stores a
    // template's text (a flash of 100 ms) nobody typed.
    atualizaTodosCamposProgramacao();
    TEditorBase::atualizaBarraDeStatus(QStringLiteral("F"), QString(), QString());
    // Transfer buttons start disabled (desab true) until a download re-enables them.
    DesabilitaHabilitaControles(true, false);
}

void TTFrmProgramacaoCondominio32::aoMudarConexao(bool con)
{
    // Only a new connection reapplies the remembered disabled state; buttons then follow it.
    if (con)
        DesabilitaHabilitaControles(fDesabilitado, false);
}

void TTFrmProgramacaoCondominio32::DesabilitaHabilitaControles(bool desab, bool cancelou)
{
    fDesabilitado = desab;
    const bool con = conectado();
    // Transfer buttons need both a connection and a window not marked disabled.
    for (auto a : {TAcaoEditor::EnviarPagina, TAcaoEditor::EnviarTudo, TAcaoEditor::ReceberPagina,
                   TAcaoEditor::ReceberTudo, TAcaoEditor::CTI})
        botao(a)->setEnabled(con && !desab);
    fFlex->container()->setEnabled(true);
    // After a cancelled transfer, "Receber tudo" comes back whenever connected, even while the
    // rest stays disabled, so the user can retry.
    if (cancelou)
        botao(TAcaoEditor::ReceberTudo)->setEnabled(con);
}

void TTFrmProgramacaoCondominio32::aoFecharDownload(bool falhou, bool cancelou)
{
    // A completed download refreshes every field from the received image. A cancelled one only
    // re-enables controls, and a failed one only "Receber tudo". The flag is set in every case.
    if (!falhou) {
        DesabilitaHabilitaControles(false, cancelou);
        if (!cancelou) {
            transferenciaConcluida(true, true);
            atualizaTodosCamposProgramacao();
        }
    } else {
        botao(TAcaoEditor::ReceberTudo)->setEnabled(conectado());
    }
    fjaRealizouDownloadUmaVez = true;
}

void TTFrmProgramacaoCondominio32::aoFecharUpload(bool falhou, bool cancelou)
{
    // The transfer counts as done only when it neither failed nor was cancelled.
    transferenciaConcluida(false, !falhou && !cancelou);
    if (falhou) {
        botao(TAcaoEditor::ReceberTudo)->setEnabled(conectado());
        return;
    }
    DesabilitaHabilitaControles(false, false);
    // After an upload the confirmation field is emptied if the general page is shown, so the next
    // password change must be confirmed again.
    if (paginaPrincipal() == pgSistema && subPagina() == spGeral)
        fGeral->confirmacao()->clear();
}

void TTFrmProgramacaoCondominio32::aoFechar()
{
    // FormShow reads both versions again from the CPU.
    cpu().fVersaoFw.clear();
    cpu().fVersaoHw.clear();
}

// ---- navigation and files -------------------------------------------------------------------

std::optional<std::pair<int, int>> TTFrmProgramacaoCondominio32::paginaDaTag(int tag) const
{
    // Tags 0–4 are the extension sub-pages in order and 5–19 the system sub-pages 0–14. For
    // example, tag 7 gives (pgSistema, 2).
    if (tag >= 0 && tag < 5)
        return std::make_pair(int(pgRamais), tag);
    if (tag >= 5 && tag <= 19)
        return std::make_pair(int(pgSistema), tag - 5);
    return std::nullopt;
}

bool TTFrmProgramacaoCondominio32::versaoCompativel(bool mostrarMensagem)
{
    // The check is made against the Lite model or the standard one, as chosen before the window
    // was shown.
    return TPortas::shell().versaoCompativel(fTRIVANO32lite ? tmCondominio32Lite : tmCondominio32, mostrarMensagem);
}

bool TTFrmProgramacaoCondominio32::podeDeixarPagina(int principal, int sub, int, int)
{
    // Set before the commit, so that the atualizaMatriz and atualizaCampos following a menu switch
    // know its origin. It is cleared again when the switch is refused.
    fViaMenu = true;
    // A text the field refuses (a password of two digits) keeps the user on it.
    if (TPaginaCampos* p = pagina(principal, sub)) {
        const QList<TProblemaCampo> problemas = p->confirma();
        if (!problemas.isEmpty()) {
            fViaMenu = false;
            mostraProblema(principal, sub, problemas.first(), 3000);
            return false;
        }
    }
    return true;
}

void TTFrmProgramacaoCondominio32::aoEntrarNaPagina(int principal, int sub)
{
    // Once a page is entered, later refreshes are no longer menu-driven. The general page's first
    // entry is recorded here.
    fViaMenu = false;
    if (principal == pgSistema && sub == spGeral)
        not_primeiraVezEntraAbaSistemaGeral = true;
}

void TTFrmProgramacaoCondominio32::confirmaPaginaAtual()
{
    if (TPaginaCampos* p = pagina(paginaPrincipal(), subPagina()))
        p->confirma();
}

QStringList TTFrmProgramacaoCondominio32::chavesDaPagina(int principal, int sub) const
{
    // The general page reports the keys it sends rather than its bound keys.
    if (principal == pgSistema && sub == spGeral)
        return fGeral->chavesEnviadas();
    TPaginaCampos* p = pagina(principal, sub);
    return p ? p->chaves() : QStringList();
}

const TFormatoArquivo& TTFrmProgramacaoCondominio32::formatoArquivo() const
{
    // One static object is refilled on each call, so the returned reference stays valid and still
    // follows the current model's expected product.
    static TFormatoArquivo f;
    f.produtos = {e2prom().produtoEsperado()};
    f.tamanho = TE2PromCondominio32::tamanho;
    f.offsetVersao = TE2PromCondominio32::getAddrVersaoBaseDados();
    return f;
}

QByteArray TTFrmProgramacaoCondominio32::imagemParaSalvar()
{
    // Made off line, the image takes the product its own model's files carry
    // (a Lite file must say "TRVL" to be opened again).
    if (!conectado())
        e2prom().setIDproduto(e2prom().produtoEsperado());
    return e2prom().getMatrizProg();
}

QString TTFrmProgramacaoCondominio32::nomeSugerido() const
{
    // The name is the client name, the model tag, the database version and ".txt", e.g. client
    // "Ed" and version "5" give "EdTRVN32_v5.txt".
    return nomeCliente() + (fTRIVANO32lite ? QStringLiteral("TRVN32lite_v") : QStringLiteral("TRVN32_v"))
           + e2prom().getVersaoBaseDados() + QStringLiteral(".txt");
}

QString TTFrmProgramacaoCondominio32::versaoExigidaDoArquivo() const
{
    // Off line, any file version is accepted.
    return conectado() ? cpu().fVersaoHw : QString();
}

void TTFrmProgramacaoCondominio32::aplicaImagemAberta(const QByteArray& imagem)
{
    e2prom().setMatrizProq(imagem);
    // The general page forgets what it showed, so its next refresh shows the opened file's
    // doorman.
    fGeral->invalidaPortariaMostrada();
}

bool TTFrmProgramacaoCondominio32::atualizaTodosCamposProgramacao()
{
    // The flexible page refreshes first and the list is rebuilt right after it. The pages below it
    // then see current flexible numbers, and the general page precedes categories and individual,
    // which read the doorman from it through posicaoPortaria.
    fFlex->atualizaCampos();
    atualizaListaRamais();
    fSenhas->atualizaCampos();
    fGeral->atualizaCampos();
    fCategorias->atualizaCampos();
    fFlash->atualizaCampos();
    fIndividual->atualizaCampos();
    return true;
}

// ---- page dispatch ----------------------------------------------------------------------------

void TTFrmProgramacaoCondominio32::atualizaMatriz(int principal, int sub)
{
    // Suppression applies only to the refresh right after this commit, so it is reset on every
    // call.
    fSuprimeAtualizacao = false;
    TPaginaCampos* p = pagina(principal, sub);
    if (!p)
        return;
    p->confirma();
    // Only these two pages edit flexible numbers, so only they require the list to be rebuilt.
    if (p == fFlex || p == fIndividual)
        atualizaListaRamais();
    // A result of 0 or more means the doorman was not stored (0: no extension has that number).
    if (p == fGeral && atualizaMatRamalPortaria_sucesso() >= 0) {
        if (conectado())
            TNotificador::mensagem(msgPortariaNaoExiste);
        // The page switched to is shown without a refresh: nothing typed is lost.
        fSuprimeAtualizacao = fViaMenu;
    }
}

void TTFrmProgramacaoCondominio32::atualizaCampos(int principal, int sub)
{
    // Consumes the suppression once, leaving the page exactly as the user left it.
    if (fSuprimeAtualizacao) {
        fSuprimeAtualizacao = false;
        return;
    }
    TPaginaCampos* p = pagina(principal, sub);
    if (!p)
        return;
    // Back on the general page: a doorman that names no extension stays as typed.
    if (p == fGeral && fViaMenu && not_primeiraVezEntraAbaSistemaGeral && atualizaMatRamalPortaria_sucesso() != -1)
        return;
    p->atualizaCampos();
    if (p == fFlex)
        atualizaListaRamais();
    if (p != fIndividual)
        TCloneComponente::setTag(p, 1);
}

bool TTFrmProgramacaoCondominio32::atualizaMatrizAll_sucesso()
{
    // The page shown last: what it holds wins over what the others showed.
    TPaginaCampos* atual = pagina(paginaPrincipal(), subPagina());
    for (TPaginaCampos* p : {static_cast<TPaginaCampos*>(fFlex), static_cast<TPaginaCampos*>(fSenhas),
                             static_cast<TPaginaCampos*>(fCategorias), static_cast<TPaginaCampos*>(fFlash),
                             static_cast<TPaginaCampos*>(fIndividual), static_cast<TPaginaCampos*>(fGeral)})
        if (p != atual)
            p->confirma();
    if (atual)
        atual->confirma();
    atualizaListaRamais();
    // Succeeds when the doorman is stored, or off line where no extension list can be checked.
    // Otherwise the general page is shown and false blocks the save through antesDeSalvar.
    if (atualizaMatRamalPortaria_sucesso() == -1 || !conectado())
        return true;
    mostraPagina(pgSistema, spGeral);
    fIndexAtualizacaoPrimario = pgSistema;
    fIndexAtualizacaoSecundario = spGeral;
    TNotificador::mensagem(msgPortariaNaoExiste);
    return false;
}

// ---- flexible numbers ----------------------------------------------------------------------------

void TTFrmProgramacaoCondominio32::atualizaListaRamais()
{
    // Positions are read before the list is cleared, because posicoes parses this same list. After
    // the clear it would be empty.
    QStringList& lista = cpu().fListaRamaisBast00;
    const QList<int> ps = posicoes();
    lista.clear();
    for (int p : ps)
        lista << TEntradaRamal::monta(e2prom().getNumFlexivel(p), p);
}

void TTFrmProgramacaoCondominio32::localizaCampoCarregaValor(int numFisico, const QString& numFlexivel)
{
    // A position with no field silently ignores the value.
    if (QLineEdit* e = edtFlexRamal(numFisico))
        e->setText(numFlexivel);
}

void TTFrmProgramacaoCondominio32::zeraCamposNumeracaoFlexivel()
{
    for (QLineEdit* e : fFlex->controlesRow<QLineEdit>(QStringLiteral("edtFlexRamal")))
        e->clear();
}

void TTFrmProgramacaoCondominio32::chamaGerador()
{
    // Modal: the dialog gets this window and the current extension list, and exec returns when it
    // closes.
    TfrmGerarProgramacao g(*this, listaRamais(), 0, this);
    g.exec();
}

bool TTFrmProgramacaoCondominio32::numsFlexiveisRepetidos()
{
    // Commits the page on screen first, so the check sees what was just typed. Only the first
    // problem is shown, for 5 s, on the flexible page.
    confirmaPaginaAtual();
    const QList<TProblemaCampo> problemas = K::flexiveis(e2prom().getMatrizProg(), posicoes());
    if (problemas.isEmpty())
        return false;
    mostraProblema(pgRamais, spFlexivel, problemas.first(), 5000);
    return true;
}

bool TTFrmProgramacaoCondominio32::numsFlexiveisRepetidos_daProgIndividual()
{
    confirmaPaginaAtual();
    const int p = numFisicoIndividual();
    // No extension chosen on the individual page (-1) means nothing to check.
    if (p < 0)
        return false;
    const auto problema = K::flexivelDaPosicao(e2prom().getMatrizProg(), posicoes(), p);
    if (!problema)
        return false;
    mostraPaginaEBalao(pgRamais, spIndividual, fIndividual->flexivel(), problema->mensagem, 5000);
    return true;
}

QString TTFrmProgramacaoCondominio32::confereEnvioSelecionado()
{
    // Empty means the send may go on. Otherwise the first problem's message gets its position,
    // read from the field key, appended after a "\r".
    const QList<TProblemaCampo> problemas = K::confere(e2prom().getMatrizProg(), posicoes());
    if (problemas.isEmpty())
        return {};
    const TProblemaCampo& p = problemas.first();
    return p.mensagem + QStringLiteral("\rPosição %1.").arg(TCampo::posicaoDaChave(p.chave));
}

// ---- passwords ---------------------------------------------------------------------------------

bool TTFrmProgramacaoCondominio32::CamposSenhasIncompletos()
{
    // Texts the password fields refused when committed, then the image's own.
    if (const auto r = TPaginaCampos::primeiraRecusa({fSenhas, fIndividual}, QLatin1String("NumSenha["))) {
        mostraPaginaEBalao(pgRamais, r->pagina == fSenhas ? int(spSenha) : int(spIndividual),
                           r->pagina->controleDe(r->problema.chave), msgSenhaIncompleta, 3000);
        return true;
    }
    // When every typed text was accepted, the image's own password check runs over the listed
    // positions.
    const QList<TProblemaCampo> problemas = K::senhas(e2prom().getMatrizProg(), posicoes());
    if (problemas.isEmpty())
        return false;
    mostraProblema(pgRamais, spSenha, problemas.first(), 3000);
    return true;
}

// ---- categories ----------------------------------------------------------------------------------

int TTFrmProgramacaoCondominio32::posicaoPortaria() const
{
    // An empty value or three 0xFF bytes means no doorman. Otherwise the first list entry with the
    // same flexible number gives the position, and -1 when none matches.
    const QByteArray num = fGeral->numPortaria();
    if (num.isEmpty() || num == QByteArray(3, char(0xFF)))
        return -1;
    for (const QString& e : listaRamais())
        if (TEntradaRamal::flexivel(e) == num)
            return TEntradaRamal::numFisico(e);
    return -1;
}

// ---- individual page ------------------------------------------------------------------------------

int TTFrmProgramacaoCondominio32::numFisicoIndividual() const { return fIndividual->posicao(); }

// ---- general page -----------------------------------------------------------------------------------

int TTFrmProgramacaoCondominio32::atualizaMatRamalPortaria_sucesso() { return fGeral->atualizaMatRamalPortaria_sucesso(); }

bool TTFrmProgramacaoCondominio32::verificaAlteroSenha_AlteracaoNaoConfere()
{
    const QString senha = fGeral->senhaDigitada();
    // A refusal message shows the general page, makes it the page to update and stops the send
    // (true).
    if (const auto msg =
            TSenhaSistema::recusa(senha, fGeral->confirmacao()->text(), TPortas::shell().senhaSistema(), fSenhaAlterada)) {
        mostraPagina(pgSistema, spGeral);
        fIndexAtualizacaoPrimario = pgSistema;
        fIndexAtualizacaoSecundario = spGeral;
        TNotificador::mensagem(*msg);
        return true;
    }
    // Adopted by the client only once the central confirms the item.
    if (fSenhaAlterada)
        fSenhaPendente = senha;
    return false;
}

void TTFrmProgramacaoCondominio32::senhaAdotada()
{
    // Once the central adopts the password, nothing stays pending.
    fSenhaAlterada = false;
    fSenhaPendente.clear();
}
