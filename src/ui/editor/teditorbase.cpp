/*
 * The base window of the model editors, built from a TDefinicaoEditor: a menu bar, a tool strip
 * and a two-level stack of pages. Menu tags are routed to file actions, text import and export, or
 * page changes. fPendentes tracks typed values that are neither sent nor saved and is consulted
 * before disconnecting or closing. Transfers go through fControle, and their ends come back via
 * the IEditorAoFecharTransferencia registry. A comparison with the central lives in
 * TComparacaoEmCurso, which takes over that registry during its own transfers. It runs through its
 * phases Lendo, Aberta, Enviando, Relendo and back to Aberta, until encerraComparacao() destroys
 * it.
 */
#include "ui/editor/teditorbase.h"

#include "link/trotulogravacao.h"

#include "link/icomandos.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/tnotificador.h"
#include "link/trelogio.h"
#include "comparacao/tcomparacao.h"
#include "modelos/tregistromodelos.h"
#include "modelos/ttextoprogramacao.h"
#include "ui/comparacao/tjanelacomparacao.h"
#include "ui/editor/testiloeditor.h"
#include "ui/editor/ticoneseditor.h"
#include "ui/editor/tpaginaeditor.h"
#include "ui/modelos/tjanelasmodelo.h"
#include "ui/janelas/tbalaoaviso.h"
#include "ui/janelas/torigemimagem.h"
#include "ui/janelas/tbarradestatus.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QStyle>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>
#include <utility>

namespace {

// The logo page's picture, painted when shown rather than kept as a pixmap.
class TImagemLogo : public QWidget
{
public:
    TImagemLogo(const QString& modelo, QWidget* pai) : QWidget(pai), fModelo(modelo) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Centres the logo. Example: a widget 800 wide and a logo 300 wide give a left offset of
        // 250.
        p.translate((width() - TIconesEditor::larguraLogo) / 2, (height() - TIconesEditor::alturaLogo) / 2);
        TIconesEditor::desenhaLogo(p, fModelo);
    }

private:
    QString fModelo;
};

} // namespace

// A comparison from the read of the central's image to the closing of the
// window. During its transfers it answers the progress windows instead of the
// editor, so neither the end of the read nor of the send runs what the model
// does after a whole read or write (refreshing every page, keeping the image as
// the cabinet's copy).
class TEditorBase::TComparacaoEmCurso : public IEditorAoFecharTransferencia
{
public:
    // Lendo waits for the whole read, Aberta has the window idle, Enviando waits for the
    // selection's upload, and Relendo waits for those fields to be read back.
    enum class TFase { Lendo, Aberta, Enviando, Relendo };

    TComparacaoEmCurso(TEditorBase& editor, const TDescritorModelo& modelo, int bastidor)
        : fEditor(editor), fModelo(modelo), fBastidor(bastidor)
    {
    }
    ~TComparacaoEmCurso() override
    {
        // The editor closing mid-read: its image is put back all the same.
        if (fFase == TFase::Lendo || fFase == TFase::Relendo)
            fModelo.defineImagem(fBastidor, fCopia);
        // Hands the transfer callbacks back to the editor, then deletes the window. delete on a
        // null QPointer, once the window is gone, does nothing.
        devolveTransferencias();
        delete fJanela.data();
    }

    // Download ends are routed by phase; in Aberta or Enviando they are ignored.
    void aoFecharDownload(bool falhou, bool cancelou) override
    {
        if (fFase == TFase::Lendo)
            fEditor.leituraParaComparacaoConcluida(falhou, cancelou);
        else if (fFase == TFase::Relendo)
            fEditor.releituraConcluida(falhou, cancelou);
    }
    void aoFecharUpload(bool falhou, bool cancelou) override
    {
        if (fFase == TFase::Enviando)
            fEditor.envioSelecionadoConcluido(falhou, cancelou);
    }

    // The editor leaves the registry and this session takes its place, so the progress window's
    // close reaches the session and not the editor's whole-read handling.
    void assumeTransferencias()
    {
        IEditorAoFecharTransferencia::remove(&fEditor);
        IEditorAoFecharTransferencia::registra(this);
    }
    void devolveTransferencias()
    {
        // Does nothing unless the session is still registered, so calling it twice cannot register
        // the editor twice.
        if (!IEditorAoFecharTransferencia::registrado(this))
            return;
        IEditorAoFecharTransferencia::remove(this);
        IEditorAoFecharTransferencia::registra(&fEditor);
    }
    QList<TDiferenca> escolhidas(const QList<int>& indices) const
    {
        QList<TDiferenca> l;
        // Out-of-range indices are skipped; the rest keep the order given.
        for (int i : indices)
            if (i >= 0 && i < fDiferencas.size())
                l << fDiferencas.at(i);
        return l;
    }
    // The model's current image for the cabinet; while a read runs, this is where the central's
    // data lands.
    QByteArray imagemEditor() const { return fModelo.imagem(fBastidor); }

    TEditorBase& fEditor;
    const TDescritorModelo& fModelo;
    const int fBastidor;
    TFase fFase = TFase::Lendo;
    QByteArray fCopia;   // the editor's image while the central's is read (or read back)
    QByteArray fCentral; // what the central holds, as far as this console knows
    QList<TCampoComparavel> fCampos;
    QList<TDiferenca> fDiferencas;
    QList<TDiferenca> fEnviadas;
    QPointer<TJanelaComparacao> fJanela;
};

TEditorBase::TEditorBase(const TDefinicaoEditor& definicao, QWidget* parent, IRelogio* relogio)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
    , fRelogio(relogio ? relogio : &IRelogio::real())
    , fDefinicao(definicao)
{
    setObjectName(QLatin1String(definicao.objectName));
    setWindowTitle(QString::fromUtf8(definicao.titulo));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setProperty("editorModelo", true);
    // Fixed size: every child below is placed by absolute geometry against largura and altura.
    setFixedSize(largura, altura);
    TEstiloEditor::instala();
    TEstiloEditor::aplicaPaleta(this);

    criaMenu();
    criaBotoes();
    criaPaginas();
    fStatusBar = new TBarraDeStatus({90, 30, 150, 150}, this);
    fStatusBar->setObjectName(QStringLiteral("StatusBar1"));
    fStatusBar->setGeometry(0, altura - alturaStatus, largura, alturaStatus);
    // Registered for transfer ends from the start; the destructor removes it.
    IEditorAoFecharTransferencia::registra(this);
}

TEditorBase::~TEditorBase()
{
    fComparacao.reset(); // before leaving the transfer windows: it hands them back to this editor
    IEditorAoFecharTransferencia::remove(this);
    // Any hint balloon still showing is deleted with the editor.
    delete TBalaoAviso::atual();
}

// ---- construction --------------------------------------------------------------

void TEditorBase::criaMenu()
{
    fMenu = new QMenuBar(this);
    fMenu->setObjectName(QStringLiteral("MegaMenu"));
    fMenu->setNativeMenuBar(false);
    fMenu->setStyleSheet(TEstiloEditor::folhaMenu());
    fMenu->setGeometry(0, 0, largura, alturaMenu);
    for (const TMenuEditor& m : fDefinicao.menus) {
        QMenu* menu = fMenu->addMenu(QString::fromUtf8(m.texto));
        menu->setObjectName(QLatin1String(m.nome));
        // The section caption as a label: styled menus drop the text of Qt's sections.
        auto* secao = new QWidgetAction(menu);
        auto* lbl = new QLabel(QString::fromUtf8(m.secao));
        lbl->setObjectName(QStringLiteral("lblSecaoMenu"));
        secao->setDefaultWidget(lbl);
        secao->setText(lbl->text());
        // Disabled so the caption row cannot be triggered like an item.
        secao->setEnabled(false);
        menu->addAction(secao);
        for (const TItemMenuEditor& i : m.itens) {
            // Tag -1 is a separator; any other negative tag is a disabled item with no handler,
            // tag property or entry in fAcoesMenu.
            if (i.tag == -1) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::fromUtf8(i.texto));
            a->setObjectName(QLatin1String(i.nome));
            if (i.tag < 0) {
                a->setEnabled(false);
                continue;
            }
            a->setProperty("tag", i.tag);
            if (i.tag == tagCompararComCentral)
                a->setEnabled(false); // until connected
            fAcoesMenu.insert(i.tag, a);
            // Copied so the lambda captures the value and not the loop variable.
            const int tag = i.tag;
            connect(a, &QAction::triggered, this, [this, tag] { MegaMenuMenuSubItemClick(tag); });
        }
        // nomeMenuSecundario may be null; the menu whose name matches is the one
        // habilitaMenuSecundario() enables or disables.
        if (fDefinicao.nomeMenuSecundario && QLatin1String(m.nome) == QLatin1String(fDefinicao.nomeMenuSecundario))
            fMenuSecundario = menu;
    }
}

void TEditorBase::criaBotoes()
{
    auto* pnl = new QFrame(this);
    pnl->setObjectName(QStringLiteral("pnlFerramentas"));
    pnl->setStyleSheet(TEstiloEditor::folhaFerramentas());
    pnl->setGeometry(0, alturaMenu, largura, alturaFerramentas);
    struct Botao { TAcaoEditor acao; const char* nome; const char* texto; TIcone icone; };
    const Botao botoes[] = {
        {TAcaoEditor::ReceberPagina, "btnReceberPagina", "Receber Página", TIcone::ReceberPagina},
        {TAcaoEditor::EnviarPagina, "btnEnviarPagina", "Enviar Página", TIcone::EnviarPagina},
        {TAcaoEditor::ReceberTudo, "btnReceberTudo", "Receber Tudo", TIcone::ReceberTudo},
        {TAcaoEditor::EnviarTudo, "btnEnviarTudo", "Enviar Tudo", TIcone::EnviarTudo},
        {TAcaoEditor::CTI, "btnCTI", "Monitor de status", TIcone::Monitor},
    };
    // Five buttons 116 px apart, starting at x = 8: 8, 124, 240, 356 and 472.
    int x = 8;
    for (const Botao& b : botoes) {
        auto* t = new QToolButton(pnl);
        t->setObjectName(QLatin1String(b.nome));
        t->setText(QString::fromUtf8(b.texto));
        t->setIcon(TIconesEditor::icone(b.icone));
        t->setIconSize(QSize(32, 32));
        t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t->setGeometry(x, 3, 112, 64);
        // Disabled until atualizaBarraDeStatus() reports a connection.
        t->setEnabled(false);
        const TAcaoEditor acao = b.acao;
        connect(t, &QToolButton::clicked, this, [this, acao] { executaAcao(acao); });
        // fBotoes is indexed by TAcaoEditor, so botao(acao) finds the button of each action.
        fBotoes[int(b.acao)] = t;
        x += 116;
    }
    auto* con = new QToolButton(pnl);
    con->setObjectName(QStringLiteral("spdBtnConectarDesconectar"));
    con->setIcon(TIconesEditor::icone(TIcone::Conexao));
    con->setIconSize(QSize(32, 32));
    con->setGeometry(largura - 112, 11, 48, 48);
    con->setToolTip(QStringLiteral("Conectar"));
    connect(con, &QToolButton::clicked, this, [this] {
        // Disconnecting, or connecting again (the editor closes), drops what was typed.
        if (!podeDescartarEdicoes())
            return;
        if (conectado())
            TPortas::shell().desconectar();
        else
            executaAcao(TAcaoEditor::Conectar);
    });
    // The connect button is stored under Conectar, where atualizaBarraDeStatus() updates its
    // tooltip.
    fBotoes[int(TAcaoEditor::Conectar)] = con;

    if (fDefinicao.sair) {
        fBotaoSair = new QToolButton(pnl);
        fBotaoSair->setObjectName(QStringLiteral("btnSair"));
        fBotaoSair->setText(QStringLiteral("Sair"));
        fBotaoSair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
        fBotaoSair->setIconSize(QSize(32, 32));
        fBotaoSair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        fBotaoSair->setGeometry(largura - 60, 3, 56, 64);
        connect(fBotaoSair, &QToolButton::clicked, this, &QWidget::close);
    }

    if (fDefinicao.terminal) {
        fImagemTerminal = new QLabel(pnl);
        fImagemTerminal->setObjectName(QStringLiteral("Image2"));
        fImagemTerminal->setPixmap(TIconesEditor::icone(TIcone::Terminal).pixmap(32, 32));
        fImagemTerminal->setGeometry(largura - 52, 19, 32, 32);
        fImagemTerminal->setToolTip(QStringLiteral("Terminal"));
        fImagemTerminal->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal; eventFilter() turns a mouse release on it into
        // aoClicarTerminal().
        fImagemTerminal->installEventFilter(this);
    }
}

void TEditorBase::criaPaginas()
{
    fPageControlPortas = new QStackedWidget(this);
    fPageControlPortas->setObjectName(QStringLiteral("PageControlPortas"));
    fPageControlPortas->setGeometry(0, topoPaginas, largura, alturaPaginas);
    // Each tab gets a page with its own QStackedWidget of sub-pages. fControles grows in tab
    // order, so its index is the tab index that controlePaginas() looks up.
    for (const TAbaEditor& a : fDefinicao.abas) {
        auto* aba = new QWidget;
        aba->setObjectName(QLatin1String(a.nome));
        aba->setWindowTitle(QString::fromUtf8(a.legenda));
        auto* c = new QStackedWidget(aba);
        c->setObjectName(QLatin1String(a.controle));
        c->setGeometry(0, 0, largura, alturaPaginas);
        fControles << c;
        fPageControlPortas->addWidget(aba);
    }
}

void TEditorBase::adicionaPagina(int principal, QWidget* pagina)
{
    // An unknown principal adds nothing.
    if (QStackedWidget* c = controlePaginas(principal))
        c->addWidget(pagina);
}

QWidget* TEditorBase::criaPaginaLogo(int principal)
{
    auto* pg = new QWidget;
    pg->setObjectName(QStringLiteral("tbsLogo"));
    auto* img = new TImagemLogo(QString::fromUtf8(fDefinicao.modeloLogo), pg);
    img->setObjectName(QStringLiteral("imgLogo"));
    img->setGeometry(0, 0, largura, alturaPaginas);
    // The logo page becomes the next sub-page of that tab.
    adicionaPagina(principal, pg);
    return pg;
}

// ---- pages ----------------------------------------------------------------------

QStackedWidget* TEditorBase::controlePaginas(int principal) const
{
    // Out of range, including the -1 paginaPrincipal() gives during a comparison read, yields
    // null.
    return principal >= 0 && principal < fControles.size() ? fControles.at(principal) : nullptr;
}

QWidget* TEditorBase::paginaWidget(int principal, int sub) const
{
    QStackedWidget* c = controlePaginas(principal);
    return c ? c->widget(sub) : nullptr;
}

int TEditorBase::paginaPrincipal() const
{
    // While the central's image is read for a comparison no page is current, so
    // the model's read answers refresh no page from it.
    if (fComparacao
        && (fComparacao->fFase == TComparacaoEmCurso::TFase::Lendo
            || fComparacao->fFase == TComparacaoEmCurso::TFase::Relendo))
        return -1;
    return fPageControlPortas->currentIndex();
}

int TEditorBase::subPagina() const
{
    // A null control, as when no page is current, gives -1.
    QStackedWidget* c = controlePaginas(paginaPrincipal());
    return c ? c->currentIndex() : -1;
}

void TEditorBase::mostraPagina(int principal, int sub)
{
    // With an unknown principal, neither the tab nor the sub-page changes.
    if (QStackedWidget* c = controlePaginas(principal)) {
        fPageControlPortas->setCurrentIndex(principal);
        c->setCurrentIndex(sub);
    }
}

void TEditorBase::MegaMenuMenuSubItemClick(int tag)
{
    // Handled before the version check, which compararComCentral() makes itself after its own
    // conditions.
    if (tag == tagCompararComCentral) {
        compararComCentral();
        return;
    }
    // Every other tag stops here when versaoCompativel() refuses.
    if (!versaoCompativel(true))
        return;
    // A value still being typed is committed first, so saving or leaving the page includes it.
    confirmaCampoEmEdicao();
    if (tag == fDefinicao.tagSalvar) {
        if (antesDeSalvar())
            salvarProgramacao();
        return;
    }
    if (tag == fDefinicao.tagAbrir) {
        // abrirProgramacao() returns false only for an incompatible file; cancel and read errors
        // return true.
        if (!abrirProgramacao())
            TNotificador::mensagem(QString::fromUtf8(TArquivoProgramacao::mensagemIncompativel));
        return;
    }
    if (tag == tagExportarTexto) {
        exportarTexto();
        return;
    }
    if (tag == tagImportarTexto) {
        importarTexto();
        return;
    }
    // Tags that map to no page do nothing.
    const auto nova = paginaDaTag(tag);
    if (!nova)
        return;
    const auto [principal, sub] = *nova;
    // -1 means no page has been entered since the window was first shown, so there is nothing to
    // leave or store.
    if (fIndexAtualizacaoSecundario != -1) {
        // The field being typed in is left, as a click elsewhere would leave it.
        if (!podeDeixarPagina(fIndexAtualizacaoPrimario, fIndexAtualizacaoSecundario, principal, sub))
            return;
        // The page being left writes its fields into the image before the next one is shown.
        atualizaMatriz(fIndexAtualizacaoPrimario, fIndexAtualizacaoSecundario);
    }
    delete TBalaoAviso::atual(); // a hint about the page left must not float over the next
    mostraPagina(principal, sub);
    // The new page is filled from the image before the indices change and aoEntrarNaPagina() runs.
    atualizaCampos(principal, sub);
    fIndexAtualizacaoPrimario = principal;
    fIndexAtualizacaoSecundario = sub;
    aoEntrarNaPagina(principal, sub);
}

// ---- files ------------------------------------------------------------------------

void TEditorBase::salvarProgramacao()
{
    // The image is taken before the dialog opens.
    const QByteArray imagem = imagemParaSalvar();
    const QString sugerido = TArquivoProgramacao::nomeSeguro(nomeSugerido());
    QString escolhido;
    // When set, fDialogoSalvar replaces the file dialog and receives the suggested name.
    if (fDialogoSalvar)
        escolhido = fDialogoSalvar(sugerido);
    else
        escolhido = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar programação"),
                                                 QDir(fPasta).filePath(sugerido),
                                                 QStringLiteral("Programação (*.txt);;Todos os arquivos (*)"));
    if (escolhido.isEmpty())
        return;
    QString erro;
    // nomeFinal() is applied to the chosen path before writing.
    if (!TArquivoProgramacao::salva(TArquivoProgramacao::nomeFinal(escolhido), imagem, &erro)) {
        TNotificador::mensagem(QStringLiteral("Não foi possível salvar a programação!\r") + erro, TIconeAviso::Erro);
        return;
    }
    // Pending edits are dropped only after a successful write; a failed one keeps them.
    fPendentes.descarta();
}

bool TEditorBase::abrirProgramacao()
{
    QString caminho;
    if (fDialogoAbrir)
        caminho = fDialogoAbrir();
    else
        caminho = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir programação"), fPasta,
                                               QStringLiteral("Programação (*.txt);;Todos os arquivos (*)"));
    // A cancelled dialog counts as success so the caller shows no incompatibility message.
    if (caminho.isEmpty())
        return true;
    QString erro;
    QByteArray imagem;
    switch (TArquivoProgramacao::abre(formatoArquivo(), caminho, versaoExigidaDoArquivo(), &imagem, &erro)) {
    case TArquivoProgramacao::TResultado::Ok:
        // Pending edits are dropped before the opened image replaces the pages' data.
        fPendentes.descarta();
        aplicaImagemAberta(imagem);
        // Marks the image as opened from a file, which TOrigemImagem::permiteEnvio() consults
        // before any send.
        TOrigemImagem::arquivoAberto();
        // Problems recorded from the central no longer apply to an opened file.
        fProblemasDaCentral.clear();
        atualizaTodosCamposProgramacao();
        return true;
    case TArquivoProgramacao::TResultado::ErroLeitura:
        TNotificador::mensagem(QStringLiteral("Não foi possível abrir a programação!\r") + erro, TIconeAviso::Erro);
        return true;
    case TArquivoProgramacao::TResultado::Incompativel:
        // Only this case reaches the false return.
        break;
    }
    return false;
}

// ---- readable text ----------------------------------------------------------------------

void TEditorBase::exportarTexto()
{
    const TDescritorModelo* d = descritorDoEditor();
    // Stops when antesDeSalvar() refuses.
    if (!d || !antesDeSalvar())
        return;
    const QByteArray imagem = imagemParaSalvar();
    QString sugerido = TArquivoProgramacao::nomeSeguro(nomeSugerido());
    // Example: "central.txt" becomes "central_texto.txt", and "central" becomes
    // "central_texto.txt" as well.
    if (sugerido.endsWith(QLatin1String(".txt")))
        sugerido.chop(4);
    sugerido += QStringLiteral("_texto.txt");
    const QString escolhido =
        fDialogoSalvar ? fDialogoSalvar(sugerido)
                       : QFileDialog::getSaveFileName(this, QStringLiteral("Exportar texto"), QDir(fPasta).filePath(sugerido),
                                                      QStringLiteral("Texto (*.txt);;Todos os arquivos (*)"));
    if (escolhido.isEmpty())
        return;
    // The text is written as UTF-8 under the chosen path as is, without nomeFinal().
    const QByteArray texto = TTextoProgramacao::exporta(*d, bastidorComparado(), imagem).toUtf8();
    QString erro;
    if (!TArquivoProgramacao::salva(escolhido, texto, &erro))
        TNotificador::mensagem(QStringLiteral("Não foi possível exportar o texto!\r") + erro, TIconeAviso::Erro);
}

bool TEditorBase::importarTexto()
{
    const TDescritorModelo* d = descritorDoEditor();
    if (!d)
        return false;
    const QString caminho =
        fDialogoAbrir ? fDialogoAbrir()
                      : QFileDialog::getOpenFileName(this, QStringLiteral("Importar texto"), fPasta,
                                                     QStringLiteral("Texto (*.txt);;Todos os arquivos (*)"));
    // A cancelled dialog is not a failure.
    if (caminho.isEmpty())
        return true;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        TNotificador::mensagem(QStringLiteral("Não foi possível importar o texto!\r") + f.errorString(), TIconeAviso::Erro);
        return false;
    }
    // Over what the pages hold now, typed values included.
    confirmaPaginaAtual();
    const QByteArray base = imagemParaSalvar();
    const TTextoProgramacao::TImportacao r =
        TTextoProgramacao::importa(f.readAll(), &base, d, d->comBastidores ? bastidorComparado() : -1);
    // On refusal neither the image nor the pending edits have been touched.
    if (!r.ok()) {
        TNotificador::mensagem(QStringLiteral("Texto recusado; nada foi alterado.\r") + r.erro, TIconeAviso::Erro);
        return false;
    }
    // Only what the text changes counts as edited: a value equal to the
    // page's is nothing to send.
    int alterados = 0;
    for (const TEdicaoImagem::TEdicao& e : r.edicoes)
        if (e.campo.de(base) != e.bytes) {
            fPendentes.edita(e.campo, e.bytes);
            ++alterados;
        }
    // The whole imported image is applied, unchanged fields included, and every page is refreshed
    // from it.
    aplicaImagemAberta(r.imagem);
    atualizaTodosCamposProgramacao();
    TNotificador::mensagem(QStringLiteral("%1 parâmetro(s) alterado(s) pelo texto. Nada foi enviado à central.")
                               .arg(alterados),
                           TIconeAviso::Informacao);
    return true;
}

bool TEditorBase::abrirProgramacao(const QString& caminho)
{
    // Swaps in a dialog that always returns the given path, runs the normal open, then restores
    // the previous dialog.
    auto dialogo = std::exchange(fDialogoAbrir, [caminho] { return caminho; });
    const bool ok = abrirProgramacao();
    fDialogoAbrir = std::move(dialogo);
    return ok;
}

// ---- edits ----------------------------------------------------------------------------

const QString TEditorBase::msgEdicoesPendentes =
    QStringLiteral("Há alterações que não foram enviadas para a central nem salvas em arquivo.\r"
                   "O que deseja fazer com elas?");

void TEditorBase::confirmaCampoEmEdicao()
{
    // The window's focus child, also while another window is active.
    QWidget* f = focusWidget();
    // A focus widget outside this editor is left alone.
    if (!f || !isAncestorOf(f))
        return;
    if (auto* e = qobject_cast<QLineEdit*>(f)) {
        // Emitting editingFinished runs the field's own commit handling as if focus had left it.
        emit e->editingFinished();
    } else if (auto* s = qobject_cast<QAbstractSpinBox*>(f)) {
        // interpretText() first turns the typed text into the spin box's value.
        s->interpretText();
        emit s->editingFinished();
    }
}

bool TEditorBase::podeDescartarEdicoes()
{
    // The field and page are committed first, so typed values count as pending.
    confirmaCampoEmEdicao();
    confirmaPaginaAtual();
    if (fPendentes.vazia())
        return true;
    enum { Enviar, Salvar, Descartar, Cancelar };
    // Cancelar is passed as the default choice.
    const int r = TNotificador::escolha(msgEdicoesPendentes,
                                        {QStringLiteral("Enviar"), QStringLiteral("Salvar"),
                                         QStringLiteral("Descartar"), QStringLiteral("Cancelar")},
                                        Cancelar);
    switch (r) {
    case Enviar:
        // Sent first; the action is asked for again once the central has them.
        if (conectado() && botao(TAcaoEditor::EnviarTudo)->isEnabled())
            executaAcao(TAcaoEditor::EnviarTudo);
        else
            TNotificador::mensagem(QStringLiteral("Não há conexão com a central: nada foi enviado."));
        // Always false: the pending action waits until the central has the edits.
        return false;
    case Salvar:
        if (antesDeSalvar())
            salvarProgramacao();
        // True only if saving emptied the list; a cancelled dialog or a failed write keeps the
        // edits and refuses.
        return fPendentes.vazia();
    case Descartar:
        fPendentes.descarta();
        return true;
    default:
        return false;
    }
}

bool TEditorBase::todosPodemDescartarEdicoes()
{
    // Stops at the first editor that refuses; editors asked before it may already have sent, saved
    // or discarded.
    for (IJanelasModelo* j : TRegistroJanelasModelo::todos())
        if (auto* e = qobject_cast<TEditorBase*>(j->editor()); e && !e->podeDescartarEdicoes())
            return false;
    return true;
}

void TEditorBase::transferenciaConcluida(bool download, bool ok)
{
    // Nothing is dropped after a failed transfer.
    if (ok) {
        if (fTransferenciaTotal && !download)
            guardaProblemasDaCentral();
        if (fTransferenciaTotal)
            fPendentes.descarta();
        else
            fPendentes.esquece(chavesDaPagina(fPaginaEmTransferencia.first, fPaginaEmTransferencia.second));
    }
    // A transfer the shell starts (the first read, a reconnection's) is whole.
    fTransferenciaTotal = true;
    // Reset after every transfer, whether it succeeded or not.
    fPaginaEmTransferencia = {-1, -1};
}

// ---- buttons and status --------------------------------------------------------------

bool TEditorBase::conectado() const { return TPortas::shell().conectado(); }

void TEditorBase::balao(QWidget* alvo, const QString& texto, int ms)
{
    // The balloon is titled with the window's title and timed by the editor's clock.
    TBalaoAviso::mostra(alvo, windowTitle(), texto, ms, fRelogio);
}

void TEditorBase::habilitaMenuSecundario(bool habilitado)
{
    if (fMenuSecundario)
        fMenuSecundario->menuAction()->setEnabled(habilitado);
}

void TEditorBase::executaAcao(TAcaoEditor acao)
{
    confirmaCampoEmEdicao();
    // Page actions record the current page for transferenciaConcluida(); Conectar and CTI leave
    // the earlier record.
    if (acao == TAcaoEditor::EnviarPagina || acao == TAcaoEditor::ReceberPagina) {
        fTransferenciaTotal = false;
        fPaginaEmTransferencia = {paginaPrincipal(), subPagina()};
    } else if (acao == TAcaoEditor::EnviarTudo || acao == TAcaoEditor::ReceberTudo) {
        fTransferenciaTotal = true;
        fPaginaEmTransferencia = {-1, -1};
    }
    // For the record of writes; any next list takes it, so a refused send leaves none behind.
    if (acao == TAcaoEditor::EnviarPagina)
        TRotuloGravacao::define(QStringLiteral("Enviar Página"));
    else if (acao == TAcaoEditor::EnviarTudo)
        TRotuloGravacao::define(QStringLiteral("Enviar Tudo"));
    // A handler set for the action replaces everything below, including the version and
    // image-origin checks.
    if (fAcoes[int(acao)]) {
        fAcoes[int(acao)]();
        return;
    }
    // Without a controller nothing happens; Conectar only works through a handler.
    if (!fControle || acao == TAcaoEditor::Conectar)
        return;
    if (!versaoCompativel(true))
        return;
    // Only an image read from this connection or opened from a file may overwrite the central's.
    if ((acao == TAcaoEditor::EnviarPagina || acao == TAcaoEditor::EnviarTudo) && !TOrigemImagem::permiteEnvio())
        return;
    // Marks the whole read as started for TOrigemImagem.
    if (acao == TAcaoEditor::ReceberTudo)
        TOrigemImagem::leituraTotalIniciada();
    // Indexed by TAcaoEditor: relies on its first five values being ReceberPagina, EnviarPagina,
    // ReceberTudo, EnviarTudo and CTI, in that order.
    static constexpr TCommand comandos[] = {tcLerPagina, tcGravarPagina, tcLerTudo, tcGravarTudo, tcAbrirCti};
    fControle->execute(comandos[int(acao)]);
}

void TEditorBase::atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw, const QString& versaoHw)
{
    fStatus[QStringLiteral("VERSAO_FW")] = versaoFw;
    fStatus[QStringLiteral("VERSAO_HW")] = versaoHw;
    fStatus[QStringLiteral("STATUS_CONEXAO")] = conectado;
    // Connected only when the string is exactly "T".
    const bool c = conectado == QLatin1String("T");
    fStatusBar->setStatus(c, versaoFw, versaoHw);
    fBotoes[int(TAcaoEditor::Conectar)]->setToolTip(c ? QStringLiteral("Desconectar") : QStringLiteral("Conectar"));
    // The five transfer and monitor buttons follow the connection; the connect button stays
    // enabled.
    for (auto a : {TAcaoEditor::ReceberPagina, TAcaoEditor::EnviarPagina, TAcaoEditor::ReceberTudo,
                   TAcaoEditor::EnviarTudo, TAcaoEditor::CTI})
        fBotoes[int(a)]->setEnabled(c);
    if (QAction* comparar = fAcoesMenu.value(tagCompararComCentral))
        comparar->setEnabled(c);
    // An open comparison window gets the new state, which gates its "Enviar".
    if (fComparacao && fComparacao->fJanela)
        fComparacao->fJanela->setConectado(c);
    aoMudarConexao(c);
}

// ---- lifecycle ----------------------------------------------------------------------------

void TEditorBase::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first show runs FormShow(), with no page marked as entered.
    if (!fMostrada) {
        fMostrada = true;
        fIndexAtualizacaoSecundario = -1;
        FormShow();
    }
}

void TEditorBase::closeEvent(QCloseEvent* e)
{
    // Once closing has begun, a second close skips the question about pending edits.
    if (!fFechando && !podeDescartarEdicoes()) {
        e->ignore();
        return;
    }
    // Runs once: disconnects the shell, then the outside callback, then the subclass hook.
    if (!fFechando) {
        fFechando = true;
        TPortas::shell().desconectar();
        if (fAoFechar)
            fAoFechar();
        aoFechar();
    }
    e->accept();
}

bool TEditorBase::eventFilter(QObject* o, QEvent* e)
{
    // A release on the terminal image is consumed and not passed on.
    if (o == fImagemTerminal && e->type() == QEvent::MouseButtonRelease) {
        aoClicarTerminal();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

// ---- comparing with the central -----------------------------------------------------------

const TDescritorModelo* TEditorBase::descritorDoEditor() const
{
    // Null when no registered model window has this editor.
    for (IJanelasModelo* j : TRegistroJanelasModelo::todos())
        if (j->editor() == this)
            return TRegistroModelos::porModelo(j->modelo());
    return nullptr;
}

TJanelaComparacao* TEditorBase::janelaComparacao() const { return fComparacao ? fComparacao->fJanela : nullptr; }

QString TEditorBase::confereEnvioSelecionado()
{
    const TDescritorModelo* d = descritorDoEditor();
    // An empty string means no problem, also when there is no descriptor.
    return d ? primeiroProblema(*d, bastidorComparado(), problemasNovos(problemasDaImagem())) : QString();
}

void TEditorBase::mostraPaginaEBalao(int principal, int sub, QWidget* alvo, const QString& texto, int ms)
{
    // Moves to the page directly, without the leave checks, field refresh or aoEntrarNaPagina() of
    // a menu change.
    mostraPagina(principal, sub);
    fIndexAtualizacaoPrimario = principal;
    fIndexAtualizacaoSecundario = sub;
    if (alvo)
        alvo->setFocus();
    balao(alvo, texto, ms);
}

void TEditorBase::mostraProblema(int principal, int sub, const TProblemaCampo& problema, int ms)
{
    auto* p = qobject_cast<TPaginaEditor*>(paginaWidget(principal, sub));
    // A page other than the current one is filled from the image first, so the control pointed at
    // shows the image's value.
    if (p && (principal != paginaPrincipal() || sub != subPagina()))
        p->atualizaCampos();
    mostraPaginaEBalao(principal, sub, p ? p->controleDe(problema.chave) : nullptr, problema.mensagem, ms);
}

QList<TProblemaCampo> TEditorBase::problemasNovos(QList<TProblemaCampo> problemas) const
{
    // A problem is dropped only when one recorded from the central has the same key and message;
    // the same key with another message is still reported.
    problemas.removeIf([this](const TProblemaCampo& p) {
        return std::any_of(fProblemasDaCentral.cbegin(), fProblemasDaCentral.cend(), [&](const TProblemaCampo& c) {
            return c.chave == p.chave && c.mensagem == p.mensagem;
        });
    });
    return problemas;
}

QList<TProblemaCampo> TEditorBase::problemasDaImagem()
{
    const TDescritorModelo* d = descritorDoEditor();
    // Empty when the model has no confereGravacao.
    return d && d->confereGravacao ? d->confereGravacao() : QList<TProblemaCampo>();
}

void TEditorBase::guardaProblemasDaCentral() { fProblemasDaCentral = problemasDaImagem(); }

void TEditorBase::compararComCentral()
{
    // While a session exists, another request only raises its window, or does nothing if it has
    // none.
    if (fComparacao) {
        if (fComparacao->fJanela)
            fComparacao->fJanela->raise();
        return;
    }
    // Needs a connection, a controller and its commands.
    if (!conectado() || !fControle || !fControle->Comandos())
        return;
    // A transfer still running (the editor's own first read) ends first.
    const IPortaProgresso& progresso = TPortas::progresso();
    if (progresso.aberta(TJanelaProgresso::Download) || progresso.aberta(TJanelaProgresso::Upload))
        return;
    if (!versaoCompativel(true))
        return;
    const TDescritorModelo* d = descritorDoEditor();
    // The session needs the model's comparable fields and both image accessors.
    if (!d || !d->camposComparaveis || !d->imagem || !d->defineImagem) {
        TNotificador::mensagem(QStringLiteral("A comparação com a central não está disponível para este modelo."));
        return;
    }
    // What the page shown holds is part of the editor's image.
    confirmaCampoEmEdicao();
    // Its return value is not checked here.
    antesDeSalvar();
    fComparacao = std::make_unique<TComparacaoEmCurso>(*this, *d, bastidorComparado());
    // The editor's image is copied before the read overwrites it in the model.
    fComparacao->fCopia = fComparacao->imagemEditor();
    // Takes the transfer callbacks before the read starts, so its end reaches the session.
    fComparacao->assumeTransferencias();
    fControle->execute(tcLerTudo);
    if (!TPortas::progresso().aberta(TJanelaProgresso::Download)) {
        // Nothing was asked of the central: nothing to wait for.
        encerraComparacao();
    }
}

void TEditorBase::leituraParaComparacaoConcluida(bool falhou, bool cancelou)
{
    TComparacaoEmCurso& s = *fComparacao;
    // The finished read sits in the model's image: it becomes the central's copy, and the editor's
    // own image is put back.
    s.fCentral = s.imagemEditor();
    s.fModelo.defineImagem(s.fBastidor, s.fCopia);
    // Set to Aberta before anything else, so the destructor restores nothing again and
    // encerraComparacao() is allowed.
    s.fFase = TComparacaoEmCurso::TFase::Aberta;
    s.devolveTransferencias();
    if (falhou || cancelou || !conectado()) {
        // The link has told what failed; a cancel needs no word.
        encerraComparacao();
        return;
    }
    s.fCampos = s.fModelo.camposComparaveis(s.fBastidor);
    // The window is a child of the editor; the session's destructor deletes it.
    s.fJanela = new TJanelaComparacao(this);
    connect(s.fJanela, &TJanelaComparacao::enviarSolicitado, this, &TEditorBase::enviaSelecionados);
    connect(s.fJanela, &TJanelaComparacao::receberSolicitado, this, &TEditorBase::recebeSelecionados);
    connect(s.fJanela, &TJanelaComparacao::fechada, this, [this] {
        // Not from inside the window's own close.
        QMetaObject::invokeMethod(this, [this] { encerraComparacao(); }, Qt::QueuedConnection);
    });
    s.fJanela->setConectado(conectado());
    mostraDiferencas();
    s.fJanela->show();
    s.fJanela->raise();
}

void TEditorBase::mostraDiferencas()
{
    TComparacaoEmCurso& s = *fComparacao;
    // The central's copy fills the left column and the editor's current image the right; the
    // rebuilt list ticks every row again.
    s.fDiferencas = TComparacao::compara(s.fCampos, s.fCentral, s.imagemEditor());
    if (s.fJanela)
        s.fJanela->defineDiferencas(s.fDiferencas);
}

void TEditorBase::enviaSelecionados(const QList<int>& indices)
{
    // Clicks during a transfer, or after the session ended, are ignored.
    if (!fComparacao || fComparacao->fFase != TComparacaoEmCurso::TFase::Aberta)
        return;
    TComparacaoEmCurso& s = *fComparacao;
    if (!conectado() || !fControle || !fControle->Comandos()) {
        TNotificador::mensagem(QStringLiteral("Não há conexão com a central: nada foi enviado."));
        return;
    }
    // Only an image read from this connection or opened from a file may overwrite the central's.
    if (!TOrigemImagem::permiteEnvio())
        return;
    const QList<TDiferenca> escolhidas = s.escolhidas(indices);
    if (escolhidas.isEmpty())
        return;
    // The checks of a whole write, on what the central would hold afterwards:
    // two numbers that only the unchosen fields keep apart would clash there.
    const QByteArray editor = s.imagemEditor();
    // The model briefly holds the central's image with the chosen fields applied; the editor's
    // image is restored before any return.
    s.fModelo.defineImagem(s.fBastidor, TComparacao::aplica(s.fCentral, editor, escolhidas));
    const QString problema = confereEnvioSelecionado();
    s.fModelo.defineImagem(s.fBastidor, editor);
    if (!problema.isEmpty()) {
        TNotificador::mensagem(QStringLiteral("Os parâmetros selecionados não foram enviados:\r") + problema);
        return;
    }
    // Kept for the read-back that follows a successful send.
    s.fEnviadas = escolhidas;
    s.fFase = TComparacaoEmCurso::TFase::Enviando;
    s.assumeTransferencias();
    TRotuloGravacao::define(QStringLiteral("Enviar selecionados"));
    // Only the chosen fields' items are sent, with command 'f'.
    fControle->Comandos()->enviaItens('f', TComparacao::itensDeEnvio(escolhidas, s.fCampos));
    // No upload window means nothing was started, so the session returns to Aberta.
    if (!TPortas::progresso().aberta(TJanelaProgresso::Upload)) {
        s.devolveTransferencias();
        s.fFase = TComparacaoEmCurso::TFase::Aberta;
    }
}

void TEditorBase::envioSelecionadoConcluido(bool falhou, bool cancelou)
{
    TComparacaoEmCurso& s = *fComparacao;
    // Callbacks go back to the editor whatever the result.
    s.devolveTransferencias();
    s.fFase = TComparacaoEmCurso::TFase::Aberta;
    if (!falhou && !cancelou) {
        // What was sent is read back (once the upload window is gone), beside
        // the editor's image as the first read was: only the central's answers
        // take rows off the list.
        s.fFase = TComparacaoEmCurso::TFase::Relendo;
        // Queued so the read-back starts after the upload window has closed.
        QMetaObject::invokeMethod(this, [this] { iniciaReleitura(); }, Qt::QueuedConnection);
        return;
    }
    // Otherwise what the central took is unknown and the rows stay (sending them
    // again writes the same).
    s.fEnviadas.clear();
    concluiEnvio();
}

void TEditorBase::iniciaReleitura()
{
    // Does nothing if the session ended or changed phase while queued.
    if (!fComparacao || fComparacao->fFase != TComparacaoEmCurso::TFase::Relendo)
        return;
    TComparacaoEmCurso& s = *fComparacao;
    if (conectado() && fControle && fControle->Comandos()) {
        QList<QByteArray> itens;
        // Reads back only the items of the fields just sent.
        for (const TDiferenca& d : s.fEnviadas)
            itens += d.itensLeitura;
        // Copied again because the read-back also lands in the model's image.
        s.fCopia = s.imagemEditor();
        s.assumeTransferencias();
        fControle->Comandos()->enviaItens('d', itens);
        // A started read finishes in releituraConcluida(); otherwise the session gives up and
        // returns to Aberta.
        if (TPortas::progresso().aberta(TJanelaProgresso::Download))
            return;
        s.devolveTransferencias();
    }
    s.fFase = TComparacaoEmCurso::TFase::Aberta;
    s.fEnviadas.clear();
    concluiEnvio();
}

void TEditorBase::releituraConcluida(bool falhou, bool cancelou)
{
    TComparacaoEmCurso& s = *fComparacao;
    // The read-back values are taken from the model, and the editor's image is restored at once.
    const QByteArray lida = s.imagemEditor();
    s.fModelo.defineImagem(s.fBastidor, s.fCopia);
    s.fFase = TComparacaoEmCurso::TFase::Aberta;
    s.devolveTransferencias();
    // fEnviadas is emptied here whatever the result.
    const QList<TDiferenca> enviadas = std::exchange(s.fEnviadas, {});
    if (!falhou && !cancelou) {
        // The central's copy takes the read values for the sent fields only.
        s.fCentral = TComparacao::aplica(s.fCentral, lida, enviadas);
        QStringList naoFicaram;
        for (const TDiferenca& d : enviadas)
            if (lida.mid(d.endereco, d.largura) != s.fCopia.mid(d.endereco, d.largura))
                naoFicaram << d.linha + QStringLiteral(" / ") + d.parametro;
        if (!naoFicaram.isEmpty())
            TNotificador::mensagem(QStringLiteral("A central não ficou com %1 dos parâmetros enviados:\r%2")
                                       .arg(naoFicaram.size())
                                       .arg(naoFicaram.join(QLatin1Char('\r'))),
                                   TIconeAviso::Erro);
    }
    concluiEnvio();
}

void TEditorBase::concluiEnvio()
{
    // A window closed mid-transfer ended nothing, since encerraComparacao() refuses then; the
    // session is ended here instead.
    if (!fComparacao->fJanela || !fComparacao->fJanela->isVisible()) {
        encerraComparacao();
        return;
    }
    mostraDiferencas();
}

void TEditorBase::recebeSelecionados(const QList<int>& indices)
{
    if (!fComparacao || fComparacao->fFase != TComparacaoEmCurso::TFase::Aberta)
        return;
    TComparacaoEmCurso& s = *fComparacao;
    const QList<TDiferenca> escolhidas = s.escolhidas(indices);
    if (escolhidas.isEmpty())
        return;
    // The chosen fields of the editor's image take the central's bytes.
    s.fModelo.defineImagem(s.fBastidor, TComparacao::aplica(s.imagemEditor(), s.fCentral, escolhidas));
    // The central's values replace what was typed for those fields.
    QStringList tomadas;
    for (const TEdicaoImagem::TEdicao& e : fPendentes.edicoes())
        for (const TDiferenca& d : escolhidas)
            if (e.campo.endereco < d.endereco + d.largura && d.endereco < e.campo.endereco + e.campo.largura)
                tomadas << e.campo.chave;
    fPendentes.esquece(tomadas);
    atualizaTodosCamposProgramacao();
    // Fields received now match the central and drop off the rebuilt list.
    mostraDiferencas();
}

void TEditorBase::encerraComparacao()
{
    // Refused while a send or read-back runs; concluiEnvio() ends the session once it finishes.
    if (!fComparacao || fComparacao->fFase == TComparacaoEmCurso::TFase::Enviando
        || fComparacao->fFase == TComparacaoEmCurso::TFase::Relendo)
        return;
    // The destructor hands the transfers back and deletes the window.
    fComparacao.reset();
}
