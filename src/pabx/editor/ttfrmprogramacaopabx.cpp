/*
 * Runs the PABX programming window: builds its pages from the page table, hands them one shared
 * context that reads and writes the CPU's programming image, and routes commit, refresh, check and
 * command requests to pages addressed by (principal, sub) pairs. Per-port rows are cloned lazily
 * on a page's first showing, and every page's extension lists are refilled from the CPU's flexible
 * numbers once known. FormShow seeds offline ports, builds rows and starts the delayed full read;
 * aoFechar clears the CPU's lists and versions and releases the single tracked instance.
 */
#include "pabx/editor/ttfrmprogramacaopabx.h"

#include "link/icomandos.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/tnotificador.h"
#include "link/trelogio.h"
#include "ui/janelas/tbalaoaviso.h"
#include "pabx/editor/tfabricapaginaspabx.h"
#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/tpaginachefesec.h"
#include "pabx/editor/tpaginadesvio.h"
#include "pabx/editor/tpaginanumflexivel.h"
#include "pabx/editor/tpaginaramalindividual.h"
#include "pabx/editor/tpaginasenha.h"
#include "pabx/editor/tpaginasistema.h"
#include "pabx/editor/tpaginaterminal.h"
#include "pabx/modelo/tcamposcomparaveispabx.h"
#include "ui/janelas/tbarradestatus.h"
#include "pabx/monitor/tportamonitorpabx.h"
#include "pabx/paginas/tarquivoprogramacaopabx.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/paginas/ttabelapaginaspabx.h"
#include "pabx/modelo/tconferenciapabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// The one open editor, reused by chamaProgramacaoPABX and returned by instancia; as a QPointer it
// reads null once the window is destroyed, and aoFechar clears it explicitly.
QPointer<TTFrmProgramacaoPabx> editorAtual;

} // namespace

// The context lambdas call cpu() on every use, so pages work on whatever image the CPU singleton
// holds at that moment rather than on a copy taken here.
TTFrmProgramacaoPabx::TTFrmProgramacaoPabx(QWidget* parent, IRelogio* relogio)
    : TEditorBase(TTabelaPaginasPabx::definicaoEditor(), parent, relogio)
    , fTimerLeitura(fRelogio->novoTemporizador())
{
    TNumeracaoCamposPabx numeracao;
    numeracao.flexiveis = [this] { return cpu().EndFlexivelRamais(); };
    fContexto.imagem = [this] { return cpu().E2Prom().getMatrizProg(); };
    fContexto.defineImagem = [this](const QByteArray& b) { cpu().E2Prom().setMatrizProq(b); };
    fContexto.pendentes = &pendentes();
    // numeracao is captured by value, but its flexiveis lambda still reads the live flexible list
    // through this.
    fContexto.campo = [numeracao](const char* nome, int porta) { return campoPabx(nome, porta, numeracao); };
    fContexto.posicoes = [this] { return cpu().EndFlexivelRamais(); };
    // Must follow the context setup: each page is given a pointer to fContexto as it is created.
    criaPaginasPabx();
    // When the timer fires it runs a full read of the PABX; FormShow starts it only when connected
    // and the version matches.
    fTimerLeitura->aoDisparar = [this] { executaAcao(TAcaoEditorPabx::ReceberTudo); };
    editorAtual = this;
    // Registered as the editor port so other components can reach this window; the destructor
    // undoes it.
    TPortasPabx::define(static_cast<IPortaEditorPabx*>(this));
    fPortaMonitor = std::make_unique<TPortaMonitorPabx>(this, fRelogio);
}

TTFrmProgramacaoPabx::~TTFrmProgramacaoPabx()
{
    // Stopped first so no read can fire into a window being torn down.
    fTimerLeitura->parar();
    // Unregisters only if the registration still points here, so a newer editor's registration is
    // left in place.
    if (&TPortasPabx::editor() == static_cast<IPortaEditorPabx*>(this))
        TPortasPabx::define(static_cast<IPortaEditorPabx*>(nullptr));
    fPortaMonitor.reset();
}

TTFrmProgramacaoPabx* TTFrmProgramacaoPabx::instancia() { return editorAtual; }

TTFrmProgramacaoPabx* TTFrmProgramacaoPabx::chamaProgramacaoPABX(QWidget* parent, IRelogio* relogio)
{
    // An existing window is reused as is; parent and relogio are then ignored.
    if (!editorAtual)
        editorAtual = new TTFrmProgramacaoPabx(parent, relogio);
    editorAtual->show();
    editorAtual->raise();
    return editorAtual;
}

// ---- construction --------------------------------------------------------------

void TTFrmProgramacaoPabx::criaPaginasPabx()
{
    // Page (2,0) is the logo and gets no TPaginaPabx; its placeholder null is dropped at the end.
    for (const TPaginaEditorPabx& d : TTabelaPaginasPabx::paginas()) {
        if (d.principal == 2 && d.sub == 0) {
            criaPaginaLogo(2);
            fPaginas << nullptr;
            continue;
        }
        TPaginaPabx* pg = criaPaginaPabx(*this, d, nullptr);
        pg->defineContexto(&fContexto);
        adicionaPagina(d.principal, pg);
        fPaginas << pg;
    }
    // After this fPaginas holds only real pages, which atualizaListasRamaisCombos relies on since
    // it dereferences each entry unchecked.
    fPaginas.removeAll(nullptr);
}

// ---- state --------------------------------------------------------------------

TCpuPabx& TTFrmProgramacaoPabx::cpu() const { return *TCpuPabx::getInstance(); }

void TTFrmProgramacaoPabx::executa(TCommand comando)
{
    // Without a control object, commands are dropped silently.
    if (fControle)
        fControle->execute(comando);
}

void TTFrmProgramacaoPabx::executaComando(const QByteArray& letra, const QByteArray& dados)
{
    if (fControle)
        fControle->executaComando(letra, dados);
}

void TTFrmProgramacaoPabx::execDebugMode(const QByteArray& dados)
{
    if (fControle)
        fControle->execute(tcDebugMode, QString::fromLatin1(dados));
}

QByteArray TTFrmProgramacaoPabx::retornaDataHora()
{
    // Empty when the date/time page at (2,3) is absent or of another type.
    auto* p = qobject_cast<TPaginaDataHora*>(pagina(2, 3));
    return p ? p->retornaDataHora() : QByteArray();
}

void TTFrmProgramacaoPabx::carregaDataHora(const QByteArray& payload)
{
    if (auto* p = qobject_cast<TPaginaDataHora*>(pagina(2, 3)))
        p->carregaDataHora(payload);
}

quint8 TTFrmProgramacaoPabx::retornaOpcaoDeReset()
{
    // The reset option comes from the network page; 0 when it is absent.
    auto* p = qobject_cast<TPaginaRede*>(pagina(2, 2));
    return p ? p->retornaOpcaoDeReset() : 0;
}

void TTFrmProgramacaoPabx::adicionaLinhaTerminal(const QString& linha)
{
    if (auto* p = qobject_cast<TPaginaTerminal*>(pagina(2, 15)))
        p->adicionaLinha(linha);
}

void TTFrmProgramacaoPabx::aoFecharUpload(bool falhou, bool cancelou)
{
    auto* rede = qobject_cast<TPaginaRede*>(pagina(2, 2));
    // Acts only after a successful upload sent from the network page itself (2,2).
    if (falhou || cancelou || !rede || paginaPrincipal() != 2 || subPagina() != 2)
        return;
    // The new settings take effect when the PABX restarts.
    rede->selecionaOpcaoDeReset(0);
    // Reconnects using the address settings just sent, as the PABX restarts with them.
    TPortas::shell().reconectaAposMudancaDeRede(rede->dhcp(), rede->host(), rede->porta());
}

TPaginaPabx* TTFrmProgramacaoPabx::pagina(int principal, int sub) const
{
    // Null when the widget at that place is not a TPaginaPabx, as with the logo page.
    return qobject_cast<TPaginaPabx*>(paginaWidget(principal, sub));
}

int TTFrmProgramacaoPabx::portaEscolhida() const
{
    TPaginaPabx* p = pagina(paginaPrincipal(), subPagina());
    // 0 when the current place holds no editor page.
    return p ? p->portaEscolhida() : 0;
}

std::optional<std::pair<int, int>> TTFrmProgramacaoPabx::paginaDaTag(int tag) const
{
    if (const auto p = TTabelaPaginasPabx::paginaDaTag(tag))
        return std::make_pair(p->principal, p->sub);
    return std::nullopt;
}

bool TTFrmProgramacaoPabx::versaoCompativel(bool mostrarMensagem)
{
    return TPortas::shell().versaoCompativel(tmPabx, mostrarMensagem);
}

// ---- numbering ------------------------------------------------------------------

QString TTFrmProgramacaoPabx::retornaNumFlexivel(const QString& dado) { return TNumeracaoPabx::retornaNumFlexivel(dado); }

QString TTFrmProgramacaoPabx::retornaNumFisico(const QString& dado) { return TNumeracaoPabx::retornaNumFisico(dado); }

int TTFrmProgramacaoPabx::retornaNumFisicoCorrespondente(const QString& texto) const
{
    return TNumeracaoPabx::retornaNumFisicoCorrespondente(cpu().EndFlexivelRamais(), texto);
}

void TTFrmProgramacaoPabx::retornaNumFlexivelCorrespondente(int fisico, QString& flexivel) const
{
    flexivel = TNumeracaoPabx::retornaNumFlexivelCorrespondente(cpu().EndFlexivelRamais(), fisico);
}

// ---- commit and refresh -----------------------------------------------------------

void TTFrmProgramacaoPabx::atualizaMatriz(int principal, int sub)
{
    if (TPaginaPabx* p = pagina(principal, sub))
        p->confirmaEdicoes();
}

void TTFrmProgramacaoPabx::atualizaCampos(int principal, int sub)
{
    // Offline, the page's fields are not reloaded from the image; only the individual pages' first
    // shown port is remembered.
    TPaginaPabx* p = pagina(principal, sub);
    if (!conectado()) {
        // Not refreshed: what the page shows now is what it holds untouched,
        // and an individual page's controls stand for the port it offers.
        if (!p)
            return;
        // The port is recorded only while still 0: offline, the first port shown on (0,21) or
        // (1,10) stays recorded, e.g. trunk 2 seen first keeps troncoIndividualAnterior at 2 on
        // later visits.
        if (principal == 0 && sub == 21 && ramalIndividualAnterior == 0)
            ramalIndividualAnterior = quint8(p->portaEscolhida());
        else if (principal == 1 && sub == 10 && troncoIndividualAnterior == 0)
            troncoIndividualAnterior = quint8(p->portaEscolhida());
        p->marcaMostrado();
        return;
    }
    // Connected, the lists are refilled before the page reads its fields, so its combos can hold
    // the values being loaded.
    atualizaListasRamaisCombos();
    if (!p)
        return;
    // Connected, the remembered port follows whatever the individual page currently offers.
    if (principal == 0 && sub == 21)
        ramalIndividualAnterior = quint8(p->portaEscolhida());
    else if (principal == 1 && sub == 10)
        troncoIndividualAnterior = quint8(p->portaEscolhida());
    p->atualizaCampos();
    p->marcaMostrado();
}

bool TTFrmProgramacaoPabx::atualizaTodosCamposProgramacao()
{
    // A page whose rows are not built yet is queued instead; the build callback in clonaLinhas
    // fills it and takes it off the queue.
    auto refresca = [this](int p, int s) {
        if (TPaginaPabx* pg = pagina(p, s)) {
            if (pg->construcaoPendente()) {
                fPreencherAoConstruir.insert(pg);
                return;
            }
            pg->atualizaCampos();
            pg->marcaMostrado();
        }
    };
    // The numbering page goes first so the flexible numbers are in place before the lists and the
    // other pages use them.
    refresca(0, 0);
    atualizaListasRamaisCombos();
    // Pages are refreshed in this fixed order; page (0,21) is not listed and is handled after the
    // loop.
    static constexpr int ordem[][2] = {
        {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 8}, {0, 9}, {0, 10},
        {0, 11}, {0, 12}, {0, 13}, {0, 20}, {0, 14}, {0, 15}, {0, 16}, {0, 17},
        {1, 10}, {1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 5}, {1, 6}, {1, 8}, {1, 11}, {1, 12},
        {2, 5}, {2, 1}, {2, 4}, {2, 8}, {2, 6}, {2, 14}, {2, 11}, {2, 12}, {2, 13}, {2, 2},
    };
    for (const auto& o : ordem)
        refresca(o[0], o[1]);
    // The individual page once it shows an extension: left stale, leaving it
    // would write the old values over what was just read or opened.
    if (ramalIndividualAnterior != 0)
        refresca(0, 21);
    // Returns true unconditionally.
    return true;
}

void TTFrmProgramacaoPabx::atualizaListaNumFlexiveisCombosComRamais()
{
    // Without physical extensions there is nothing to number, so nothing is refreshed.
    if (cpu().EndFisicoRamais().isEmpty())
        return;
    if (TPaginaPabx* p = pagina(0, 0)) {
        p->atualizaCampos();
        p->marcaMostrado();
    }
    atualizaListasRamaisCombos();
}

void TTFrmProgramacaoPabx::atualizaListasRamaisCombos()
{
    for (TPaginaPabx* p : std::as_const(fPaginas))
        // Rows not made yet take the lists when they are.
        if (!p->construcaoPendente())
            preencheListasRamais(p);
}

void TTFrmProgramacaoPabx::preencheListasRamais(TPaginaPabx* p)
{
    // Each combo gets an empty first item and then one item per flexible entry, so item i+1 stands
    // for entry i and index 0 means no extension.
    const QStringList& flex = cpu().EndFlexivelRamais();
    for (QComboBox* cb : p->listasRamais()) {
        // Blocked so that clearing and refilling fire no change handlers on the page.
        const QSignalBlocker bloqueio(cb);
        cb->clear();
        cb->addItem(QString());
        for (const QString& e : flex)
            cb->addItem(TNumeracaoPabx::retornaNumFlexivel(e));
    }
}

void TTFrmProgramacaoPabx::atualizaTituloGrupoRamal(QWidget* controle, int posicao)
{
    // The title is left unchanged when the control sits in no row or no flexible numbers are
    // known.
    const QStringList& flex = cpu().EndFlexivelRamais();
    QGroupBox* gb = TPaginaPabx::linhaDe(controle);
    if (!gb || flex.isEmpty())
        return;
    // Each row by its own extension: a position in the list drifts when the
    // list lost an entry (a number committed twice keeps only its first owner).
    const int ramal = TPaginaPabx::portaDe(controle);
    QString numero;
    if (ramal > 0) {
        // Looked up by physical port; when the list has no entry for it, the number is read
        // straight from the image.
        numero = TNumeracaoPabx::retornaNumFlexivelCorrespondente(flex, ramal);
        if (numero.isEmpty())
            numero = TConversoesRamalPabx::leNumFlexivel(cpu().E2Prom(), ramal);
    } else if (posicao >= 0 && posicao < flex.size()) {
        // Without a port, posicao indexes the flexible list; out of range, the title stays as it
        // is.
        numero = TNumeracaoPabx::retornaNumFlexivel(flex.at(posicao));
    } else {
        return;
    }
    gb->setTitle(QStringLiteral("Ramal ") + numero);
}

// ---- rows per port ------------------------------------------------------------------

void TTFrmProgramacaoPabx::clonaLinhas(int principal, const QStringList& lista, const QString& legenda,
                                       int porColuna)
{
    // An empty port list leaves every page of that group without rows.
    if (lista.isEmpty())
        return;
    QStackedWidget* c = controlePaginas(principal);
    for (int i = 0; i < c->count(); ++i) {
        auto* pg = qobject_cast<TPaginaPabx*>(c->widget(i));
        // Only pages with a model row are cloned.
        if (!pg || !pg->modelo())
            continue;
        // The rows are most of the editor's memory: made when the page is first
        // shown or its rows first reached.
        pg->constroiAoMostrar([this, pg, lista, legenda, porColuna] {
            clonaLinhasDaPagina(pg, lista, legenda, porColuna);
            // The lists as the other pages hold them, once the numbers are known.
            if (!cpu().EndFlexivelRamais().isEmpty())
                preencheListasRamais(pg);
            // remove is true only for a page queued by atualizaTodosCamposProgramacao before its
            // rows existed; that page is filled now.
            if (fPreencherAoConstruir.remove(pg)) {
                pg->atualizaCampos();
                pg->marcaMostrado();
            }
        });
    }
}

void TTFrmProgramacaoPabx::clonaLinhasDaPagina(TPaginaPabx* pg, const QStringList& lista, const QString& legenda,
                                               int porColuna)
{
    // The model row itself becomes the first port's row: it takes the first entry's title and, as
    // tag, its number.
    QGroupBox* gb = pg->modelo();
    {
        gb->setTitle(legenda + lista.first());
        TCloneComponente::setTag(gb, lista.first().toInt());
        TCloneComponente clonador(gb, pg->container(), lista);
        // Each copy gets the key filters re-applied and the page's own signal wiring.
        clonador.setLigaEventos([pg](QWidget* copia, QWidget* modelo) {
            TFiltrosTeclasPabx::reaplica(copia);
            pg->ligaCopia(copia, modelo);
        });
        clonador.clone(int(lista.size()), 0, porColuna);
        // Rows read "Ramal 21" until their flexible numbers are known.
        QRect area;
        for (QGroupBox* linha : pg->linhas()) {
            // Titles are set from each row's tag, the physical number, until
            // atualizaTituloGrupoRamal replaces them.
            linha->setTitle(legenda + QString::number(TCloneComponente::tag(linha)));
            area |= linha->geometry();
        }
        // Rows that fit beside the vertical scroll bar need no horizontal one.
        QScrollArea* sc = pg->scroll();
        // Example: rows ending at x 799 and y 1190 in an 820 by 600 scroll area with frame 1 and
        // bar 17 give height 1200, which exceeds 598, so 801 pixels are available; 800 fits and
        // the container is 801 wide; rows ending at x 900 would make it 914 wide.
        const int alturaConteudo = qMax(area.bottom() + 10, 1);
        const int barra = sc->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sc);
        const int disponivel =
            sc->width() - 2 * sc->frameWidth() - (alturaConteudo > sc->height() - 2 * sc->frameWidth() ? barra : 0);
        pg->container()->resize(area.right() + 1 <= disponivel ? disponivel : area.right() + 14, alturaConteudo);
    }
}

void TTFrmProgramacaoPabx::configuraInfoHardware(const QStringList& endFisicoRamais,
                                                 const QStringList& endFisicoTroncos, const QStringList&)
{
    // Runs once per editor instance; later calls, even with other port lists, change nothing.
    if (fLinhasFeitas)
        return;
    fLinhasFeitas = true;
    // The last argument is handed to the cloner as porColuna: 4 for extension rows, 2 for trunk
    // rows.
    clonaLinhas(0, endFisicoRamais, QStringLiteral("Ramal "), 4);
    clonaLinhas(1, endFisicoTroncos, QStringLiteral("Tronco  "), 2);
}

void TTFrmProgramacaoPabx::adicionaNumFisicoNosCombos(const QStringList& endFisicoRamais,
                                                      const QStringList& endFisicoTroncos)
{
    // The combos are found by object name; a missing one is skipped, and an empty list leaves the
    // selection at -1.
    auto preenche = [this](const char* nome, const QStringList& lista) {
        if (auto* cb = findChild<QComboBox*>(QLatin1String(nome))) {
            cb->addItems(lista);
            cb->setCurrentIndex(lista.isEmpty() ? -1 : 0);
        }
    };
    preenche("cbNumFisicoRamalIndividual", endFisicoRamais);
    preenche("cbNumFisicoTroncoIndividual", endFisicoTroncos);
}

void TTFrmProgramacaoPabx::aoMudarConexao(bool)
{
    // A connection change only re-evaluates whether reset is enabled on the network page.
    if (auto* rede = qobject_cast<TPaginaRede*>(pagina(2, 2)))
        rede->habilitaResetar();
}

void TTFrmProgramacaoPabx::configuraParaVersaoDeBaseDeDados()
{
    const QString v = cpu().VersaoHw();
    // Empty offline and after aoFechar, so nothing is shown or hidden then.
    if (v.isEmpty())
        return;
    // A hardware version above 1 counts as new; a non-numeric one reads as 0 and counts as old.
    const bool novo = v.toInt() > 1;
    if (auto* gb = findChild<QWidget*>(QStringLiteral("GroupBox16")))
        gb->setVisible(novo);
    // The system-wide loop time and its labels carry the property "tempoLoopSistema".
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("tempoLoopSistema").toBool())
            w->setVisible(!novo);
    // Menu actions 60 and 61 are shown only for the new version.
    for (int tag : {60, 61})
        if (QAction* a = acaoMenu(tag))
            a->setVisible(novo);
}

// ---- checks offered to the command set ----------------------------------------------

bool TTFrmProgramacaoPabx::numsFlexiveisRepetidos()
{
    // Each check below is false when its page is absent or of another type.
    auto* p = qobject_cast<TPaginaNumFlexivel*>(pagina(0, 0));
    return p && p->numsFlexiveisRepetidos();
}

bool TTFrmProgramacaoPabx::numsFlexiveisRepetidos_daProgIndividual()
{
    auto* p = qobject_cast<TPaginaNumFlexivel*>(pagina(0, 0));
    return p && p->numsFlexiveisRepetidos_daProgIndividual();
}

bool TTFrmProgramacaoPabx::programadoDesvioEsemTelefone()
{
    auto* p = qobject_cast<TPaginaDesvio*>(pagina(0, 4));
    return p && p->programadoDesvioEsemTelefone();
}

bool TTFrmProgramacaoPabx::programadoDesvioEsemTelefone_indiv()
{
    auto* p = qobject_cast<TPaginaRamalIndividual*>(pagina(0, 21));
    return p && p->programadoDesvioEsemTelefone_indiv();
}

bool TTFrmProgramacaoPabx::CamposSenhasIncompletos()
{
    auto* p = qobject_cast<TPaginaSenha*>(pagina(0, 1));
    return p && p->CamposSenhasIncompletos();
}

bool TTFrmProgramacaoPabx::imagemRecusada()
{
    // The checks the command line runs, on the whole image: a value no page
    // shows (a page never committed, a file opened) is caught here too.
    const QList<TProblemaCampo> problemas = problemasNovos(problemasDaImagem());
    if (problemas.isEmpty())
        return false;
    // Only the first problem is shown: keys starting NumDesvio lead to page (0,4), NumSenha to
    // (0,1), all others to (0,0).
    const TProblemaCampo& p = problemas.first();
    const int sub = p.chave.startsWith(QLatin1String("NumDesvio")) ? 4 : p.chave.startsWith(QLatin1String("NumSenha")) ? 1 : 0;
    const int ramal = TCampo::posicaoDaChave(p.chave);
    QWidget* alvo = nullptr;
    atualizaCampos(0, sub); // the page shows what would have been sent
    if (TPaginaEditor* pg = pagina(0, sub)) {
        // Each row's first line edit is matched by port; if no row matches, the balloon has no
        // target widget.
        for (QGroupBox* gb : pg->linhas())
            if (auto* e = gb->findChild<QLineEdit*>(); e && TPaginaEditor::portaDe(e) == ramal)
                alvo = e;
    }
    mostraPagina(0, sub);
    // Password problems stay 3 seconds, the others 5.
    balao(alvo, p.mensagem, sub == 1 ? 3000 : 5000);
    return true;
}

QList<TProblemaCampo> TTFrmProgramacaoPabx::problemasDaImagem()
{
    return TConferenciaPabx::confere(cpu().E2Prom(), ramaisDaImagem(), cpu().EndFlexivelRamais());
}

QList<int> TTFrmProgramacaoPabx::ramaisDaImagem()
{
    QList<int> ramais;
    // Physical numbers as integers; a non-numeric entry becomes 0.
    for (const QString& r : cpu().EndFisicoRamais())
        ramais << r.toInt();
    return ramais;
}

bool TTFrmProgramacaoPabx::estaNaAbaReset()
{
    // Pages (2,2) and (2,3) block sending everything, and the caller is told true so it stops.
    if (paginaPrincipal() == 2 && (subPagina() == 2 || subPagina() == 3)) {
        TNotificador::mensagem(QStringLiteral("Não é permitido enviar tudo a partir dessa página!\r"
                                              "Para enviar clique em enviar página."));
        return true;
    }
    return false;
}

bool TTFrmProgramacaoPabx::naoConfirmouEnvioDoDados()
{
    // A port or address the console could not reconnect to is not sent.
    if (auto* rede = qobject_cast<TPaginaRede*>(pagina(2, 2)); rede && !rede->dadosValidos())
        return true;
    // True means do not send: either the network data is invalid or the user declined the reset
    // warning.
    return !TNotificador::pergunta(
        QStringLiteral("Alterando essas configurações o sistema irá resetar automaticamente e ficará "
                       "inoperante até a sua reconexão.\rTem certeza que deseja enviar?"));
}

void TTFrmProgramacaoPabx::chamaMenssagemParaSelecionarPagina()
{
    TNotificador::mensagem(QStringLiteral("Selecione uma página!"));
}

void TTFrmProgramacaoPabx::habilitaMenuTronco(bool habilitado) { habilitaMenuSecundario(habilitado); }

// ---- transfer windows ---------------------------------------------------------------

void TTFrmProgramacaoPabx::aoAbrirDownload()
{
    if (conectado())
        configuraParaVersaoDeBaseDeDados();
}

void TTFrmProgramacaoPabx::aoFecharDownload(bool falhou, bool cancelou)
{
    atualizaListaNumFlexiveisCombosComRamais();
    if (falhou || cancelou) {
        atualizaCampos(paginaPrincipal(), subPagina());
        return;
    }
    atualizaTodosCamposProgramacao();
    guardaProblemasDaCentral();
}

// ---- navigation ---------------------------------------------------------------------

bool TTFrmProgramacaoPabx::podeDeixarPagina(int principal, int sub, int novaPrincipal, int novaSub)
{
    // Leaving the numbering page for any page, trunk and system pages included,
    // would commit a zero or a repeated number.
    return !(principal == 0 && sub == 0 && numsFlexiveisRepetidos());
}

void TTFrmProgramacaoPabx::aoEntrarNaPagina(int principal, int sub)
{
    // Entering the date/time page asks the connected PABX for its clock, so the page shows current
    // values.
    if (principal == 2 && sub == 3 && conectado() && fControle)
        fControle->execute(tcGetDataHora);
}

void TTFrmProgramacaoPabx::aoClicarTerminal() { mostraPagina(2, 15); }

// ---- files ----------------------------------------------------------------------------

bool TTFrmProgramacaoPabx::antesDeSalvar()
{
    // The page being edited is committed to the image first, so the file holds its unsaved edits.
    const int p = paginaPrincipal(), s = subPagina();
    atualizaMatriz(p, s);
    if (p == 0 && s == 2)
        if (auto* cs = qobject_cast<TPaginaChefeSec*>(pagina(0, 2)))
            cs->confirmaEdicoes();
    return true;
}

const TFormatoArquivo& TTFrmProgramacaoPabx::formatoArquivo() const { return TArquivoProgramacaoPabx::formato(); }

QByteArray TTFrmProgramacaoPabx::imagemParaSalvar()
{
    // The image is stamped with identity data, depending on connection, before it is returned for
    // saving.
    TArquivoProgramacaoPabx::carimbaIdentidade(cpu().E2Prom(), conectado());
    return cpu().E2Prom().getMatrizProg();
}

QString TTFrmProgramacaoPabx::nomeSugerido() const
{
    return TArquivoProgramacaoPabx::nomeSugerido(nomeCliente(), cpu().E2Prom());
}

// Offline, an opened file need not match any hardware version.
QString TTFrmProgramacaoPabx::versaoExigidaDoArquivo() const { return conectado() ? cpu().VersaoHw() : QString(); }

void TTFrmProgramacaoPabx::aplicaImagemAberta(const QByteArray& imagem) { cpu().E2Prom().setMatrizProq(imagem); }

// ---- lifecycle ------------------------------------------------------------------------------

void TTFrmProgramacaoPabx::FormShow()
{
    // Each main group starts on its first page.
    mostraPagina(0, 0);
    mostraPagina(1, 0);
    mostraPagina(2, 0);
    fPermiteTestarChecksCategoriaRamal = true;
    fPermiteTestarChecksRotasInteligentesTronco = true;

    TCpuPabx& c = cpu();
    IPortaShell& shell = TPortas::shell();
    const bool ligado = conectado();
    // Offline there is no PABX to report ports, so extensions 20..31 and trunks 1..4 are assumed.
    if (!ligado) {
        c.EndFisicoRamais().clear();
        c.EndFisicoTroncos().clear();
        for (int r = 20; r <= 31; ++r)
            c.EndFisicoRamais() << QString::number(r);
        for (int t = 1; t <= 4; ++t)
            c.EndFisicoTroncos() << QString::number(t);
    }
    // Checked without a message; on a mismatch while connected, no read starts and no rows are
    // made.
    const bool compativel = shell.versaoCompativel(tmPabx, false);
    if (ligado && compativel)
        fTimerLeitura->iniciar(atrasoLeituraMs);
    if (!ligado)
        atualizaBarraDeStatus(QStringLiteral("F"), QString(), QString());
    else
        atualizaBarraDeStatus(QStringLiteral("T"), c.VersaoFw(), c.VersaoHw());
    // Offline the rows are made whatever the version check says: there is no PABX to compare with.
    if (compativel || !ligado) {
        adicionaNumFisicoNosCombos(c.EndFisicoRamais(), c.EndFisicoTroncos());
        configuraInfoHardware(c.EndFisicoRamais(), c.EndFisicoTroncos(), c.EndFlexivelRamais());
    }
    // The trunk menu is enabled only when there are trunk ports.
    habilitaMenuTronco(!c.EndFisicoTroncos().isEmpty());
    if (ligado)
        configuraParaVersaoDeBaseDeDados();
}

void TTFrmProgramacaoPabx::aoFechar()
{
    fTimerLeitura->parar();
    TCpuPabx& c = cpu();
    // Cleared so the next window starts offline with fresh defaults and no version, and
    // configuraParaVersaoDeBaseDeDados changes nothing until a PABX reports one.
    c.EndFisicoRamais().clear();
    c.EndFlexivelRamais().clear();
    c.EndFisicoTroncos().clear();
    c.setVersaoFw(QString());
    c.setVersaoHw(QString());
    // Released only if still current, so the next chamaProgramacaoPABX builds a new window with
    // new rows.
    if (editorAtual == this)
        editorAtual = nullptr;
}
