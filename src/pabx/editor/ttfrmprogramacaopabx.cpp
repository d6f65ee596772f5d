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
#include "ui/janelas/tbarradestatus.h"
#include "pabx/monitor/tportamonitorpabx.h"
#include "pabx/paginas/tarquivoprogramacaopabx.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/paginas/ttabelapaginaspabx.h"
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
#include <QToolButton>
#include <QWidgetAction>

namespace {

QPointer<TTFrmProgramacaoPabx> editorAtual;

constexpr int largura = 794;
constexpr int altura = 568;
constexpr int alturaMenu = 35;
constexpr int alturaFerramentas = 71;
constexpr int alturaStatus = 22;
constexpr int topoPaginas = alturaMenu + alturaFerramentas;
constexpr int alturaPaginas = altura - topoPaginas - alturaStatus;

const char* const nomesControles[3] = {"PageControlRamais", "PageControlTroncos", "PageControlSistema"};
const char* const nomesAbas[3] = {"tbsRamais", "tbsTroncos", "tbsSistema"};
const char* const legendasAbas[3] = {"Ramais", "Troncos", "Sistema"};

// Pictures of the tool buttons, drawn so that no image files are needed.
enum class TIcone { ReceberPagina, EnviarPagina, ReceberTudo, EnviarTudo, Monitor, Conexao, Terminal };

void desenhaFolha(QPainter& p, QRectF r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(QColor(90, 110, 140), 1.2));
    p.setBrush(QColor(250, 252, 255));
    p.drawPath(path);
    p.setPen(QPen(QColor(170, 185, 205), 1));
    for (qreal y = r.top() + 10; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

void desenhaSeta(QPainter& p, QPointF centro, bool paraBaixo, QColor cor)
{
    const qreal s = paraBaixo ? 1 : -1;
    QPainterPath path;
    path.moveTo(centro.x() - 3, centro.y() - 7 * s);
    path.lineTo(centro.x() + 3, centro.y() - 7 * s);
    path.lineTo(centro.x() + 3, centro.y());
    path.lineTo(centro.x() + 7, centro.y());
    path.lineTo(centro.x(), centro.y() + 7 * s);
    path.lineTo(centro.x() - 7, centro.y());
    path.lineTo(centro.x() - 3, centro.y());
    path.closeSubpath();
    p.setPen(QPen(cor.darker(140), 1));
    p.setBrush(cor);
    p.drawPath(path);
}

QIcon icone(TIcone tipo)
{
    QPixmap px(32, 32);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor verde(40, 160, 70), azul(40, 110, 200);
    switch (tipo) {
    case TIcone::ReceberPagina:
    case TIcone::EnviarPagina:
        desenhaFolha(p, QRectF(5.5, 3.5, 17, 22));
        desenhaSeta(p, QPointF(22, 22), tipo == TIcone::ReceberPagina,
                    tipo == TIcone::ReceberPagina ? verde : azul);
        break;
    case TIcone::ReceberTudo:
    case TIcone::EnviarTudo:
        desenhaFolha(p, QRectF(9.5, 1.5, 15, 19));
        desenhaFolha(p, QRectF(5.5, 5.5, 15, 19));
        desenhaFolha(p, QRectF(1.5, 9.5, 15, 19));
        desenhaSeta(p, QPointF(23, 22), tipo == TIcone::ReceberTudo, tipo == TIcone::ReceberTudo ? verde : azul);
        break;
    case TIcone::Monitor:
    case TIcone::Terminal:
        p.setPen(QPen(QColor(60, 75, 100), 1.4));
        p.setBrush(tipo == TIcone::Monitor ? QColor(215, 232, 250) : QColor(30, 35, 45));
        p.drawRoundedRect(QRectF(3.5, 4.5, 25, 17), 2, 2);
        p.drawLine(QPointF(16, 21.5), QPointF(16, 26.5));
        p.drawLine(QPointF(10, 27), QPointF(22, 27));
        if (tipo == TIcone::Monitor) {
            p.setPen(Qt::NoPen);
            const QColor cores[3] = {QColor(166, 202, 240), QColor(230, 60, 60), QColor(166, 202, 240)};
            for (int i = 0; i < 3; ++i) {
                p.setBrush(cores[i]);
                p.drawRect(QRectF(6.5 + i * 7, 8.5, 5, 4));
                p.setBrush(cores[(i + 1) % 3]);
                p.drawRect(QRectF(6.5 + i * 7, 14, 5, 4));
            }
        } else {
            p.setPen(QPen(QColor(90, 220, 110), 1.5));
            p.drawLine(QPointF(7, 9), QPointF(11, 12));
            p.drawLine(QPointF(11, 12), QPointF(7, 15));
            p.drawLine(QPointF(13, 16), QPointF(19, 16));
        }
        break;
    case TIcone::Conexao:
        p.setPen(QPen(QColor(60, 75, 100), 1.4));
        p.setBrush(QColor(235, 200, 80));
        p.drawRoundedRect(QRectF(8.5, 10.5, 15, 11), 2, 2);
        p.drawRect(QRectF(11.5, 5.5, 3, 5));
        p.drawRect(QRectF(17.5, 5.5, 3, 5));
        p.drawLine(QPointF(16, 21.5), QPointF(16, 28));
        break;
    }
    return QIcon(px);
}

QPixmap logo()
{
    QPixmap px(520, 220);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 220);
    g.setColorAt(0, QColor(236, 243, 251));
    g.setColorAt(1, QColor(201, 216, 236));
    p.setPen(QPen(QColor(159, 179, 207), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 519, 219), 14, 14);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(31, 59, 99));
    p.drawText(QRect(0, 40, 520, 60), Qt::AlignCenter, QStringLiteral("Rozavorovir"));
    f.setPixelSize(22);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(60, 90, 130));
    p.drawText(QRect(0, 105, 520, 34), Qt::AlignCenter, QStringLiteral("PABX NORVA ZEPH"));
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(QRect(0, 150, 520, 24), Qt::AlignCenter,
               QStringLiteral("Escolha uma configuração no menu acima"));
    return px;
}

const char* const estilo = R"(
TTFrmProgramacaoPabx { background: #f4f7fb; }
QMenuBar#MegaMenu { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #34598f, stop:1 #1f3b63);
                    color: white; font-weight: bold; padding: 4px 6px; }
QMenuBar#MegaMenu::item { padding: 6px 14px; background: transparent; border-radius: 3px; }
QMenuBar#MegaMenu::item:selected { background: #4b74ad; }
QMenuBar#MegaMenu::item:disabled { color: #8b9bb4; }
QMenu { background: #ffffff; border: 1px solid #9fb3cf; padding: 4px 0; }
QMenu::item { padding: 5px 28px 5px 22px; color: #1b2a40; }
QMenu::item:selected { background: #dbe6f5; }
QMenu::item:disabled { color: #9aa6b6; }
QMenu::separator { height: 1px; background: #c9d6e6; margin: 4px 10px; }
QLabel#lblSecaoMenu { font-weight: bold; color: #1f3b63; background: #eef3fa; padding: 5px 12px;
                      border-bottom: 1px solid #c9d6e6; }
QFrame#pnlFerramentas { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde7f3);
                        border-bottom: 1px solid #9fb3cf; }
QFrame#pnlFerramentas QToolButton { border: 1px solid transparent; border-radius: 4px; padding: 2px; }
QFrame#pnlFerramentas QToolButton:hover { border-color: #9fb3cf; background: #eef3fa; }
QFrame#pnlFerramentas QToolButton:disabled { color: #8d96a3; }
QLabel[cabecalhoPagina="true"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3fa, stop:1 #d3e0f0);
                                 color: #1f3b63; font-weight: bold; border-bottom: 1px solid #9fb3cf; }
QGroupBox { font-weight: bold; color: #1f3b63; border: 1px solid #b7c6da; border-radius: 4px;
            margin-top: 10px; background: #ffffff; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }
QGroupBox QLabel { font-weight: normal; color: #222222; }
QGroupBox QLineEdit, QGroupBox QComboBox { font-weight: normal; color: #111111; }
)";

} // namespace

TTFrmProgramacaoPabx::TTFrmProgramacaoPabx(QWidget* parent, IRelogio* relogio)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
    , fRelogio(relogio ? relogio : &IRelogio::real())
    , fTimerLeitura(fRelogio->novoTemporizador())
{
    setObjectName(QStringLiteral("TTFrmProgramacaoPabx"));
    setWindowTitle(QString::fromUtf8(titulo));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setFixedSize(largura, altura);
    setStyleSheet(QString::fromUtf8(estilo));

    criaMenu();
    criaBotoes();
    criaPaginas();
    criaBarraDeStatus();

    fTimerLeitura->aoDisparar = [this] { executaAcao(TAcaoEditorPabx::ReceberTudo); };
    editorAtual = this;
    TPortasPabx::define(static_cast<IPortaEditorPabx*>(this));
    IEditorAoFecharTransferencia::registra(this);
    fPortaMonitor = std::make_unique<TPortaMonitorPabx>(this, fRelogio);
}

TTFrmProgramacaoPabx::~TTFrmProgramacaoPabx()
{
    fTimerLeitura->parar();
    IEditorAoFecharTransferencia::remove(this);
    if (&TPortasPabx::editor() == static_cast<IPortaEditorPabx*>(this))
        TPortasPabx::define(static_cast<IPortaEditorPabx*>(nullptr));
    fPortaMonitor.reset();
    delete TBalaoAviso::atual();
}

TTFrmProgramacaoPabx* TTFrmProgramacaoPabx::instancia() { return editorAtual; }

TTFrmProgramacaoPabx* TTFrmProgramacaoPabx::chamaProgramacaoPABX(QWidget* parent, IRelogio* relogio)
{
    if (!editorAtual)
        editorAtual = new TTFrmProgramacaoPabx(parent, relogio);
    editorAtual->show();
    editorAtual->raise();
    return editorAtual;
}

// ---- construction --------------------------------------------------------------

void TTFrmProgramacaoPabx::criaMenu()
{
    fMenu = new QMenuBar(this);
    fMenu->setObjectName(QStringLiteral("MegaMenu"));
    fMenu->setNativeMenuBar(false);
    fMenu->setGeometry(0, 0, largura, alturaMenu);
    for (const TMenuPabx& m : TTabelaPaginasPabx::menus()) {
        QMenu* menu = fMenu->addMenu(QString::fromUtf8(m.texto));
        menu->setObjectName(QLatin1String(m.nome));
        // The section caption as a label: styled menus drop the text of Qt's sections.
        auto* secao = new QWidgetAction(menu);
        auto* lbl = new QLabel(QString::fromUtf8(m.secao));
        lbl->setObjectName(QStringLiteral("lblSecaoMenu"));
        secao->setDefaultWidget(lbl);
        secao->setText(lbl->text());
        secao->setEnabled(false);
        menu->addAction(secao);
        for (const TItemMenuPabx& i : m.itens) {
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
            fAcoesMenu.insert(i.tag, a);
            const int tag = i.tag;
            connect(a, &QAction::triggered, this, [this, tag] { MegaMenuMenuSubItemClick(tag); });
        }
        if (QLatin1String(m.nome) == QLatin1String("mnuTronco"))
            fMenuTronco = menu;
    }
}

void TTFrmProgramacaoPabx::criaBotoes()
{
    auto* pnl = new QFrame(this);
    pnl->setObjectName(QStringLiteral("pnlFerramentas"));
    pnl->setGeometry(0, alturaMenu, largura, alturaFerramentas);
    struct Botao { TAcaoEditorPabx acao; const char* nome; const char* texto; TIcone icone; };
    const Botao botoes[] = {
        {TAcaoEditorPabx::ReceberPagina, "btnReceberPagina", "Receber Página", TIcone::ReceberPagina},
        {TAcaoEditorPabx::EnviarPagina, "btnEnviarPagina", "Enviar Página", TIcone::EnviarPagina},
        {TAcaoEditorPabx::ReceberTudo, "btnReceberTudo", "Receber Tudo", TIcone::ReceberTudo},
        {TAcaoEditorPabx::EnviarTudo, "btnEnviarTudo", "Enviar Tudo", TIcone::EnviarTudo},
        {TAcaoEditorPabx::CTI, "btnCTI", "Monitor de status", TIcone::Monitor},
    };
    int x = 8;
    for (const Botao& b : botoes) {
        auto* t = new QToolButton(pnl);
        t->setObjectName(QLatin1String(b.nome));
        t->setText(QString::fromUtf8(b.texto));
        t->setIcon(icone(b.icone));
        t->setIconSize(QSize(32, 32));
        t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        t->setGeometry(x, 3, 112, 64);
        t->setEnabled(false);
        const TAcaoEditorPabx acao = b.acao;
        connect(t, &QToolButton::clicked, this, [this, acao] { executaAcao(acao); });
        fBotoes[int(b.acao)] = t;
        x += 116;
    }
    auto* con = new QToolButton(pnl);
    con->setObjectName(QStringLiteral("spdBtnConectarDesconectar"));
    con->setIcon(icone(TIcone::Conexao));
    con->setIconSize(QSize(32, 32));
    con->setGeometry(largura - 112, 11, 48, 48);
    con->setToolTip(QStringLiteral("Conectar"));
    connect(con, &QToolButton::clicked, this, [this] {
        if (conectado())
            TPortas::shell().desconectar();
        else
            executaAcao(TAcaoEditorPabx::Conectar);
    });
    fBotoes[int(TAcaoEditorPabx::Conectar)] = con;

    fImage2 = new QLabel(pnl);
    fImage2->setObjectName(QStringLiteral("Image2"));
    fImage2->setPixmap(icone(TIcone::Terminal).pixmap(32, 32));
    fImage2->setGeometry(largura - 52, 19, 32, 32);
    fImage2->setToolTip(QStringLiteral("Terminal"));
    fImage2->setCursor(Qt::PointingHandCursor);
    fImage2->installEventFilter(this);
}

void TTFrmProgramacaoPabx::criaPaginas()
{
    fPageControlPortas = new QStackedWidget(this);
    fPageControlPortas->setObjectName(QStringLiteral("PageControlPortas"));
    fPageControlPortas->setGeometry(0, topoPaginas, largura, alturaPaginas);
    for (int p = 0; p < 3; ++p) {
        auto* aba = new QWidget;
        aba->setObjectName(QLatin1String(nomesAbas[p]));
        aba->setWindowTitle(QLatin1String(legendasAbas[p]));
        fControles[p] = new QStackedWidget(aba);
        fControles[p]->setObjectName(QLatin1String(nomesControles[p]));
        fControles[p]->setGeometry(0, 0, largura, alturaPaginas);
        fPageControlPortas->addWidget(aba);
    }
    for (const TPaginaEditorPabx& d : TTabelaPaginasPabx::paginas()) {
        TPaginaPabx* pg = criaPaginaPabx(*this, d, nullptr);
        fControles[d.principal]->addWidget(pg);
        fPaginas << pg;
        if (d.principal == 2 && d.sub == 0) {
            auto* img = new QLabel(pg);
            img->setObjectName(QStringLiteral("imgLogo"));
            img->setPixmap(logo());
            img->setAlignment(Qt::AlignCenter);
            img->setGeometry(0, 0, largura, alturaPaginas);
        }
    }
}

void TTFrmProgramacaoPabx::criaBarraDeStatus()
{
    fStatusBar = new TBarraDeStatus({90, 30, 150, 150}, this);
    fStatusBar->setObjectName(QStringLiteral("StatusBar1"));
    fStatusBar->setGeometry(0, altura - alturaStatus, largura, alturaStatus);
}

// ---- state --------------------------------------------------------------------

bool TTFrmProgramacaoPabx::conectado() const { return TPortas::shell().conectado(); }

TCpuPabx& TTFrmProgramacaoPabx::cpu() const { return *TCpuPabx::getInstance(); }

void TTFrmProgramacaoPabx::executa(TCommand comando)
{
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
    if (falhou || cancelou || !rede || paginaPrincipal() != 2 || subPagina() != 2)
        return;
    // The new settings take effect when the PABX restarts.
    rede->selecionaOpcaoDeReset(0);
    TPortas::shell().reconectaAposMudancaDeRede(rede->dhcp(), rede->host(), rede->porta());
}

QStackedWidget* TTFrmProgramacaoPabx::controlePaginas(int principal) const
{
    return principal >= 0 && principal < 3 ? fControles[principal] : nullptr;
}

TPaginaPabx* TTFrmProgramacaoPabx::pagina(int principal, int sub) const
{
    QStackedWidget* c = controlePaginas(principal);
    return c ? qobject_cast<TPaginaPabx*>(c->widget(sub)) : nullptr;
}

int TTFrmProgramacaoPabx::paginaPrincipal() const { return fPageControlPortas->currentIndex(); }

int TTFrmProgramacaoPabx::subPagina() const
{
    QStackedWidget* c = controlePaginas(paginaPrincipal());
    return c ? c->currentIndex() : -1;
}

int TTFrmProgramacaoPabx::portaEscolhida() const
{
    TPaginaPabx* p = pagina(paginaPrincipal(), subPagina());
    return p ? p->portaEscolhida() : 0;
}

void TTFrmProgramacaoPabx::mostraPagina(int principal, int sub)
{
    if (QStackedWidget* c = controlePaginas(principal)) {
        fPageControlPortas->setCurrentIndex(principal);
        c->setCurrentIndex(sub);
    }
}

void TTFrmProgramacaoPabx::balao(QWidget* alvo, const QString& texto, int ms)
{
    TBalaoAviso::mostra(alvo, windowTitle(), texto, ms, fRelogio);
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
        p->atualizaMAT();
}

void TTFrmProgramacaoPabx::atualizaCampos(int principal, int sub)
{
    if (!conectado())
        return;
    atualizaListasRamaisCombos();
    TPaginaPabx* p = pagina(principal, sub);
    if (!p)
        return;
    if (principal == 0 && sub == 21)
        ramalIndividualAnterior = quint8(p->portaEscolhida());
    else if (principal == 1 && sub == 10)
        troncoIndividualAnterior = quint8(p->portaEscolhida());
    p->atualizaCampos();
}

bool TTFrmProgramacaoPabx::atualizaTodosCamposProgramacao()
{
    auto refresca = [this](int p, int s) {
        if (TPaginaPabx* pg = pagina(p, s))
            pg->atualizaCampos();
    };
    refresca(0, 0);
    atualizaListasRamaisCombos();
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
    return true;
}

void TTFrmProgramacaoPabx::atualizaListaNumFlexiveisCombosComRamais()
{
    if (cpu().EndFisicoRamais().isEmpty())
        return;
    if (TPaginaPabx* p = pagina(0, 0))
        p->atualizaCampos();
    atualizaListasRamaisCombos();
}

void TTFrmProgramacaoPabx::atualizaListasRamaisCombos()
{
    const QStringList& flex = cpu().EndFlexivelRamais();
    for (TPaginaPabx* p : std::as_const(fPaginas))
        for (QComboBox* cb : p->listasRamais()) {
            const QSignalBlocker bloqueio(cb);
            cb->clear();
            cb->addItem(QString());
            for (const QString& e : flex)
                cb->addItem(TNumeracaoPabx::retornaNumFlexivel(e));
        }
}

void TTFrmProgramacaoPabx::atualizaTituloGrupoRamal(QWidget* controle, int posicao)
{
    const QStringList& flex = cpu().EndFlexivelRamais();
    QGroupBox* gb = TPaginaPabx::linhaDe(controle);
    if (!gb || flex.isEmpty())
        return;
    // Each row by its own extension: a position in the list drifts when the
    // list lost an entry (a number committed twice keeps only its first owner).
    const int ramal = TPaginaPabx::portaDe(controle);
    QString numero;
    if (ramal > 0) {
        numero = TNumeracaoPabx::retornaNumFlexivelCorrespondente(flex, ramal);
        if (numero.isEmpty())
            numero = TConversoesRamalPabx::leNumFlexivel(cpu().E2Prom(), ramal);
    } else if (posicao >= 0 && posicao < flex.size()) {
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
    if (lista.isEmpty())
        return;
    QStackedWidget* c = controlePaginas(principal);
    for (int i = 0; i < c->count(); ++i) {
        auto* pg = qobject_cast<TPaginaPabx*>(c->widget(i));
        QGroupBox* gb = pg ? pg->modelo() : nullptr;
        if (!gb)
            continue;
        gb->setTitle(legenda + lista.first());
        TCloneComponente::setTag(gb, lista.first().toInt());
        TCloneComponente clonador(gb, pg->container(), lista);
        clonador.setLigaEventos([pg](QWidget* copia, QWidget* modelo) {
            TFiltrosTeclasPabx::reaplica(copia);
            pg->ligaCopia(copia, modelo);
        });
        clonador.clone(int(lista.size()), 0, porColuna);
        // Rows read "Ramal 21" until their flexible numbers are known.
        QRect area;
        for (QGroupBox* linha : pg->linhas()) {
            linha->setTitle(legenda + QString::number(TCloneComponente::tag(linha)));
            area |= linha->geometry();
        }
        pg->container()->resize(qMax(pg->scroll()->viewport()->width(), area.right() + 14),
                                qMax(area.bottom() + 10, 1));
    }
}

void TTFrmProgramacaoPabx::configuraInfoHardware(const QStringList& endFisicoRamais,
                                                 const QStringList& endFisicoTroncos, const QStringList&)
{
    if (fLinhasFeitas)
        return;
    fLinhasFeitas = true;
    clonaLinhas(0, endFisicoRamais, QStringLiteral("Ramal "), 4);
    clonaLinhas(1, endFisicoTroncos, QStringLiteral("Tronco  "), 2);
}

void TTFrmProgramacaoPabx::adicionaNumFisicoNosCombos(const QStringList& endFisicoRamais,
                                                      const QStringList& endFisicoTroncos)
{
    auto preenche = [this](const char* nome, const QStringList& lista) {
        if (auto* cb = findChild<QComboBox*>(QLatin1String(nome))) {
            cb->addItems(lista);
            cb->setCurrentIndex(lista.isEmpty() ? -1 : 0);
        }
    };
    preenche("cbNumFisicoRamalIndividual", endFisicoRamais);
    preenche("cbNumFisicoTroncoIndividual", endFisicoTroncos);
}

void TTFrmProgramacaoPabx::configuraParaVersaoDeBaseDeDados()
{
    const QString v = cpu().VersaoHw();
    if (v.isEmpty())
        return;
    const bool novo = v.toInt() > 1;
    if (auto* gb = findChild<QWidget*>(QStringLiteral("GroupBox16")))
        gb->setVisible(novo);
    // The system-wide loop time and its labels carry the property "tempoLoopSistema".
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("tempoLoopSistema").toBool())
            w->setVisible(!novo);
    for (int tag : {60, 61})
        if (QAction* a = fAcoesMenu.value(tag))
            a->setVisible(novo);
}

// ---- checks offered to the command set ----------------------------------------------

bool TTFrmProgramacaoPabx::numsFlexiveisRepetidos()
{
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

bool TTFrmProgramacaoPabx::estaNaAbaReset()
{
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
    return !TNotificador::pergunta(
        QStringLiteral("Alterando essas configurações o sistema irá resetar automaticamente e ficara "
                       "inoperante até a sua reconexão.\rTem certeza que deseja enviar?"));
}

void TTFrmProgramacaoPabx::chamaMenssagemParaSelecionarPagina()
{
    TNotificador::mensagem(QStringLiteral("Selecione uma página!"));
}

void TTFrmProgramacaoPabx::habilitaMenuTronco(bool habilitado)
{
    if (fMenuTronco)
        fMenuTronco->menuAction()->setEnabled(habilitado);
}

// ---- transfer windows ---------------------------------------------------------------

void TTFrmProgramacaoPabx::aoAbrirDownload()
{
    if (conectado())
        configuraParaVersaoDeBaseDeDados();
}

void TTFrmProgramacaoPabx::aoFecharDownload(bool falhou, bool cancelou)
{
    atualizaListaNumFlexiveisCombosComRamais();
    if (falhou || cancelou)
        atualizaCampos(paginaPrincipal(), subPagina());
    else
        atualizaTodosCamposProgramacao();
}

// ---- navigation ---------------------------------------------------------------------

void TTFrmProgramacaoPabx::MegaMenuMenuSubItemClick(int tag)
{
    IPortaShell& shell = TPortas::shell();
    if (!shell.versaoCompativel(tmPabx, true))
        return;
    if (tag == TTabelaPaginasPabx::tagSalvar) {
        const int p = paginaPrincipal(), s = subPagina();
        atualizaMatriz(p, s);
        if (p == 0 && s == 2)
            if (auto* cs = qobject_cast<TPaginaChefeSec*>(pagina(0, 2)))
                cs->atualizaMATChefeSec();
        salvarProgramacao();
        return;
    }
    if (tag == TTabelaPaginasPabx::tagAbrir) {
        if (!abrirProgramacao())
            TNotificador::mensagem(QString::fromUtf8(TArquivoProgramacaoPabx::mensagemIncompativel));
        return;
    }
    const auto nova = TTabelaPaginasPabx::paginaDaTag(tag);
    if (!nova)
        return;
    if (fIndexAtualizacaoSecundario != -1) {
        // Leaving the numbering page for any page, trunk and system pages included,
        // would commit a zero or a repeated number: the user stays there, edits kept.
        if (fIndexAtualizacaoPrimario == 0 && fIndexAtualizacaoSecundario == 0 && numsFlexiveisRepetidos())
            return;
        atualizaMatriz(fIndexAtualizacaoPrimario, fIndexAtualizacaoSecundario);
    }
    mostraPagina(nova->principal, nova->sub);
    atualizaCampos(nova->principal, nova->sub);
    fIndexAtualizacaoSecundario = nova->sub;
    if (nova->principal == 2 && nova->sub == 3 && conectado() && fControle)
        fControle->execute(tcGetDataHora);
    fIndexAtualizacaoPrimario = nova->principal;
}

// ---- files ----------------------------------------------------------------------------

void TTFrmProgramacaoPabx::salvarProgramacao()
{
    TE2PromPabx& e2 = cpu().E2Prom();
    TArquivoProgramacaoPabx::carimbaIdentidade(e2, conectado());
    const QString sugerido = TArquivoProgramacaoPabx::nomeSugerido(fNomeCliente, e2);
    QString escolhido;
    if (fDialogoSalvar) {
        escolhido = fDialogoSalvar(sugerido);
    } else {
        escolhido = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar programação"),
                                                 QDir(fPasta).filePath(sugerido),
                                                 QStringLiteral("Programação (*.txt);;Todos os arquivos (*)"));
    }
    if (escolhido.isEmpty())
        return;
    QString erro;
    if (!TArquivoProgramacaoPabx::salva(TArquivoProgramacaoPabx::nomeFinal(escolhido), e2, &erro))
        TNotificador::mensagem(QStringLiteral("Não foi possível salvar a programação!\r") + erro,
                               TIconeAviso::Erro);
}

bool TTFrmProgramacaoPabx::abrirProgramacao()
{
    QString caminho;
    if (fDialogoAbrir)
        caminho = fDialogoAbrir();
    else
        caminho = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir programação"), fPasta,
                                               QStringLiteral("Programação (*.txt);;Todos os arquivos (*)"));
    if (caminho.isEmpty())
        return true;
    QString erro;
    switch (TArquivoProgramacaoPabx::abre(caminho, cpu().E2Prom(), conectado(), cpu().VersaoHw(), &erro)) {
    case TArquivoProgramacaoPabx::TResultado::Ok:
        atualizaTodosCamposProgramacao();
        return true;
    case TArquivoProgramacaoPabx::TResultado::ErroLeitura:
        TNotificador::mensagem(QStringLiteral("Não foi possível abrir a programação!\r") + erro,
                               TIconeAviso::Erro);
        return true;
    case TArquivoProgramacaoPabx::TResultado::Incompativel:
        break;
    }
    return false;
}

// ---- buttons and status bar ---------------------------------------------------------------

void TTFrmProgramacaoPabx::executaAcao(TAcaoEditorPabx acao)
{
    if (fAcoes[int(acao)]) {
        fAcoes[int(acao)]();
        return;
    }
    if (!fControle || acao == TAcaoEditorPabx::Conectar)
        return;
    if (!TPortas::shell().versaoCompativel(tmPabx, true))
        return;
    static constexpr TCommand comandos[] = {tcLerPagina, tcGravarPagina, tcLerTudo, tcGravarTudo, tcAbrirCti};
    fControle->execute(comandos[int(acao)]);
}

void TTFrmProgramacaoPabx::atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw,
                                                 const QString& versaoHw)
{
    fStatus[QStringLiteral("VERSAO_FW")] = versaoFw;
    fStatus[QStringLiteral("VERSAO_HW")] = versaoHw;
    fStatus[QStringLiteral("STATUS_CONEXAO")] = conectado;
    const bool c = conectado == QLatin1String("T");
    fStatusBar->setStatus(c, versaoFw, versaoHw);
    fBotoes[int(TAcaoEditorPabx::Conectar)]->setToolTip(c ? QStringLiteral("Desconectar")
                                                          : QStringLiteral("Conectar"));
    for (auto a : {TAcaoEditorPabx::ReceberPagina, TAcaoEditorPabx::EnviarPagina, TAcaoEditorPabx::ReceberTudo,
                   TAcaoEditorPabx::EnviarTudo, TAcaoEditorPabx::CTI})
        fBotoes[int(a)]->setEnabled(c);
}

// ---- lifecycle ------------------------------------------------------------------------------

void TTFrmProgramacaoPabx::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!fMostrada) {
        fMostrada = true;
        FormShow();
    }
}

void TTFrmProgramacaoPabx::FormShow()
{
    fPageControlPortas->setCurrentIndex(2);
    fControles[2]->setCurrentIndex(0);
    fControles[0]->setCurrentIndex(0);
    fControles[1]->setCurrentIndex(0);
    fIndexAtualizacaoSecundario = -1;
    fPermiteTestarChecksCategoriaRamal = true;
    fPermiteTestarChecksRotasInteligentesTronco = true;

    TCpuPabx& c = cpu();
    IPortaShell& shell = TPortas::shell();
    const bool ligado = conectado();
    if (!ligado) {
        c.EndFisicoRamais().clear();
        c.EndFisicoTroncos().clear();
        for (int r = 20; r <= 31; ++r)
            c.EndFisicoRamais() << QString::number(r);
        for (int t = 1; t <= 4; ++t)
            c.EndFisicoTroncos() << QString::number(t);
    }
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
    habilitaMenuTronco(!c.EndFisicoTroncos().isEmpty());
    if (ligado)
        configuraParaVersaoDeBaseDeDados();
}

void TTFrmProgramacaoPabx::closeEvent(QCloseEvent* e)
{
    if (!fFechando) {
        fFechando = true;
        fTimerLeitura->parar();
        TPortas::shell().desconectar();
        if (fAoFechar)
            fAoFechar();
        TCpuPabx& c = cpu();
        c.EndFisicoRamais().clear();
        c.EndFlexivelRamais().clear();
        c.EndFisicoTroncos().clear();
        c.setVersaoFw(QString());
        c.setVersaoHw(QString());
        if (editorAtual == this)
            editorAtual = nullptr;
    }
    e->accept();
}

bool TTFrmProgramacaoPabx::eventFilter(QObject* o, QEvent* e)
{
    if (o == fImage2 && e->type() == QEvent::MouseButtonRelease) {
        mostraPagina(2, 15);
        return true;
    }
    return QWidget::eventFilter(o, e);
}
