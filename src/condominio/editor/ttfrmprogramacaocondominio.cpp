/*
 * Implements the condominium programming editor, of which one instance is tracked at a time. Its
 * pages share one context whose image is the CPU's EEPROM matrix of the current cabinet. Pages are
 * refreshed from that image (atualizaCampos and the atualizaCampos* helpers) and committed back to
 * it (atualizaMatriz*). Each commit is compared with the image taken before it, and every changed
 * parameter is recorded as a pending edit. Around that the editor drives connection state,
 * download and upload completion, opening and saving files, and the pre-send checks. Those checks
 * find repeated flexible numbers, short passwords and bad attendants, and show the offending page
 * with a notice.
 */
#include "condominio/editor/ttfrmprogramacaocondominio.h"

#include "condominio/tconferenciacondominio.h"

#include "condominio/comparacao/tcamposcomparaveiscondominio.h"
#include "condominio/editor/paginas/tpaginacategoriacondominio.h"
#include "condominio/editor/paginas/tpaginageralcondominio.h"
#include "condominio/editor/paginas/tpaginaindividualcondominio.h"
#include "condominio/editor/paginas/tpaginainterconexaocondominio.h"
#include "condominio/editor/paginas/tpaginapermissoescondominio.h"
#include "condominio/editor/paginas/tpaginatroncoscondominio.h"
#include "condominio/editor/tdefinicaocondominio.h"
#include "condominio/paginas/tdigitoscondominio.h"
#include "condominio/tarmazembastidores.h"
#include "condominio/tarquivocondominio.h"
#include "condominio/tconversoescondominio.h"
#include "condominio/tcpucondominio.h"
#include "link/portas.h"
#include "link/tnotificador.h"
#include "ui/clonagem/tclonecomponente.h"
#include "ui/editor/tpaginaeditor.h"
#include "ui/janelas/tbalaoaviso.h"
#include "ui/janelas/ttfrmresperarestaurardados.h"
#include "ui/paginas/tcamposdigitos.h"
#include "ui/paginas/tpaginasnumeracao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

using namespace TDefinicaoCondominio;
namespace C = TConversoesCondominio;
namespace D = TDigitosCondominio;

namespace {

// Set by the constructor; the destructor clears it only when it still points to that editor.
TTFrmProgramacaoCondominio* gInstancia = nullptr;

// Moves a scroll box down while a notice above it is shown.
class TAbreEspacoAviso : public QObject
{
public:
    TAbreEspacoAviso(QObject* dono, QScrollArea* scroll, int altura) : QObject(dono), fScroll(scroll), fAltura(altura) {}

protected:
    // On Show the scroll box starts fAltura lower, and on Hide it returns to just below the
    // header. Its height shrinks by the same amount, so its bottom stays at the page bottom: with
    // the notice 52 high, the top is header + 52.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show || e->type() == QEvent::Hide) {
            const int topo = TPaginaEditor::alturaCabecalho + (e->type() == QEvent::Show ? fAltura : 0);
            fScroll->setGeometry(0, topo, TPaginaEditor::largura, TPaginaEditor::altura - topo);
        }
        // The event is only observed, never consumed.
        return QObject::eventFilter(o, e);
    }

private:
    QScrollArea* fScroll;
    int fAltura;
};

} // namespace

const QString TTFrmProgramacaoCondominio::msgFlexivelRepetido = QStringLiteral("Número flexível já existe!");
// The \r breaks the notice into two lines.
const QString TTFrmProgramacaoCondominio::msgFlexivelRepetidoBastidores =
    QStringLiteral("Número flexível já existe!\rNesse bastidor ou em outro.");
const QString TTFrmProgramacaoCondominio::msgFlexivelZero =
    QStringLiteral("Não é permitido programar número igual a zero!");
const QString TTFrmProgramacaoCondominio::msgSenhaIncompleta = QStringLiteral("Senha deve ter 4 dígitos!");
const QString& TTFrmProgramacaoCondominio::msgAtendenteRepetido = TPaginaGeralCondominio::msgAtendenteRepetido;
const QString TTFrmProgramacaoCondominio::msgCamposVermelhos =
    QStringLiteral("Campo(s) em vermelho repetido(s)! Não é permitido enviar esse(s) campo(s) repetido(s).");
const QString TTFrmProgramacaoCondominio::msgAtencao = QStringLiteral(
    "Sistema com bastidor(es) instalado(s). Para enviar e/ou alterar a programação, feche essa tela e abra a "
    "programação do(s) outro(s) bastidor(es) e depois volte para essa programação!");
const QString TTFrmProgramacaoCondominio::msgArquivoIncompativel =
    QStringLiteral("Produto ou versão da programação salva incompatível com a programação aberta!\r"
                   "Verifique se o produto e a versão da programação do arquivo é a correta.");
const QString TTFrmProgramacaoCondominio::msgArquivoOutroBastidor =
    QStringLiteral("O arquivo escolhido parece ser a programação de outro bastidor.\r"
                   "Deseja carregá-lo neste bastidor mesmo assim?");

QString TTFrmProgramacaoCondominio::msgAtendenteNaoExiste(int n)
{
    return TConferenciaCondominio::msgAtendenteNaoExiste(n);
}

// ---- construction ------------------------------------------------------------------------

TTFrmProgramacaoCondominio::TTFrmProgramacaoCondominio(QWidget* parent, IRelogio* relogio)
    : TEditorBase(definicao(), parent, relogio)
{
    gInstancia = this;
    TPortasCondominio::define(static_cast<IPortaEditorCondominio*>(this));
    // Every page reads and writes the same shared EEPROM matrix of the cabinet selected in the
    // CPU.
    fContexto.imagem = [this] { return e2prom().getMatrizProg(); };
    fContexto.defineImagem = [this](const QByteArray& b) { e2prom().setMatrizProq(b); };
    fContexto.pendentes = &pendentes();
    // A position may come as its number within the central (the individual page's choice).
    fContexto.campo = [this](const char* nome, int p) {
        return campoCondominio(nome, p >= D::posicoesPorBastidor ? p - D::posicoesPorBastidor * bastidor() : p,
                               bastidor());
    };
    fContexto.posicoes = [this] { return listaRamais(); };
    fContexto.balao = [this](QWidget* alvo, const QString& texto, int ms) { balao(alvo, texto, ms); };
    // The pages are created only after the context is complete, because their constructors bind
    // fields through it; the permissions page does so at once.
    criaPaginas();
    fLblBastidor = new QLabel(findChild<QWidget*>(QStringLiteral("pnlFerramentas")));
    fLblBastidor->setObjectName(QStringLiteral("lblBastidor"));
    fLblBastidor->setGeometry(largura - 300, 22, 180, 24);
    fLblBastidor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = fLblBastidor->font();
    f.setBold(true);
    fLblBastidor->setFont(f);
    // Hidden until FormShow learns how many further cabinets exist.
    fLblBastidor->hide();
    TEditorBase::setDialogoAbrir([this] {
        const QString caminho = fDialogoAbrirArquivo
                                    ? fDialogoAbrirArquivo()
                                    : QFileDialog::getOpenFileName(this, QStringLiteral("Abrir programação"), QString(),
                                                                   QStringLiteral("Programação (*.txt);;Todos os arquivos (*)"));
        // An empty path means the user cancelled.
        if (caminho.isEmpty())
            return caminho;
        // The file carries no cabinet; only its name may tell.
        const auto b = TArquivoCondominio::bastidorDoNome(caminho);
        // A name that names no cabinet asks nothing. One naming another cabinet asks, and a
        // refusal returns an empty path, which counts as a cancel.
        if (b && *b != bastidor() && !TNotificador::pergunta(msgArquivoOutroBastidor))
            return QString();
        return caminho;
    });
}

TTFrmProgramacaoCondominio::~TTFrmProgramacaoCondominio()
{
    // Clears the editor port only while it still points here, as the window hub does for the
    // monitor.
    if (&TPortasCondominio::editor() == this)
        TPortasCondominio::define(static_cast<IPortaEditorCondominio*>(nullptr));
    if (gInstancia == this)
        gInstancia = nullptr;
}

TTFrmProgramacaoCondominio* TTFrmProgramacaoCondominio::instancia() { return gInstancia; }

TE2PromCondominio& TTFrmProgramacaoCondominio::e2prom() const { return TCpuCondominio::getInstance()->E2Prom(); }
TArmazemBastidores& TTFrmProgramacaoCondominio::armazem() const { return TArmazemBastidores::instancia(); }
int TTFrmProgramacaoCondominio::bastidor() const { return TCpuCondominio::getInstance()->fBastidorAtual; }
QStringList TTFrmProgramacaoCondominio::listaRamais() const { return armazem().retornaListaRamaisBastidor(bastidor()); }
QStringList TTFrmProgramacaoCondominio::listaTroncos() const
{
    return armazem().retornaListaTroncosBastidor(bastidor());
}

void TTFrmProgramacaoCondominio::criaPaginas()
{
    criaPaginaLogo(pgDebug);
    // Within each tab, pages are added in the order of TSubRamais and TSubSistema, since sub-page
    // numbers are taken from that order.
    adicionaPagina(pgRamais, criaPaginaFlexivel());
    fPgSenhas = new TPaginaSenhas(fContexto);
    adicionaPagina(pgRamais, fPgSenhas);
    // The category page gets a getter rather than a value, so it always sees the porter number
    // currently typed on the general page.
    fPgCategorias = new TPaginaCategoriaCondominio(fContexto, [this] { return posicaoPortaria(); });
    adicionaPagina(pgRamais, fPgCategorias);
    fPgIndividual = new TPaginaIndividualCondominio(
        fContexto, [this] { return posicaoPortaria(); },
        [this](int global) { return global - D::posicoesPorBastidor * bastidor(); });
    fCbbIndividual = fPgIndividual->escolha();
    // The same position on the flexible-number page follows what was stored here.
    connect(fPgIndividual, &TPaginaIndividualCondominio::flexivelGravado, this, [this](int p) {
        // Only that position's binding is reloaded from the image; other typed flexible numbers
        // stay as they are.
        if (TLigacaoCampo* l = fPgFlex->ligacoes().ligacao(TCampo::chavePosicao("NumFlexivel", p, bastidor())))
            l->atualizaDe(e2prom().getMatrizProg());
    });
    adicionaPagina(pgRamais, fPgIndividual);
    fPgTroncos = new TPaginaTroncosCondominio(fContexto);
    adicionaPagina(pgTroncos, fPgTroncos);
    fPgPermissoes = new TPaginaPermissoesCondominio(fContexto);
    adicionaPagina(pgSistema, fPgPermissoes);
    fPgGeral = new TPaginaGeralCondominio(fContexto);
    adicionaPagina(pgSistema, fPgGeral);
    fPgInterconexao = new TPaginaInterconexaoCondominio(fContexto);
    adicionaPagina(pgSistema, fPgInterconexao);
}

QWidget* TTFrmProgramacaoCondominio::criaPaginaFlexivel()
{
    auto* pg = new TPaginaFlexivel(fContexto);
    fPgFlex = pg;
    fLblTituloFlexivel = pg->titulo();
    fBtnGerar = pg->gerar();
    // An action set from outside replaces the built-in generator dialog.
    connect(fBtnGerar, &QPushButton::clicked, this, [this] {
        if (fAcaoGerador)
            fAcaoGerador();
        else
            chamaGerador();
    });
    fLblAtencao = new QLabel(msgAtencao, pg);
    fLblAtencao->setObjectName(QStringLiteral("lblAtencao"));
    fLblAtencao->setWordWrap(true);
    fLblAtencao->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    // Below the caption band; while it shows, the extension fields make room for it.
    constexpr int alturaAviso = 52;
    fLblAtencao->setGeometry(10, TPaginaEditor::alturaCabecalho, TPaginaEditor::largura - 20, alturaAviso);
    fLblAtencao->hide();
    if (auto* scr = pg->findChild<QScrollArea*>(QStringLiteral("scrFlexivel")))
        fLblAtencao->installEventFilter(new TAbreEspacoAviso(fLblAtencao, scr, alturaAviso));
    return pg;
}

// ---- rows per position --------------------------------------------------------------------

const QList<QGroupBox*>& TTFrmProgramacaoCondominio::linhasFlex() const { return fPgFlex->linhasClonadas().linhas; }

QLineEdit* TTFrmProgramacaoCondominio::edtFlexRamal(int f) const
{
    return fPgFlex->controle<QLineEdit>(f, QStringLiteral("edtFlexRamal"));
}
QLineEdit* TTFrmProgramacaoCondominio::edtSenha(int f) const
{
    return fPgSenhas->controle<QLineEdit>(f, QStringLiteral("edtSenha"));
}
QComboBox* TTFrmProgramacaoCondominio::cbbConfigCategoria(int f) const
{
    return fPgCategorias->categoria(f);
}
QComboBox* TTFrmProgramacaoCondominio::cbbTabelaDePerm(int f) const
{
    return fPgCategorias->tabela(f);
}
QComboBox* TTFrmProgramacaoCondominio::cbbConfigCategoriaTroncos(int f) const
{
    return fPgTroncos->categoria(f);
}
QCheckBox* TTFrmProgramacaoCondominio::chkHabilitaTronco(int f) const
{
    return fPgTroncos->habilitado(f);
}
QLineEdit* TTFrmProgramacaoCondominio::edtTabelaPermissao(int indice) const { return fPgPermissoes->entrada(indice); }
QStringList TTFrmProgramacaoCondominio::slotsVinculo() const { return fPgInterconexao->slotsVinculo(); }
QLineEdit* TTFrmProgramacaoCondominio::edtRotaSaida(int n) const { return fPgInterconexao->rota(n); }
QComboBox* TTFrmProgramacaoCondominio::cmbBoxVinculoRotaSaida(int n) const { return fPgInterconexao->vinculo(n); }
QCheckBox* TTFrmProgramacaoCondominio::chkPosicao(int n) const { return fPgInterconexao->posicao(n); }
QLabel* TTFrmProgramacaoCondominio::lblRamalSelecionado() const { return fPgInterconexao->troncoSelecionado(); }

void TTFrmProgramacaoCondominio::configuraInfoHardware()
{
    // Must run after the cabinet is chosen, because every list and position below is computed for
    // bastidor().
    const QStringList ramais = listaRamais();
    const QStringList troncos = listaTroncos();
    // The individual page offers each extension by its number within the central.
    QStringList numeros;
    for (const QString& e : ramais)
        numeros << QString::number(D::posicaoGlobal(bastidor(), D::numFisico(e)));
    fPgIndividual->configura(numeros);
    fPgFlex->clona(ramais, bastidor());
    fPgSenhas->clona(ramais, bastidor());
    fPgCategorias->clonaRamais(ramais, bastidor());
    QStringList vinculaveis;
    for (const QString& t : troncos)
        vinculaveis << D::tresDigitos(D::posicaoGlobal(bastidor(), t.toInt()));
    fPgInterconexao->configura(vinculaveis);
    fPgTroncos->clonaTroncos(troncos, bastidor());
    // The permission fields have no per-position rows, so they are only rebound to the current
    // cabinet.
    fPgPermissoes->religa();
}

// ---- lifecycle ----------------------------------------------------------------------------

void TTFrmProgramacaoCondominio::aplicaVersao(bool conectado, const QString& versaoHw)
{
    // Connected with an empty version, the CPU's flag is left as it is. Off line with none, the
    // central counts as version 3. Either flag then decides whether the trunk enable boxes and the
    // panic group show.
    TCpuCondominio& cpu = *TCpuCondominio::getInstance();
    if (conectado) {
        if (!versaoHw.isEmpty())
            cpu.aplicaVersao(versaoHw);
    } else {
        if (!versaoHw.isEmpty())
            cpu.aplicaVersao(versaoHw);
        else
            cpu.fVersao003 = true;
    }
    const bool v3 = cpu.fVersao003;
    fPgTroncos->setVersao3(v3);
    fPgGeral->grupoPanico()->setVisible(v3);
}

void TTFrmProgramacaoCondominio::FormShow()
{
    TCpuCondominio& cpu = *TCpuCondominio::getInstance();
    const int b = cpu.fBastidorAtual;
    const bool con = conectado();
    // The store keeps one version string per cabinet; its first three characters are the firmware
    // version and the rest the hardware version.
    const QString v = QString::fromLatin1(armazem().versao(b));
    cpu.fVersaoFw = v.left(3);
    cpu.fVersaoHw = v.mid(3);
    // Off line the store lists the maximum number of extensions and trunks, so every row gets
    // cloned.
    if (!con) {
        armazem().setaListaRamaisComMaximo(QStringLiteral("TRVN"));
        armazem().setaListaTroncosComMaximo();
    }
    // The image is zeroed before the rows are cloned, so nothing from the previous cabinet shows
    // through.
    cpu.E2Prom().zeraMatriz();
    configuraInfoHardware();
    aplicaVersao(con, con ? cpu.fVersaoHw : QString());
    // Controls stay disabled while this cabinet's programming has not been downloaded.
    DesabilitaHabilitaControles(armazem().programacaoNaoFoiBaixada(b), false);
    mostraPagina(pgRamais, spFlexivel);
    fIndexAtualizacaoPrimario = pgRamais;
    fIndexAtualizacaoSecundario = spFlexivel;
    // The next entry to the general page is again counted as the first.
    not_primeiraVezEntraAbaSistemaGeral = false;
    // The label shows only when the CPU reports further cabinets.
    fBastidor = TArquivoCondominio::rotuloBastidor(b, cpu.getQtdeBastidores());
    fLblBastidor->setText(fBastidor);
    fLblBastidor->setVisible(cpu.getQtdeBastidores() > 0);
    // Off line the fields show the factory image. Connected they wait for the
    // read (or the restore): refreshing now would give the registry a cabinet's
    // numbers as known while they are not.
    if (!con)
        atualizaTodosCamposProgramacao();
    // The status bar is first reset to off line; connected, it then shows this cabinet's versions.
    TEditorBase::atualizaBarraDeStatus(QStringLiteral("F"), QString(), QString());
    if (con)
        TEditorBase::atualizaBarraDeStatus(QStringLiteral("T"), cpu.fVersaoFw, cpu.fVersaoHw);
}

void TTFrmProgramacaoCondominio::aoMudarConexao(bool con)
{
    TCpuCondominio& cpu = *TCpuCondominio::getInstance();
    // The secondary menu is enabled off line, or when connected only if the cabinet has trunks.
    habilitaMenuSecundario(!con || !listaTroncos().isEmpty());
    // The connect button hides only while connected to a system with further cabinets.
    botao(TAcaoEditor::Conectar)->setVisible(!(con && cpu.getQtdeBastidores() > 0));
    if (con)
        DesabilitaHabilitaControles(fDesabilitado, false);
}

void TTFrmProgramacaoCondominio::DesabilitaHabilitaControles(bool desab, bool cancelou)
{
    // The flag is kept so aoMudarConexao can apply it again when the connection comes back.
    fDesabilitado = desab;
    const bool con = conectado();
    TCpuCondominio& cpu = *TCpuCondominio::getInstance();
    // Every action button also needs the connection, so off line all of them end up disabled.
    auto habilita = [this, con](TAcaoEditor a, bool v) { botao(a)->setEnabled(con && v); };
    // Once every cabinet's programming was downloaded, the send, receive and CTI buttons follow
    // desab. Until then sending stays off, and receiving and CTI follow fLeituraConcluida.
    // Connected with further cabinets, the flexible fields are also locked and the notice is
    // shown.
    if (armazem().BaixoProgramacaoDosBastidores()) {
        for (auto a : {TAcaoEditor::EnviarPagina, TAcaoEditor::EnviarTudo, TAcaoEditor::ReceberPagina,
                       TAcaoEditor::ReceberTudo, TAcaoEditor::CTI})
            habilita(a, !desab);
        fCbbIndividual->setEnabled(!desab);
        fPgFlex->container()->setEnabled(true);
        if (!desab) {
            fLblTituloFlexivel->setText(QStringLiteral("Configuração de numeração flexível"));
            fLblAtencao->hide();
        }
    } else {
        habilita(TAcaoEditor::EnviarPagina, false);
        habilita(TAcaoEditor::EnviarTudo, false);
        if (cpu.getQtdeBastidores() > 0 && con) {
            fPgFlex->container()->setEnabled(false);
            fLblTituloFlexivel->setText(QString());
            fLblAtencao->show();
        }
        for (auto a : {TAcaoEditor::ReceberPagina, TAcaoEditor::ReceberTudo, TAcaoEditor::CTI})
            habilita(a, fLeituraConcluida);
    }
    // After a cancelled transfer a full read is offered again, still only while connected.
    if (cancelou)
        habilita(TAcaoEditor::ReceberTudo, true);
}

void TTFrmProgramacaoCondominio::habilitaTransferencia()
{
    // After a failed transfer only a new whole read is offered: the image may
    // hold part of the cabinet's programming and must not be sent as it is.
    botao(TAcaoEditor::ReceberTudo)->setEnabled(conectado());
}

void TTFrmProgramacaoCondominio::aoAbrirDownload()
{
    // With the further-cabinets notice up, the status bar is set back to this cabinet's versions
    // before the download starts.
    if (fLblAtencao->isVisible() && conectado())
        TEditorBase::atualizaBarraDeStatus(QStringLiteral("T"), TCpuCondominio::getInstance()->fVersaoFw,
                                           TCpuCondominio::getInstance()->fVersaoHw);
}

void TTFrmProgramacaoCondominio::aoFecharDownload(bool falhou, bool cancelou)
{
    // What was read replaces what was typed for those fields.
    if (!falhou)
        transferenciaConcluida(true, !cancelou);
    // Refreshing the fields, closing the transfer state and keeping the central's problems happen
    // only for a download that neither failed nor was cancelled.
    if (!falhou && !cancelou) {
        atualizaTodosCamposProgramacao();
        TCpuCondominio::getInstance()->concluiTransferencia(armazem());
        guardaProblemasDaCentral();
    }
    if (!falhou)
        DesabilitaHabilitaControles(armazem().programacaoNaoFoiBaixada(bastidor()), cancelou);
    // Set even after a failure or a cancel; from then on, entering the interconnection page no
    // longer starts a read by itself.
    fjaRealizouDownloadUmaVez = true;
    if (fLblAtencao->isVisible())
        TNotificador::mensagem(QStringLiteral("Sistema com bastidor(es) instalado(s). Para enviar e/ou alterar a "
                                              "programação, \rfeche essa tela e abra a programação do(s) outro(s) "
                                              "bastidor(es) e depois volte para essa programação!"));
}

void TTFrmProgramacaoCondominio::aoFecharUpload(bool falhou, bool cancelou)
{
    // The transfer counts as completed only when it neither failed nor was cancelled.
    transferenciaConcluida(false, !falhou && !cancelou);
    if (falhou)
        return;
    DesabilitaHabilitaControles(false, false);
    if (!cancelou)
        TCpuCondominio::getInstance()->concluiTransferencia(armazem());
    // After an upload the password confirmation is cleared if the general page is the one shown.
    if (paginaPrincipal() == pgSistema && subPagina() == spGeral)
        fPgGeral->confirmacao()->clear();
}

void TTFrmProgramacaoCondominio::closeEvent(QCloseEvent* e)
{
    TCpuCondominio& cpu = *TCpuCondominio::getInstance();
    // With further cabinets the connection stays: back to the cabinet page.
    if (!fFechamentoTratado && cpu.getQtdeBastidores() > 0 && conectado()) {
        fFechamentoTratado = true;
        botao(TAcaoEditor::EnviarTudo)->setEnabled(false);
        cpu.fVersaoFw.clear();
        cpu.fVersaoHw.clear();
        if (fAoFecharComBastidores)
            fAoFecharComBastidores();
        e->accept();
        return;
    }
    fFechamentoTratado = true;
    TEditorBase::closeEvent(e);
}

void TTFrmProgramacaoCondominio::aoFechar()
{
    TCpuCondominio& cpu = *TCpuCondominio::getInstance();
    // Clears the identity left in the shared CPU, image and store (cabinet 0's version), so the
    // next editor does not inherit this one's versions.
    cpu.E2Prom().setVersaoBaseDados(QStringLiteral("000"));
    cpu.E2Prom().setIDproduto(QByteArray(4, '\0'));
    armazem().setVersao(0, QByteArray());
    cpu.fVersaoFw.clear();
    cpu.fVersaoHw.clear();
}

// ---- navigation and files --------------------------------------------------------------------

std::optional<std::pair<int, int>> TTFrmProgramacaoCondominio::paginaDaTag(int tag) const
{
    // Tags 0 to 3 are extension sub-pages and 4 to 6 are system sub-pages after subtracting 4. The
    // trunk tag opens the trunks page. Save, open and every other tag give no page.
    if (tag >= 0 && tag <= 3)
        return std::make_pair(int(pgRamais), tag);
    if (tag >= 4 && tag <= 6)
        return std::make_pair(int(pgSistema), tag - 4);
    if (tag == tagTronco)
        return std::make_pair(int(pgTroncos), 0);
    return std::nullopt;
}

bool TTFrmProgramacaoCondominio::versaoCompativel(bool mostrarMensagem)
{
    return TPortas::shell().versaoCompativel(tmCondominio, mostrarMensagem);
}

bool TTFrmProgramacaoCondominio::podeDeixarPagina(int, int, int, int)
{
    // Set on leaving a page and cleared in aoEntrarNaPagina; atualizaCampos passes it to the
    // general page in between.
    fViaMenu = true;
    return true;
}

QStringList TTFrmProgramacaoCondominio::chavesDaPagina(int principal, int sub) const
{
    QStringList nomes;
    if (principal == pgRamais) {
        switch (sub) {
        case spFlexivel: nomes = {QStringLiteral("NumFlexivel")}; break;
        case spSenha: nomes = {QStringLiteral("NumSenha")}; break;
        case spCategoria: nomes = {QStringLiteral("ConfigCategoria")}; break;
        case spIndividual:
            nomes = {QStringLiteral("NumFlexivel"), QStringLiteral("NumSenha"), QStringLiteral("ConfigCategoria")};
            break;
        default: break;
        }
    } else if (principal == pgTroncos) {
        nomes = {QStringLiteral("ConfigCategoria"), QStringLiteral("BloqTronco")};
    } else if (principal == pgSistema) {
        switch (sub) {
        case spPermissoes: nomes = {QStringLiteral("TabPermissoes")}; break;
        case spGeral:
            nomes = {QStringLiteral("SenhaRozavorovir"), QStringLiteral("TempFlash"), QStringLiteral("HabilitaPanico"),
                     QStringLiteral("RamaisAtendRamalNumPortaria")};
            break;
        case spInterconexao:
            nomes = {QStringLiteral("TabelaNumRotaSaida"), QStringLiteral("TabelaVinculoRotaSaida"),
                     QStringLiteral("VinculoElementoRota")};
            break;
        default: break;
        }
    }
    // The individual page carries one position; extensions and trunks share
    // the category parameter, each page with its own positions.
    const QStringList troncos = listaTroncos();
    // On the individual page only keys of its chosen position count. Category keys split by
    // position: a position listed among the trunks belongs to the trunks page, any other to the
    // extensions. With trunk "3", "ConfigCategoria[3]" is the trunks page's only.
    const auto daPagina = [&](const QString& chave) {
        const int p = TCampo::posicaoDaChave(chave);
        if (principal == pgRamais && sub == spIndividual)
            return p == posicaoIndividual();
        if (!chave.startsWith(QLatin1String("ConfigCategoria[")))
            return true;
        return troncos.contains(QString::number(p)) == (principal == pgTroncos);
    };
    QStringList chaves;
    // pendentes() is not const, hence the cast.
    for (const QString& c : const_cast<TTFrmProgramacaoCondominio*>(this)->pendentes().chaves())
        for (const QString& n : nomes)
            if (c.startsWith(n + QLatin1Char('[')) && daPagina(c))
                chaves << c;
    return chaves;
}

void TTFrmProgramacaoCondominio::registraEdicoes(const QByteArray& antes)
{
    const QByteArray depois = e2prom().getMatrizProg();
    // Equal images skip the field-by-field comparison.
    if (depois == antes)
        return;
    // Every comparable field of this cabinet whose bytes differ is recorded with its new bytes as
    // a pending edit.
    for (const TCampo& c : camposComparaveisCondominioAtual(bastidor()))
        if (c.de(antes) != c.de(depois))
            pendentes().edita(c, c.de(depois));
}

void TTFrmProgramacaoCondominio::aoEntrarNaPagina(int principal, int sub)
{
    fViaMenu = false;
    if (principal == pgSistema && sub == spGeral)
        not_primeiraVezEntraAbaSistemaGeral = true;
    // Connected with further cabinets, the first entry to the interconnection page reads that page
    // from the central. This happens only until some download has finished.
    if (principal == pgSistema && sub == spInterconexao && !fjaRealizouDownloadUmaVez && conectado()
        && TCpuCondominio::getInstance()->getQtdeBastidores() > 0)
        executaAcao(TAcaoEditor::ReceberPagina);
}

bool TTFrmProgramacaoCondominio::antesDeSalvar()
{
    // Commits every page in save mode: the store's numbers are rebuilt from the fields, and a
    // missing attendant does not stop the save.
    atualizaMatrizAll_sucesso(true);
    return true;
}

const TFormatoArquivo& TTFrmProgramacaoCondominio::formatoArquivo() const
{
    // Built once and shared by every call.
    static const TFormatoArquivo f = TArquivoCondominio::formato();
    return f;
}

QByteArray TTFrmProgramacaoCondominio::imagemParaSalvar() { return e2prom().getMatrizProg(); }

QString TTFrmProgramacaoCondominio::nomeSugerido() const
{
    const TCpuCondominio& cpu = *TCpuCondominio::getInstance();
    return TArquivoCondominio::nomeSugerido(nomeCliente(), cpu.E2Prom(), cpu.fBastidorAtual, cpu.getQtdeBastidores());
}

QString TTFrmProgramacaoCondominio::versaoExigidaDoArquivo() const
{
    // Connected, a file must match the cabinet's hardware version; off line any version is
    // accepted.
    return conectado() ? TCpuCondominio::getInstance()->fVersaoHw : QString();
}

void TTFrmProgramacaoCondominio::aplicaImagemAberta(const QByteArray& imagem)
{
    const QByteArray antes = e2prom().getMatrizProg();
    // A failed load restores the image taken before it, so a rejected file leaves nothing behind.
    if (TArquivoCondominio::carrega(e2prom(), imagem, versaoExigidaDoArquivo()) != TArquivoCondominio::TCarga::Ok) {
        e2prom().setMatrizProq(antes);
        return;
    }
    if (!conectado())
        aplicaVersao(false, e2prom().getVersaoBaseDados());
    // Marks the next full refresh as coming from a file; the interconnection page needs to know
    // that.
    fCarregando = true;
}

bool TTFrmProgramacaoCondominio::atualizaTodosCamposProgramacao()
{
    // The flag is read and cleared together, so only the first refresh after a load counts as from
    // file.
    const bool doArquivo = fCarregando;
    fCarregando = false;
    atualizaCamposNumFlexivel();
    atualizaCamposSenha();
    fPgCategorias->atualizaCampos();
    // The trunks page is refreshed only when the cabinet has trunks; the full commit skips it the
    // same way.
    if (!listaTroncos().isEmpty())
        atualizaCamposCategoriaTroncos();
    atualizaCamposSistemas();
    fPgGeral->mostra(false);
    fPgInterconexao->mostra(doArquivo);
    atualizaCamposRamalIndividual();
    return true;
}

// ---- page dispatch ----------------------------------------------------------------------------

void TTFrmProgramacaoCondominio::atualizaMatriz(int principal, int sub)
{
    // The image is taken before the page commits, so registraEdicoes records exactly what that
    // commit changed.
    const QByteArray antes = e2prom().getMatrizProg();
    atualizaMatrizDaPagina(principal, sub);
    registraEdicoes(antes);
}

void TTFrmProgramacaoCondominio::atualizaMatrizDaPagina(int principal, int sub)
{
    // Reset on every commit and set only when the general page's attendants fail; the next
    // atualizaCampos consumes it.
    fSuprimeAtualizacao = false;
    if (principal == pgRamais) {
        switch (sub) {
        case spFlexivel: atualizaMatNumFlexivel(); break;
        case spSenha: atualizaMatSenha(); break;
        case spCategoria: fPgCategorias->confirma(); break;
        case spIndividual: atualizaMatRamalIndividual(); break;
        default: break;
        }
    } else if (principal == pgTroncos && sub == 0) {
        atualizaMatCategoriaTroncos();
    } else if (principal == pgSistema) {
        switch (sub) {
        case spPermissoes: atualizaMatSistemaAba1(); break;
        case spGeral: {
            fPgGeral->confirma();
            // A value of zero or more names the attendant that could not be stored; the message
            // shows only while connected.
            const int n = atualizaMatRamalPortariaRamaisAtend_sucesso();
            if (n >= 0) {
                if (conectado())
                    TNotificador::mensagem(msgAtendenteNaoExiste(n));
                fSuprimeAtualizacao = true;
            }
            break;
        }
        case spInterconexao: fPgInterconexao->confirma(); break;
        default: break;
        }
    }
}

void TTFrmProgramacaoCondominio::atualizaCampos(int principal, int sub)
{
    // Leaving a page whose attendant could not be stored: the new page shows
    // without a refresh, so nothing typed is lost.
    if (fSuprimeAtualizacao) {
        fSuprimeAtualizacao = false;
        return;
    }
    if (principal == pgRamais) {
        switch (sub) {
        case spFlexivel:
            atualizaCamposNumFlexivel();
            // Any refresh of an extension sub-page marks the read as concluded. Until every
            // cabinet was downloaded, that flag is what enables receive and CTI.
            fLeituraConcluida = true;
            break;
        case spSenha: atualizaCamposSenha(); break;
        case spCategoria: fPgCategorias->atualizaCampos(); break;
        case spIndividual: atualizaCamposRamalIndividual(); break;
        default: break;
        }
        if (!(sub == spFlexivel))
            fLeituraConcluida = true;
    } else if (principal == pgTroncos && sub == 0) {
        atualizaCamposCategoriaTroncos();
    } else if (principal == pgSistema) {
        switch (sub) {
        case spPermissoes: atualizaCamposSistemas(); break;
        case spGeral: fPgGeral->mostra(fViaMenu); break;
        case spInterconexao: fPgInterconexao->mostra(false); break;
        default: break;
        }
    }
    if (QWidget* w = paginaWidget(principal, sub))
        TCloneComponente::setTag(w, 1);
}

bool TTFrmProgramacaoCondominio::atualizaMatrizAll_sucesso(bool paraSalvaDoArquivo)
{
    const QByteArray antes = e2prom().getMatrizProg();
    const bool ok = atualizaMatrizTudo(paraSalvaDoArquivo);
    registraEdicoes(antes);
    return ok;
}

bool TTFrmProgramacaoCondominio::atualizaMatrizTudo(bool paraSalvaDoArquivo)
{
    // Commits every page in turn. A failed attendant check outside save mode opens the general
    // page with a message and returns false. The interconnection elements and slots are still
    // committed afterwards, elements first.
    atualizaMatNumFlexivel();
    atualizaMatSenha();
    fPgCategorias->confirma();
    if (!listaTroncos().isEmpty())
        atualizaMatCategoriaTroncos();
    atualizaMatSistemaAba1();
    fPgGeral->confirma();
    if (paraSalvaDoArquivo)
        varreNumerosFlexiveisSetaListaRamais(bastidor());
    bool ok = true;
    const int n = atualizaMatRamalPortariaRamaisAtend_sucesso();
    if (n >= 0 && !paraSalvaDoArquivo) {
        mostraPagina(pgSistema, spGeral);
        fIndexAtualizacaoPrimario = pgSistema;
        fIndexAtualizacaoSecundario = spGeral;
        TNotificador::mensagem(msgAtendenteNaoExiste(n));
        ok = false;
    }
    fPgInterconexao->confirmaElementos();
    fPgInterconexao->confirma();
    return ok;
}

// ---- flexible numbers ------------------------------------------------------------------------

void TTFrmProgramacaoCondominio::atualizaMatNumFlexivel() { fPgFlex->confirma(); }

void TTFrmProgramacaoCondominio::atualizaCamposNumFlexivel()
{
    fPgFlex->atualizaCampos();
    registraNumerosDaImagem();
}

void TTFrmProgramacaoCondominio::varreNumerosFlexiveisSetaListaRamais(int b)
{
    // Rebuilds the store's numbers for cabinet b from the flexible rows.
    armazem().zeraListaRamaisBastidores(b);
    for (QGroupBox* gb : linhasFlex()) {
        auto* e = gb->findChild<QLineEdit*>();
        const int p = TCloneComponente::tag(gb);
        // A field nobody touched stands for its stored bytes (which it may not show).
        const TLigacaoCampo* l = fPgFlex->ligacoes().ligacao(TCampo::chavePosicao("NumFlexivel", p, b));
        // An untouched field of the current cabinet uses its stored bytes. An edited one, or any
        // field when b is not the current cabinet, uses its packed text.
        const QByteArray bytes = l && !l->editado() && b == bastidor() ? e2prom().getNumFlexivel(p)
                                                                      : D::empacotaNumFlexivel(e->text());
        armazem().setListaRamaisBastidores(QString::fromLatin1(bytes), QString::number(p), b);
    }
}

void TTFrmProgramacaoCondominio::atualizaListaRamais() { varreNumerosFlexiveisSetaListaRamais(bastidor()); }

void TTFrmProgramacaoCondominio::localizaCampoCarregaValor(int numFisico, const QString& numFlexivel)
{
    if (QLineEdit* e = edtFlexRamal(numFisico))
        e->setText(numFlexivel);
}

void TTFrmProgramacaoCondominio::zeraCamposNumeracaoFlexivel()
{
    for (QGroupBox* gb : linhasFlex())
        gb->findChild<QLineEdit*>()->clear();
}

void TTFrmProgramacaoCondominio::chamaGerador()
{
    // Window-modal without a nested loop; one at a time.
    if (fGerador) {
        // Only one generator at a time; another click just raises the open one.
        fGerador->raise();
        return;
    }
    fGerador = new TfrmGerarProgramacao(*this, listaRamais(), bastidor(), this);
    // Opened window-modal without a nested event loop; the dialog is deleted when it closes.
    fGerador->setAttribute(Qt::WA_DeleteOnClose);
    fGerador->open();
}

// Unlike varreNumerosFlexiveisSetaListaRamais, reads only the image and ignores what the fields
// show.
void TTFrmProgramacaoCondominio::registraNumerosDaImagem()
{
    const int b = bastidor();
    armazem().zeraListaRamaisBastidores(b);
    for (QGroupBox* gb : linhasFlex()) {
        const int p = TCloneComponente::tag(gb);
        armazem().setListaRamaisBastidores(QString::fromLatin1(e2prom().getNumFlexivel(p)), QString::number(p), b);
    }
}

TConferenciaCondominio::TCabine TTFrmProgramacaoCondominio::cabine() const
{
    TConferenciaCondominio::TCabine c;
    c.bastidor = bastidor();
    c.qtdeBastidores = TCpuCondominio::getInstance()->getQtdeBastidores();
    for (QGroupBox* gb : linhasFlex())
        c.posicoes << TCloneComponente::tag(gb);
    return c;
}

// The checks read the image once the pages are committed: a value nobody
// touched is judged by its bytes, not by what its control could show.
QList<TProblemaCampo> TTFrmProgramacaoCondominio::flexiveisDaImagem()
{
    // The store is refreshed first, so comparisons across cabinets see this cabinet's numbers as
    // they are in the image.
    registraNumerosDaImagem();
    return problemasNovos(TConferenciaCondominio::flexiveis(e2prom(), cabine(), armazem()));
}

bool TTFrmProgramacaoCondominio::numsFlexiveisRepetidos()
{
    // Texts the fields refused (a zero) first, then the image's numbers.
    QList<TProblemaCampo> problemas = fPgFlex->confirma();
    if (problemas.isEmpty())
        problemas = flexiveisDaImagem();
    if (problemas.isEmpty())
        return false;
    mostraProblema(pgRamais, spFlexivel, problemas.first(), 5000);
    return true;
}

bool TTFrmProgramacaoCondominio::numsFlexiveisRepetidos_daProgIndividual()
{
    // With no position chosen there is nothing to check.
    const int p = posicaoIndividual();
    if (p < 0)
        return false;
    QList<TProblemaCampo> problemas = fPgIndividual->confirma();
    if (problemas.isEmpty())
        problemas = flexiveisDaImagem();
    const QString k = TCampo::chavePosicao("NumFlexivel", p, bastidor());
    // Only a problem on the chosen position is reported here; problems at other positions are left
    // for the flexible page's own check.
    for (const TProblemaCampo& problema : problemas)
        if (problema.chave == k) {
            mostraPaginaEBalao(pgRamais, spIndividual, fPgIndividual->flexivel(), problema.mensagem, 5000);
            return true;
        }
    return false;
}

// ---- passwords -----------------------------------------------------------------------------------

// Texts of one to three digits are not stored; the send check names them.
void TTFrmProgramacaoCondominio::atualizaMatSenha() { fPgSenhas->confirma(); }

void TTFrmProgramacaoCondominio::atualizaCamposSenha() { fPgSenhas->atualizaCampos(); }

bool TTFrmProgramacaoCondominio::CamposSenhasIncompletos()
{
    // Texts the password fields refused when committed, then the image's own.
    if (const auto r = TPaginaCampos::primeiraRecusa({fPgSenhas, fPgIndividual}, QLatin1String("NumSenha["))) {
        mostraPaginaEBalao(pgRamais, r->pagina == fPgSenhas ? int(spSenha) : int(spIndividual),
                           r->pagina->controleDe(r->problema.chave), msgSenhaIncompleta, 3000);
        return true;
    }
    // Then the image's own password problems are checked.
    const QList<TProblemaCampo> problemas = problemasNovos(TConferenciaCondominio::senhas(e2prom(), cabine()));
    if (problemas.isEmpty())
        return false;
    mostraProblema(pgRamais, spSenha, problemas.first(), 3000);
    return true;
}

QList<TProblemaCampo> TTFrmProgramacaoCondominio::problemasDaImagem()
{
    return TConferenciaCondominio::confere(e2prom(), cabine(), armazem());
}

bool TTFrmProgramacaoCondominio::imagemRecusada()
{
    registraNumerosDaImagem();
    const QList<TProblemaCampo> problemas = problemasNovos(problemasDaImagem());
    if (problemas.isEmpty())
        return false;
    const TProblemaCampo& p = problemas.first();
    // The first problem picks the page: flexible numbers with a 5 s notice, passwords with 3 s.
    if (p.chave.startsWith(QLatin1String("NumFlexivel[")))
        mostraProblema(pgRamais, spFlexivel, p, 5000);
    else if (p.chave.startsWith(QLatin1String("NumSenha[")))
        mostraProblema(pgRamais, spSenha, p, 3000);
    else {
        // Attendants and the programmer password: the general page's own notice.
        mostraPagina(pgSistema, spGeral);
        fIndexAtualizacaoPrimario = pgSistema;
        fIndexAtualizacaoSecundario = spGeral;
        TNotificador::mensagem(p.mensagem);
    }
    return true;
}

// ---- categories -----------------------------------------------------------------------------------

int TTFrmProgramacaoCondominio::posicaoPortaria() const
{
    const QString t = fPgGeral->portaria()->text();
    // An empty field gives -1 without searching.
    if (t.isEmpty())
        return -1;
    // The typed number is packed the same way stored numbers are, then matched against each listed
    // extension's flexible part; a match gives that entry's physical number, none gives -1.
    const QString chave = QString::fromLatin1(D::empacotaNumFlexivel(t));
    for (const QString& e : listaRamais())
        if (D::parteFlexivel(e) == chave)
            return D::numFisico(e);
    return -1;
}

// ---- individual page --------------------------------------------------------------------------------

int TTFrmProgramacaoCondominio::numFisicoIndividual() const { return fPgIndividual->posicao(); }

int TTFrmProgramacaoCondominio::posicaoIndividual() const { return fPgIndividual->posicaoLocal(); }

void TTFrmProgramacaoCondominio::atualizaCamposRamalIndividual() { fPgIndividual->atualizaCampos(); }

void TTFrmProgramacaoCondominio::atualizaMatRamalIndividual() { fPgIndividual->confirma(); }

QLineEdit* TTFrmProgramacaoCondominio::edtFlexRamalIndividual() const { return fPgIndividual->flexivel(); }
QLineEdit* TTFrmProgramacaoCondominio::edtNumSenhaRamalIndividual() const { return fPgIndividual->senha(); }
QComboBox* TTFrmProgramacaoCondominio::cbbCategoriaRamalIndividual() const { return fPgIndividual->categoria(); }
QComboBox* TTFrmProgramacaoCondominio::cbbTabelaDePermIndividual() const { return fPgIndividual->tabela(); }

// ---- trunks ------------------------------------------------------------------------------------------

void TTFrmProgramacaoCondominio::atualizaMatCategoriaTroncos() { fPgTroncos->confirma(); }

void TTFrmProgramacaoCondominio::atualizaCamposCategoriaTroncos() { fPgTroncos->atualizaCampos(); }

// ---- permission tables ----------------------------------------------------------------------------

void TTFrmProgramacaoCondominio::atualizaMatSistemaAba1() { fPgPermissoes->confirma(); }

void TTFrmProgramacaoCondominio::atualizaCamposSistemas() { fPgPermissoes->atualizaCampos(); }

// ---- general page -----------------------------------------------------------------------------------

int TTFrmProgramacaoCondominio::atualizaMatRamalPortariaRamaisAtend_sucesso() { return fPgGeral->gravaAtendentes(); }

bool TTFrmProgramacaoCondominio::naoPermiteEnviar() const { return fPgGeral->repetidos(); }

bool TTFrmProgramacaoCondominio::naoPermiteEnviarAbaSistemaGeral()
{
    // Nothing to show when the general page has no repeated fields.
    if (!fPgGeral->repetidos())
        return false;
    mostraPagina(pgSistema, spGeral);
    fIndexAtualizacaoPrimario = pgSistema;
    fIndexAtualizacaoSecundario = spGeral;
    TNotificador::mensagem(msgCamposVermelhos);
    return true;
}

bool TTFrmProgramacaoCondominio::verificaAlteroSenha_AlteracaoNaoConfere()
{
    // The shell adopts a new password once the central confirms it.
    const auto msg = TSenhaSistema::recusa(fPgGeral->senha()->text(), fPgGeral->confirmacao()->text(),
                                           TPortas::shell().senhaSistema(), fSenhaAlterada);
    // No refusal text means the password may be sent as it is.
    if (!msg)
        return false;
    mostraPagina(pgSistema, spGeral);
    fIndexAtualizacaoPrimario = pgSistema;
    fIndexAtualizacaoSecundario = spGeral;
    TNotificador::mensagem(*msg);
    return true;
}

bool TTFrmProgramacaoCondominio::enviaSenha() const
{
    // True when both fields match, including when both are empty.
    return fPgGeral->senha()->text() == fPgGeral->confirmacao()->text();
}

// Gives an empty string unless fSenhaAlterada is set.
QString TTFrmProgramacaoCondominio::senhaAlterada() const { return fSenhaAlterada ? fPgGeral->senha()->text() : QString(); }

QLineEdit* TTFrmProgramacaoCondominio::edtRamalAtend(int n) const { return fPgGeral->atendente(n); }
QLineEdit* TTFrmProgramacaoCondominio::edtNumPortaria() const { return fPgGeral->portaria(); }
QLineEdit* TTFrmProgramacaoCondominio::edtSenhaRozavorovir() const { return fPgGeral->senha(); }
QLineEdit* TTFrmProgramacaoCondominio::edtConfirmacaoSenhaRozavorovir() const { return fPgGeral->confirmacao(); }
QLineEdit* TTFrmProgramacaoCondominio::edtTempFlash() const { return fPgGeral->flash(); }
QSpinBox* TTFrmProgramacaoCondominio::ud1() const { return fPgGeral->setasFlash(); }
QCheckBox* TTFrmProgramacaoCondominio::chkBoxHabilitarPanico() const { return fPgGeral->panico(); }
QGroupBox* TTFrmProgramacaoCondominio::grpBoxPanico() const { return fPgGeral->grupoPanico(); }
