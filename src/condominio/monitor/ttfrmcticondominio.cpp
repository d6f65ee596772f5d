/*
 * Implements the status monitor window and the holder that opens it. The constructor builds one
 * tab per cabinet, each with a scrollable content widget and a hidden template panel. mostraFrm
 * clones the template into panels for cabinet 0 and every present cabinet, then labels and shows
 * the extension and trunk panels. Incoming payloads accumulate in the TStatusCondominio state, and
 * a 500 ms timer drains them into panel colours. A second timer, re-armed every second, toggles
 * red and blue on the extensions that state lists as blinking. Panels are found by object name and
 * matched to events by their tag, the physical number. TJanelaMonitorCondominio keeps at most one
 * window behind a QPointer.
 */
#include "condominio/monitor/ttfrmcticondominio.h"

#include "condominio/paginas/tdigitoscondominio.h"
#include "link/tnotificador.h"
#include "link/trelogio.h"
#include "ui/clonagem/tclonecomponente.h"
#include "ui/janelas/tbarradestatus.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

namespace {
constexpr int larguraJanela = 792;
constexpr int alturaJanela = 566;
constexpr int larguraPainel = 58;
constexpr int alturaPainel = 20;
constexpr int margem = 4;
constexpr int periodoPiscaMs = 1000;
constexpr int atrasoEventosMs = 500;
constexpr int tagModelo = 255;

// Pads the cabinet to two digits and the index to three: nomePainel(2, 7) gives "pnlBast02_007".
// painel() looks panels up by this name, and paineis() filters on its prefix.
QString nomePainel(int bastidor, int n)
{
    return QStringLiteral("pnlBast%1_%2").arg(bastidor, 2, 10, QLatin1Char('0')).arg(n, 3, 10, QLatin1Char('0'));
}
} // namespace

const QColor TTFrmCTICondominio::corVermelho = QColor(0xFF, 0x00, 0x00);
const QColor TTFrmCTICondominio::corAzul = QColor(0xA6, 0xCA, 0xF0);
const QColor TTFrmCTICondominio::corTronco = QColor(0xBF, 0xCD, 0xDB);

TTFrmCTICondominio::TTFrmCTICondominio(IRelogio& relogio, TDadosMonitorCondominio dados, QWidget* parent)
    : QDialog(parent)
    , fDados(std::move(dados))
    , fTmrRing(relogio.novoTemporizador())
    , fTmrRxEventos(relogio.novoTemporizador())
{
    setObjectName(QStringLiteral("TTFrmCTICondominio"));
    setWindowTitle(QStringLiteral("Monitor de status da TRIVANO"));
    setFixedSize(larguraJanela, alturaJanela);

    fStatusBar = new TBarraDeStatus({80, 30, 150, 150, 150}, this);
    fStatusBar->setObjectName(QStringLiteral("StatusBarCTICondominio"));
    fStatusBar->setGeometry(0, alturaJanela - fStatusBar->height(), larguraJanela, fStatusBar->height());

    auto* nota = new QLabel(QStringLiteral("* CTI simplificado."), this);
    nota->setObjectName(QStringLiteral("lblCtiSimplificado"));
    nota->setGeometry(8, fStatusBar->y() - 24, 300, 20);

    fPaginas = new QTabWidget(this);
    fPaginas->setObjectName(QStringLiteral("pgcRamaisTroncosBast"));
    fPaginas->setGeometry(0, 0, larguraJanela, nota->y() - 2);
    // Every cabinet gets a page, even an absent one; absent tabs are hidden further down.
    for (int c = 0; c < TDadosMonitorCondominio::bastidores; ++c) {
        auto* pagina = new QWidget;
        // Page 0 is zero-padded ("tsBastidor00") while the others are not, for example
        // "tsBastidor3".
        pagina->setObjectName(c == 0 ? QStringLiteral("tsBastidor00") : QStringLiteral("tsBastidor%1").arg(c));
        // A page tag of 0 means the flexible-number notice has not yet been shown for that page;
        // pgcRamaisTroncosBastChange sets it to 1.
        TCloneComponente::setTag(pagina, 0);
        auto* scroll = new QScrollArea(pagina);
        scroll->setGeometry(0, 0, larguraJanela - 6, fPaginas->height() - 30);
        scroll->setObjectName(QStringLiteral("scrlbxBast%1").arg(c, 2, 10, QLatin1Char('0')));
        scroll->setFrameShape(QFrame::NoFrame);
        auto* conteudo = new QWidget;
        conteudo->setObjectName(scroll->objectName() + QStringLiteral("Conteudo"));
        conteudo->resize(larguraJanela - 12, fPaginas->height() - 40);
        scroll->setWidget(conteudo);
        fConteudo[c] = conteudo;
        auto* modelo = new QFrame(conteudo);
        modelo->setObjectName(nomePainel(c, 0));
        modelo->setGeometry(margem, margem, larguraPainel, alturaPainel);
        modelo->setFrameShape(QFrame::Panel);
        modelo->setFrameShadow(QFrame::Raised);
        modelo->setAutoFillBackground(true);
        auto* l = new QLabel(modelo);
        l->setObjectName(QStringLiteral("lblPainel"));
        l->setGeometry(0, 0, larguraPainel, alturaPainel);
        l->setAlignment(Qt::AlignCenter);
        // The template keeps tag 255 and stays hidden. Its name has the pnlBast prefix, so
        // paineis() returns it too, but both timers skip hidden panels.
        TCloneComponente::setTag(modelo, tagModelo);
        pinta(modelo, corAzul);
        modelo->hide();
        fModelo[c] = modelo;
        fPaginas->addTab(pagina, c == 0 ? QStringLiteral("Principal") : QStringLiteral("Bastidor %1").arg(c));
        scroll->setWidgetResizable(false);
    }

    const QList<int> presentes = TStatusCondominio::bastidoresPresentes(fDados.strBastidores);
    // When no cabinet is present the tab bar is hidden, leaving the principal page.
    if (presentes.isEmpty()) {
        fPaginas->tabBar()->hide();
    }
    // Tab 0 is never hidden here; the other tabs are visible only when their cabinet is present.
    for (int c = 1; c < TDadosMonitorCondominio::bastidores; ++c)
        fPaginas->setTabVisible(c, presentes.contains(c));
    // The index is clamped to the valid pages: a bastidorAtual of 7 opens page 4. The change
    // signal is connected only afterwards, so this first selection never triggers the notice.
    fPaginas->setCurrentIndex(qBound(0, fDados.bastidorAtual, TDadosMonitorCondominio::bastidores - 1));
    connect(fPaginas, &QTabWidget::currentChanged, this, &TTFrmCTICondominio::pgcRamaisTroncosBastChange);

    fTmrRxEventos->aoDisparar = [this] { tmrRxEventosTimer(); };
    // The blink timer re-arms itself after each firing, so blinking continues every second until
    // the destructor stops it.
    fTmrRing->aoDisparar = [this] {
        tmrRingTimer();
        fTmrRing->iniciar(periodoPiscaMs);
    };
    fTmrRing->iniciar(periodoPiscaMs);
}

// Both timers are stopped first so their callbacks, which capture this, cannot fire while the
// window is torn down.
TTFrmCTICondominio::~TTFrmCTICondominio()
{
    fTmrRing->parar();
    fTmrRxEventos->parar();
}

void TTFrmCTICondominio::pinta(QFrame* painel, const QColor& c)
{
    QPalette pal = painel->palette();
    pal.setColor(QPalette::Window, c);
    painel->setPalette(pal);
}

QColor TTFrmCTICondominio::cor(const QFrame* painel) { return painel->palette().color(QPalette::Window); }

// Stores the caption through TCloneComponente and also writes it into the panel's direct QLabel
// child, when there is one.
void TTFrmCTICondominio::setTexto(QFrame* painel, const QString& texto)
{
    TCloneComponente::setLegenda(painel, texto);
    if (auto* l = painel->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        l->setText(texto);
}

QString TTFrmCTICondominio::texto(const QFrame* painel) { return painel ? painel->windowTitle() : QString(); }

// Returns nullptr for a cabinet out of range or an index with no panel.
QFrame* TTFrmCTICondominio::painel(int bastidor, int n) const
{
    if (bastidor < 0 || bastidor >= TDadosMonitorCondominio::bastidores)
        return nullptr;
    return fConteudo[bastidor]->findChild<QFrame*>(nomePainel(bastidor, n), Qt::FindDirectChildrenOnly);
}

// Only direct children of the cabinet's content widget with the pnlBast prefix are returned, and
// the hidden template is among them.
QList<QFrame*> TTFrmCTICondominio::paineis(int bastidor) const
{
    QList<QFrame*> l;
    if (bastidor < 0 || bastidor >= TDadosMonitorCondominio::bastidores)
        return l;
    for (QObject* o : fConteudo[bastidor]->children())
        if (auto* f = qobject_cast<QFrame*>(o); f && f->objectName().startsWith(QLatin1String("pnlBast")))
            l << f;
    return l;
}

void TTFrmCTICondominio::mostraFrm()
{
    constroiBastidor(0);
    for (int c : TStatusCondominio::bastidoresPresentes(fDados.strBastidores))
        constroiBastidor(c);
    atualizaBarraDeStatus(QStringLiteral("T"), fDados.versaoFw, fDados.versaoHw, QString());
}

void TTFrmCTICondominio::constroiBastidor(int c)
{
    QStringList lista;
    for (int i = 0; i < TStatusCondominio::paineisPorBastidor; ++i)
        lista << QString::number(i);
    TCloneComponente clonador(fModelo[c], fConteudo[c], lista);
    // The last argument gives 16 panels per column when the editor is open and 4 otherwise.
    clonador.clone(TStatusCondominio::paineisPorBastidor, quint8(c), fDados.editorAberto ? 16 : 4);
    // The clones are still hidden here, and childrenRect() counts visible children
    // only: the area comes from every panel's place, shown or not.
    QRect area(0, 0, 1, 1);
    for (const QFrame* p : paineis(c))
        area = area.united(p->geometry());
    fConteudo[c]->resize(area.size() + QSize(margem, margem));

    const QStringList& ramais = fDados.ramais[c];
    const bool comFlexivel = TStatusCondominio::temFlexiveis(ramais);
    // Extensions fill panels 0, 1, … in list order, up to the per-cabinet limit. The tag is the
    // physical part of "<flex>-<physical>": "1234-17" gets tag 17.
    for (int i = 0; i < ramais.size() && i < TStatusCondominio::paineisPorBastidor; ++i) {
        QFrame* p = painel(c, i);
        if (!p)
            continue;
        TCloneComponente::setTag(p, TDigitosCondominio::numFisico(ramais.at(i)));
        setTexto(p, TStatusCondominio::textoRamal(ramais.at(i), comFlexivel, c));
        pinta(p, corAzul);
        p->show();
    }
    const QStringList& troncos = fDados.troncos[c];
    // A trunk with no panel index (negative) or no panel is skipped. Its tag is the raw physical
    // number, while its caption is the global position.
    for (int j = 0; j < troncos.size(); ++j) {
        const int n = TStatusCondominio::painelDoTronco(j);
        QFrame* p = n >= 0 ? painel(c, n) : nullptr;
        if (!p)
            continue;
        const int fisico = troncos.at(j).toInt();
        TCloneComponente::setTag(p, fisico);
        setTexto(p, QString::number(TDigitosCondominio::posicaoGlobal(c, fisico)));
        pinta(p, corTronco);
        p->show();
    }
}

// The timer is started only when idle, so every payload arriving within the 500 ms window is
// applied by one firing.
void TTFrmCTICondominio::rxStatusRamaisTronco(const QByteArray& payload)
{
    fEstado.acrescenta(payload);
    if (!fTmrRxEventos->ativo())
        fTmrRxEventos->iniciar(atrasoEventosMs);
}

void TTFrmCTICondominio::tmrRxEventosTimer()
{
    for (const TEventoStatusCondominio& e : fEstado.retiraEventos()) {
        // Unused clones stay hidden and keep their index as tag: only shown panels count.
        QList<QFrame*> alvos;
        for (QFrame* p : paineis(e.bastidor))
            if (!p->isHidden() && TCloneComponente::tag(p) == e.numFisico)
                alvos << p;
        // aplica is told whether any shown panel matches. Colours other than blue and red leave
        // the panels as they are.
        const TEfeitoStatusCondominio ef = fEstado.aplica(e, !alvos.isEmpty());
        for (QFrame* p : alvos) {
            if (ef.cor == TCorStatus::Azul)
                pinta(p, corAzul);
            else if (ef.cor == TCorStatus::Vermelha)
                pinta(p, corVermelho);
        }
        // The status bar is refreshed after every event, always reporting the connection as "T".
        atualizaBarraDeStatus(QStringLiteral("T"), fDados.versaoFw, fDados.versaoHw, QString());
    }
}

// Keys look like "<cabinet>-<physical>": "2-17" gives cabinet 2 and physical 17. Each matching
// shown panel flips red to blue, and any other colour, trunk colour included, becomes red.
void TTFrmCTICondominio::tmrRingTimer()
{
    for (const QString& chave : fEstado.listaRamalPisca()) {
        const int c = chave.section(QLatin1Char('-'), 0, 0).toInt();
        const int n = chave.section(QLatin1Char('-'), 1).toInt();
        for (QFrame* p : paineis(c))
            if (!p->isHidden() && TCloneComponente::tag(p) == n)
                pinta(p, cor(p) == corVermelho ? corAzul : corVermelho);
    }
}

// The notice appears at most once per page, and only for a cabinet whose extensions carry no
// flexible numbers. The page tag then goes from 0 to 1.
void TTFrmCTICondominio::pgcRamaisTroncosBastChange(int c)
{
    QWidget* pagina = fPaginas->widget(c);
    if (!pagina || c < 0 || c >= TDadosMonitorCondominio::bastidores)
        return;
    if (TStatusCondominio::temFlexiveis(fDados.ramais[c]) || TCloneComponente::tag(pagina) != 0)
        return;
    TCloneComponente::setTag(pagina, 1);
    const QString onde = c == 0 ? QStringLiteral("principal") : QString::number(c);
    TNotificador::mensagem(QStringLiteral("Para visualizar os números flexíveis, feche essa tela e abra a "
                                          "programação do bastidor %1 e aguarde baixar toda a programação.")
                               .arg(onde),
                           TIconeAviso::Informacao);
}

// fStatus keeps the last value under each key. The bar is told it is connected only when conectado
// is exactly "T".
void TTFrmCTICondominio::atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw,
                                               const QString& versaoHw, const QString& telefone)
{
    fStatus[QStringLiteral("STATUS_CONEXAO")] = conectado;
    fStatus[QStringLiteral("VERSAO_FW")] = versaoFw;
    fStatus[QStringLiteral("VERSAO_HW")] = versaoHw;
    fStatus[QStringLiteral("TELEFONE")] = telefone;
    fStatusBar->setStatus(conectado == QLatin1String("T"), versaoFw, versaoHw, telefone);
}

// data() is null once the window has been freed elsewhere, by closing or by its parent, so only a
// live window is deleted here.
TJanelaMonitorCondominio::~TJanelaMonitorCondominio() { delete fJanela.data(); }

bool TJanelaMonitorCondominio::visivel() const { return fJanela && fJanela->isVisible(); }

// A second call while a window exists only raises it, and its new data and callback are dropped.
void TJanelaMonitorCondominio::abre(QWidget* pai, const TDadosMonitorCondominio& dados, std::function<void()> aoFechar)
{
    if (fJanela) {
        fJanela->raise();
        return;
    }
    // Falls back to the real clock when none was injected.
    fJanela = new TTFrmCTICondominio(fRelogio ? *fRelogio : IRelogio::real(), dados, pai);
    fJanela->setAttribute(Qt::WA_DeleteOnClose);
    // Closing emits finished, and WA_DeleteOnClose then emits destroyed. The shared flag lets both
    // connections call fim while aoFechar runs only once.
    auto chamado = std::make_shared<bool>(false);
    auto fim = [aoFechar, chamado] {
        if (*chamado)
            return;
        *chamado = true;
        if (aoFechar)
            aoFechar();
    };
    // This connection has the window as its context, so it is dropped at destruction. The
    // destroyed connection below has no context and still runs.
    QObject::connect(fJanela, &QDialog::finished, fJanela, fim);
    // Freed without closing (its owner went first): the flow still has to stop.
    QObject::connect(fJanela, &QObject::destroyed, fim);
    fJanela->mostraFrm();
    // open() shows the dialog window-modal and returns at once, so the caller is not blocked.
    fJanela->open();
}

void TJanelaMonitorCondominio::rxStatusRamaisTronco(const QByteArray& payload)
{
    if (fJanela)
        fJanela->rxStatusRamaisTronco(payload);
}

// reject() emits finished, which runs aoFechar. The window is then deleted through
// WA_DeleteOnClose, and the QPointer clears.
void TJanelaMonitorCondominio::fecha()
{
    if (fJanela)
        fJanela->reject();
}
