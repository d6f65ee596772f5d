/*
 * Builds the main window: a header whose buttons mirror four actions, a stack of eight pages
 * indexed by the Pagina enum, a traffic trace panel hidden at start, and a status bar. It follows
 * the connection component. Status changes update the bar, the client page and the cabinet boxes.
 * Page requests switch the stack. Cabinet strings build one box per present cabinet, cloned from a
 * template box. Every traffic line goes into the session record, and into the memo only while the
 * trace is shown; the memo catches up when shown again. Closing is refused while connected, and
 * also when a page or editor keeps its edits.
 */
#include "shell/ttfrmprincipal.h"
#include "shell/usuarios/tsegurancaprincipal.h"

#include "link/tnotificador.h"
#include "ui/clonagem/tclonecomponente.h"
#include "link/ttcomunicacao.h"
#include "register/taplicacao.h"
#include "shell/nucleo/ttcompnoview.h"
#include "ui/editor/teditorbase.h"
#include "ui/janelas/tbalaoaviso.h"
#include "ui/janelas/tbarradestatus.h"
#include "ui/modelos/tjanelasmodelo.h"
#include "shell/tlogo.h"
#include "shell/tpaginaclientes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The page has no parent until the stack adopts it. The window title carries the caption and the
// object name the page's identifier, with 8-pixel margins around the optional content.
QWidget* paginaSimples(const QString& nome, const QString& legenda, QWidget* conteudo = nullptr)
{
    auto* p = new QWidget;
    p->setObjectName(nome);
    p->setWindowTitle(legenda);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(8, 8, 8, 8);
    if (conteudo)
        l->addWidget(conteudo);
    return p;
}

// Cabinet numbers of a '0'/'1' string whose last character stands for cabinet 1.
QList<int> bastidoresDe(const QString& str)
{
    QList<int> lista;
    // The string is read from its end. For example, with "0101", index 0 reads the last '1'
    // (cabinet 1) and index 2 reads the second character (cabinet 3), giving [1, 3].
    for (int i = 0; i < str.size(); ++i)
        if (str.at(str.size() - 1 - i) == QLatin1Char('1'))
            lista << i + 1;
    return lista;
}

} // namespace

TTFrmPrincipal::TTFrmPrincipal(TTCompNoView& comp, TTComunicacao* comunicacao, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      fComp(comp), fComunicacao(comunicacao)
{
    setObjectName(QStringLiteral("TTFrmPrincipal"));
    setWindowTitle(QString::fromUtf8(titulo));
    // The window's size is fixed.
    setFixedSize(794, 568);

    // Actions of the header
    actSair = new QAction(QStringLiteral("Sair"), this);
    actSair->setObjectName(QStringLiteral("actSair"));
    actDesconectar = new QAction(QStringLiteral("Desconectar"), this);
    actDesconectar->setObjectName(QStringLiteral("actDesconectar"));
    // Disabled until atualizaBarraDeStatus receives "T". closeEvent and sair read an enabled
    // Desconectar as "still connected".
    actDesconectar->setEnabled(false);
    actClientes = new QAction(QStringLiteral("Clientes"), this);
    actClientes->setObjectName(QStringLiteral("actClientes"));
    actClientes->setVisible(false);
    actBancoDados = new QAction(QStringLiteral("Banco de dados"), this);
    actBancoDados->setObjectName(QStringLiteral("actBancoDados"));

    auto* cabecalho = new QFrame(this);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    cabecalho->setFixedHeight(52);
    cabecalho->setAutoFillBackground(true);
    QPalette pal = cabecalho->palette();
    pal.setColor(QPalette::Window, QColor(14, 44, 92));
    cabecalho->setPalette(pal);
    auto* lblTitulo = new TLogo(QSize(190, 44), cabecalho);
    // Each header button copies its action's text, enabled and visible state once, then follows
    // changed(). Code only toggles the action, and a click triggers it.
    auto botao = [cabecalho](QAction* a, const char* nome) {
        auto* b = new QPushButton(a->text(), cabecalho);
        b->setObjectName(QLatin1String(nome));
        b->setMinimumSize(100, 30);
        b->setEnabled(a->isEnabled());
        b->setVisible(a->isVisible());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] {
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
        return b;
    };
    btnClientes = botao(actClientes, "btnClientes");
    btnDesconectar = botao(actDesconectar, "btnDesconectar");
    btnBancoDados = botao(actBancoDados, "btnBancoDados");
    btnSair = botao(actSair, "btnSair");
    auto* lCab = new QHBoxLayout(cabecalho);
    lCab->setContentsMargins(8, 4, 8, 4);
    lCab->addWidget(lblTitulo);
    lCab->addStretch(1);
    lCab->addWidget(btnClientes);
    lCab->addWidget(btnDesconectar);
    lCab->addWidget(btnBancoDados);
    lCab->addWidget(btnSair);

    // Pages (no tabs: the code switches them)
    pcPrincipal = new QStackedWidget(this);
    pcPrincipal->setObjectName(QStringLiteral("pcPrincipal"));
    auto* logo = new TLogo(QSize(420, 120));
    // Pages are added in the order of the Pagina enum, so an index passed to exibePagina equals
    // the enum value. A page added or moved here must match the enum.
    pcPrincipal->addWidget(paginaSimples(QStringLiteral("tbsLogo"), QString(), logo));

    fPaginaClientes = new TPaginaClientes(comp);
    pcPrincipal->addWidget(paginaSimples(QStringLiteral("tbsClientes"), QStringLiteral("Clientes"), fPaginaClientes));

    auto* pnlConectando = new QLabel(QStringLiteral("Conectando..."));
    pnlConectando->setObjectName(QStringLiteral("pnlConectando"));
    pnlConectando->setAlignment(Qt::AlignCenter);
    pnlConectando->setFrameShape(QFrame::StyledPanel);
    QFont fc = pnlConectando->font();
    fc.setPixelSize(28);
    fc.setBold(true);
    pnlConectando->setFont(fc);
    pcPrincipal->addWidget(paginaSimples(QStringLiteral("tbsConectando"), QStringLiteral("Conectando"), pnlConectando));

    // The user, group and permission pages are filled by their own windows' code.
    const QPair<const char*, QString> outras[] = {
        {"tbsUsuarios", QStringLiteral("Usuários")},
        {"tbsGrupos", QStringLiteral("Grupos")},
        {"tbsPermissoesUsuario", QStringLiteral("Permissões de usuário")},
        {"tbdPermissoesGrupo", QStringLiteral("Permissões de grupo")},
    };
    // Pages 3 to 6 start empty.
    for (const auto& [nome, legenda] : outras)
        pcPrincipal->addWidget(paginaSimples(QLatin1String(nome), legenda));
    // Last page, index 7. Building it also sets fAreaBastidores and gbBastidor, which the cabinet
    // methods below rely on.
    pcPrincipal->addWidget(criaPaginaBastidores());

    // Traffic trace, hidden until the logo is double-clicked
    pnlTrace = new QWidget(this);
    pnlTrace->setObjectName(QStringLiteral("pnlTrace"));
    mmo2 = new QPlainTextEdit(pnlTrace);
    mmo2->setObjectName(QStringLiteral("mmo2"));
    mmo2->setReadOnly(true);
    // Capped at 5000 lines. Older lines leave the memo but stay in the session record, which
    // salvarLog writes out whole.
    mmo2->setMaximumBlockCount(5000);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(11);
    mmo2->setFont(mono);
    btnLimpar = new QPushButton(QStringLiteral("limpar"), pnlTrace);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnSalvarLog = new QPushButton(QStringLiteral("Salvar log…"), pnlTrace);
    btnSalvarLog->setObjectName(QStringLiteral("btnSalvarLog"));
    auto* lTrace = new QHBoxLayout(pnlTrace);
    lTrace->setContentsMargins(8, 0, 8, 4);
    lTrace->addWidget(mmo2, 1);
    auto* lBotoesTrace = new QVBoxLayout;
    lBotoesTrace->addWidget(btnLimpar);
    lBotoesTrace->addWidget(btnSalvarLog);
    lBotoesTrace->addStretch(1);
    lTrace->addLayout(lBotoesTrace);
    // Fixed at 110 pixels. While it is hidden, the pages, with stretch 1, take its space.
    pnlTrace->setFixedHeight(110);
    pnlTrace->setVisible(false);

    stbPrincipal = new TBarraDeStatus({90, 30, 150, 150}, this);
    stbPrincipal->setObjectName(QStringLiteral("stbPrincipal"));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(cabecalho);
    l->addWidget(pcPrincipal, 1);
    l->addWidget(pnlTrace);
    l->addWidget(stbPrincipal);

    connect(actSair, &QAction::triggered, this, &TTFrmPrincipal::sair);
    // Refused when any open editor won't drop its edits. A minimized window is restored after
    // disconnecting so the user sees the result.
    connect(actDesconectar, &QAction::triggered, this, [this] {
        if (!TEditorBase::todosPodemDescartarEdicoes())
            return;
        fComp.desconectar();
        if (isMinimized())
            showNormal();
    });
    // Goes through mostraPagina, so a record being edited on the current page is asked about
    // before the client page appears.
    connect(actClientes, &QAction::triggered, this, [this] {
        mostraPagina(tbsClientes);
        selecionaCliente();
    });
    connect(actBancoDados, &QAction::triggered, this, &TTFrmPrincipal::bancoDeDadosSolicitado);
    connect(btnLimpar, &QPushButton::clicked, mmo2, &QPlainTextEdit::clear);
    connect(fPaginaClientes, &TPaginaClientes::logoDuploClique, this, &TTFrmPrincipal::alternaTrace);
    // The trace is recorded whether shown or not: the memo keeps the last lines
    // (bounded, for speed), the session's record every one of them.
    fTrafego = std::make_unique<TRegistroTrafego>(TAplicacao::pastaDeDados() + QStringLiteral("logs"));
    // With no link, nothing is traced, and the memo and the record stay empty.
    if (fComunicacao) {
        fComunicacao->setTraceVisivel(true);
        // mmo2 as context drops this connection with the memo. Each line is stamped with the
        // current time, recorded, then offered to the memo, which takes it only while visible.
        connect(fComunicacao, &TTComunicacao::linhaTrace, mmo2, [this](const QString& linha) {
            const QString l = TTComunicacao::linhaDeLog(QDateTime::currentDateTime(), linha);
            fTrafego->acrescenta(l);
            mostraLinhaTrace(l);
        });
    }
    connect(btnSalvarLog, &QPushButton::clicked, this, &TTFrmPrincipal::salvarLog);
    connect(&fComp, &TTCompNoView::statusAlterado, this, [this](bool c, const QString& fw, const QString& hw) {
        // The component's bool becomes the "T"/"F" text atualizaBarraDeStatus expects.
        atualizaBarraDeStatus(c ? QStringLiteral("T") : QStringLiteral("F"), fw, hw);
        paginaClientes()->setConectado(c);
        // Disconnected, whichever way: the cabinet buttons of that central go.
        if (!c && !fStrBastidores.isEmpty())
            destroiBotoesChamadaBastidores(QString(fStrBastidores), 0);
    });
    connect(&fComp, &TTCompNoView::paginaSolicitada, this, &TTFrmPrincipal::exibePagina);
    connect(&fComp, &TTCompNoView::abaBastidoresSolicitada, this, &TTFrmPrincipal::configuraAbaBastidores);

    // Installed once the pages exist. setRegistroDisponivel relies on fSeguranca.
    fSeguranca = TSegurancaPrincipal::instala(*this, comp);
    atualizaBarraDeStatus(QStringLiteral("F"), QString(), QString());
    // exibePagina rather than mostraPagina, since no page has edits yet to ask about.
    exibePagina(tbsClientes);
    selecionaCliente();
}

TTFrmPrincipal::~TTFrmPrincipal()
{
    // The QPointer is null if the link object was destroyed first, and then none of these calls is
    // made.
    if (fComunicacao) {
        fComunicacao->setTraceVisivel(false);
        fComunicacao->destroyThreadDeComunicacao();
        fComunicacao->desconectarPorta();
    }
}

void TTFrmPrincipal::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Centred only on the first show, so a later show keeps wherever the user moved the window.
    if (!fCentralizada) {
        fCentralizada = true;
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
}

void TTFrmPrincipal::mostraPagina(int pagina)
{
    // Staying on the same page asks nothing. Leaving asks the current page, which can keep the
    // user there.
    if (pagina != pcPrincipal->currentIndex() && !TPaginaCadastro::podemDeixarRegistros(pcPrincipal->currentWidget()))
        return;
    exibePagina(pagina);
}

void TTFrmPrincipal::exibePagina(int pagina)
{
    // An index outside the eight pages, such as -1 or 8, is ignored.
    if (pagina < 0 || pagina >= pcPrincipal->count())
        return;
    // A hint about a field of the page left must not float over the next one.
    if (TBalaoAviso* b = TBalaoAviso::atual(); b && pagina != pcPrincipal->currentIndex() && b->window() == this)
        delete b;
    pcPrincipal->setCurrentIndex(pagina);
    // The component is told only when its recorded page differs, so a switch it requested through
    // paginaSolicitada isn't sent back to it.
    if (fComp.paginaPrincipal() != pagina)
        fComp.mostraPagina(pagina);
}

int TTFrmPrincipal::paginaAtual() const
{
    return pcPrincipal->currentIndex();
}

QWidget* TTFrmPrincipal::pagina(int indice) const
{
    return pcPrincipal->widget(indice);
}

void TTFrmPrincipal::atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw,
                                           const QString& versaoHw)
{
    // Each call overwrites all three keys that fStatus() exposes.
    fStatus_[QStringLiteral("STATUS_CONEXAO")] = conectado;
    fStatus_[QStringLiteral("VERSAO_FW")] = versaoFw;
    fStatus_[QStringLiteral("VERSAO_HW")] = versaoHw;
    // Only exactly "T" counts as connected. Any other text disables Desconectar, which closeEvent
    // and sair treat as disconnected.
    const bool c = conectado == QLatin1String("T");
    actDesconectar->setEnabled(c);
    stbPrincipal->setStatus(c, versaoFw, versaoHw);
}

void TTFrmPrincipal::setRegistroDisponivel(bool disponivel)
{
    // Without a register, the client page goes into its no-register mode and the security button,
    // if installed, is disabled.
    fPaginaClientes->setSemRegistro(!disponivel);
    if (fSeguranca)
        fSeguranca->btnSeguranca->setEnabled(disponivel);
}

void TTFrmPrincipal::selecionaCliente()
{
    fPaginaClientes->selecionaCliente();
}

void TTFrmPrincipal::mostraLinhaTrace(const QString& linha)
{
    // A hidden memo skips the line and leaves fLinhasNoMemo behind, so alternaTrace knows where
    // the missed lines start.
    if (pnlTrace->isHidden())
        return;
    mmo2->appendPlainText(linha);
    // Taken from the record after this line was added, so it counts everything the memo has had so
    // far.
    fLinhasNoMemo = fTrafego->linhas();
}

void TTFrmPrincipal::alternaTrace()
{
    const bool mostra = pnlTrace->isHidden();
    if (mostra) {
        // Gets from the record what the memo missed while hidden, given the memo's count and its
        // line cap. Then the count is brought level with the record.
        const QString perdidas = fTrafego->ultimas(fLinhasNoMemo, mmo2->maximumBlockCount());
        if (!perdidas.isEmpty())
            mmo2->appendPlainText(perdidas);
        fLinhasNoMemo = fTrafego->linhas();
    }
    // Hiding only hides. Lines recorded while hidden are fetched at the next show.
    pnlTrace->setVisible(mostra);
}

bool TTFrmPrincipal::traceVisivel() const
{
    return pnlTrace->isVisible();
}

void TTFrmPrincipal::salvarLog()
{
    const QString sugerido = QStringLiteral("trafego_%1.txt")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")));
    // The test hook, when set, replaces the file dialog. An empty path from either means
    // cancelled.
    const QString caminho = fDialogoSalvarLog
                                ? fDialogoSalvarLog()
                                : QFileDialog::getSaveFileName(this, QStringLiteral("Salvar log"), sugerido,
                                                               QStringLiteral("Texto (*.txt);;Todos os arquivos (*)"));
    if (caminho.isEmpty())
        return;
    QString erro;
    // The whole session's record is written, not the memo. A failure shows the reason salvaEm
    // reports.
    if (!fTrafego->salvaEm(caminho, &erro))
        TNotificador::mensagem(QStringLiteral("Não foi possível salvar o log!\r") + erro, TIconeAviso::Erro);
}

void TTFrmPrincipal::closeEvent(QCloseEvent* e)
{
    // An enabled Desconectar means connected. The close is refused, with a notice telling the user
    // to disconnect first.
    if (actDesconectar->isEnabled()) {
        e->ignore();
        TNotificador::mensagem(QString::fromUtf8(msgAindaConectado), TIconeAviso::Aviso);
        return;
    }
    if (!TPaginaCadastro::podemDeixarRegistros(pcPrincipal->currentWidget()) ||
        !TEditorBase::todosPodemDescartarEdicoes()) {
        e->ignore();
        return;
    }
    e->accept();
    // The console ends with its main window: an off-line editor, a monitor or a
    // notice left open would keep the process alive with no way back to it.
    const QWidgetList janelas = QApplication::topLevelWidgets();
    // Held as QPointers because closing one window can destroy another in the list; each is
    // checked before close().
    QList<QPointer<QWidget>> abertas;
    for (QWidget* w : janelas)
        if (w != this && w->isVisible())
            abertas << w;
    for (const QPointer<QWidget>& w : abertas)
        if (w)
            w->close();
    QCoreApplication::quit();
}

void TTFrmPrincipal::sair()
{
    // Same connected check as closeEvent. close() then runs closeEvent, which also asks the pages
    // and editors.
    if (actDesconectar->isEnabled()) {
        TNotificador::mensagem(QString::fromUtf8(msgAindaConectado), TIconeAviso::Aviso);
        return;
    }
    close();
    QCoreApplication::quit();
}

QGroupBox* TTFrmPrincipal::criaCaixaBastidor(const QString& nome, const QString& legenda, int tag)
{
    // The box's tag is its cabinet number. The fixed 170×70 size lets copies line up with the
    // template.
    auto* gb = new QGroupBox(legenda, fAreaBastidores);
    gb->setObjectName(nome);
    TCloneComponente::setTag(gb, tag);
    gb->setFixedSize(170, 70);
    auto* b = new QPushButton(QStringLiteral("Programação"), gb);
    b->setObjectName(QStringLiteral("btnProgramacao"));
    b->setGeometry(20, 28, 130, 30);
    ligaBotaoProgramacao(b);
    return gb;
}

void TTFrmPrincipal::ligaBotaoProgramacao(QPushButton* b)
{
    // The cabinet is the tag of the button's box, so every copy shares this handler.
    connect(b, &QPushButton::clicked, this, [this, b] {
        // The tag is read at click time. A box that is retagged, such as the template being reset,
        // calls the cabinet it holds then.
        fComp.chamaProgramacaoBast(TCloneComponente::tag(b->parentWidget()));
    });
}

QWidget* TTFrmPrincipal::criaPaginaBastidores()
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tbsBastidores"));
    pagina->setWindowTitle(QStringLiteral("Bastidores"));
    auto* grupo = new QGroupBox(QStringLiteral("Bastidores disponíveis"), pagina);
    grupo->setObjectName(QStringLiteral("gbBastidoresDisponiveis"));
    fAreaBastidores = grupo;
    // Principal has tag 0. The template box, also tag 0 and hidden, goes right of it at 16 + 170 +
    // 16 = 202 pixels.
    auto* principal = criaCaixaBastidor(QStringLiteral("gbPrincipal"), QStringLiteral("Principal"), 0);
    principal->move(16, 30);
    gbBastidor = criaCaixaBastidor(QStringLiteral("gbBastidor"), QStringLiteral("Bastidor"), 0);
    gbBastidor->move(16 + 170 + 16, 30);
    gbBastidor->setVisible(false);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(8, 8, 8, 8);
    l->addWidget(grupo);
    return pagina;
}

void TTFrmPrincipal::configuraAbaBastidores(const QString& strBastidores)
{
    QStringList lista;
    // For example, "011" gives ["1", "2"].
    for (int n : bastidoresDe(strBastidores))
        lista << QString::number(n);
    // A string with no '1' leaves the boxes already shown untouched.
    if (lista.isEmpty())
        return;
    // The boxes of the previous string go before new ones are made, so one set at most is shown.
    if (!fStrBastidores.isEmpty())
        destroiBotoesChamadaBastidores(QString(fStrBastidores), 0);
    fStrBastidores = strBastidores;
    TCloneComponente clonador(gbBastidor, fAreaBastidores, lista);
    // Hooks each copied Programação button to the shared handler, which reads the tag of the
    // button's own box.
    clonador.setLigaEventos([this](QWidget* copia, QWidget*) {
        if (auto* b = qobject_cast<QPushButton*>(copia))
            ligaBotaoProgramacao(b);
    });
    // The template is shown along with its copies.
    gbBastidor->setVisible(true);
    for (QWidget* copia : clonador.clone())
        copia->setVisible(true);
}

void TTFrmPrincipal::destroiBotoesChamadaBastidores(const QString& strBast, int qtdeBast)
{
    Q_UNUSED(qtdeBast);
    const QList<int> bastidores = bastidoresDe(strBast);
    // Cleared first, so an empty fStrBastidores means no cabinet boxes whatever is found below.
    fStrBastidores.clear();
    bool primeiro = true;
    for (int n : bastidores) {
        // Boxes are found by the name "gbBastidorN". A cabinet with no such box is skipped.
        auto* gb = fAreaBastidores->findChild<QGroupBox*>(QStringLiteral("gbBastidor%1").arg(n));
        if (!gb)
            continue;
        // The template box is reset to its original name, title and tag 0 and hidden, rather than
        // deleted. criaPaginaBastidores makes it only once, and configuraAbaBastidores clones from
        // it. Any other box is deleted.
        if (primeiro && gb == gbBastidor) {
            // The template again, for the next central.
            gb->setObjectName(QStringLiteral("gbBastidor"));
            gb->setTitle(QStringLiteral("Bastidor"));
            TCloneComponente::setTag(gb, 0);
            gb->setVisible(false);
            primeiro = false;
        } else if (gb != gbBastidor) {
            delete gb;
        }
    }
    // Every registered model window is told the cabinets are gone.
    for (IJanelasModelo* j : TRegistroJanelasModelo::todos())
        j->bastidoresRemovidos();
}
