/*
 * Builds the monitor dialog: a scroll area holding a hidden template panel, four trunk panels
 * tagged with `primeiroTronco + i`, and a hidden hex log. `mostraFrm` clones the template into
 * extension panels and tags each with a physical number. Payloads go into `fBufferStatus`, and a
 * 500 ms one-time timer then drains the events. Each event colours every panel whose tag equals
 * its number, or adds the number to `fListaRamalPisca`. A ring timer that re-arms itself every
 * second toggles the listed panels between red and their idle colour.
 */
#include "pabx/monitor/ttfrmctipabx.h"

#include "link/trelogio.h"
#include "ui/janelas/tbarradestatus.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {
constexpr int larguraJanela = 792;
constexpr int alturaJanela = 566;
constexpr int larguraPainel = 82;
constexpr int alturaPainel = 25;
constexpr int margem = 8;
constexpr int periodoPiscaMs = 1000;
constexpr int atrasoEventosMs = 500;

QPixmap iconeTeste()
{
    QPixmap px(20, 20);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 90, 120), 1.2));
    p.setBrush(QColor(220, 230, 242));
    p.drawRoundedRect(QRectF(2.5, 3.5, 15, 10), 1.5, 1.5);
    p.drawLine(QPointF(10, 13.5), QPointF(10, 16.5));
    p.drawLine(QPointF(6, 16.5), QPointF(14, 16.5));
    return px;
}
} // namespace

const QColor TTFrmCTIPABX::corVermelho = QColor(0xFF, 0x00, 0x00);
const QColor TTFrmCTIPABX::corRamal = QColor(0xA6, 0xCA, 0xF0);
const QColor TTFrmCTIPABX::corTronco = QColor(0xBF, 0xCD, 0xDB);

TTFrmCTIPABX::TTFrmCTIPABX(IRelogio& relogio, QWidget* parent)
    : QDialog(parent)
    , fTmrRing(relogio.novoTemporizador())
    , fTmrRxEventos(relogio.novoTemporizador())
{
    setObjectName(QStringLiteral("TTFrmCTIPABX"));
    setWindowTitle(QStringLiteral("Monitor de status do PABX"));
    setFixedSize(larguraJanela, alturaJanela);

    // Widths of the status bar's five panels.
    fStatusBar = new TBarraDeStatus({80, 30, 150, 150, 150}, this);
    fStatusBar->setObjectName(QStringLiteral("StatusBarCTI"));
    fStatusBar->setGeometry(0, alturaJanela - fStatusBar->height(), larguraJanela, fStatusBar->height());

    auto* rodape = new QFrame(this);
    rodape->setObjectName(QStringLiteral("advsmthpnl1"));
    // The footer sits right above the status bar, and the scroll area fills everything above the
    // footer.
    rodape->setGeometry(0, fStatusBar->y() - 30, larguraJanela, 30);
    rodape->setStyleSheet(QStringLiteral(
        "#advsmthpnl1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef3fa, stop:1 #c9d8ec);"
        " border-top: 1px solid #9fb3cf; }"));

    fScroll = new QScrollArea(this);
    fScroll->setObjectName(QStringLiteral("scrlbxPrincipal"));
    fScroll->setGeometry(0, 0, larguraJanela, rodape->y());
    fScroll->setFrameShape(QFrame::NoFrame);
    fConteudo = new QWidget;
    fConteudo->setObjectName(QStringLiteral("scrlbxPrincipalConteudo"));
    fConteudo->setFixedSize(larguraJanela - 2, rodape->y() - 2);
    fScroll->setWidget(fConteudo);

    // Hidden template that `mostraFrm` clones into the extension panels.
    fPnl000 = novoPainel(QStringLiteral("pnl000"), fConteudo, corRamal, QString());
    fPnl000->move(margem, margem);
    fPnl000->hide();

    for (int i = 0; i < 4; ++i) {
        // Named "pnlTronco01" to "pnlTronco04" so `exibeTroncos` can find them, and stacked in the
        // right-hand column 29 pixels apart.
        QFrame* t = novoPainel(QStringLiteral("pnlTronco%1").arg(i + 1, 2, 10, QLatin1Char('0')), fConteudo,
                               corTronco, QStringLiteral("Tronco %1").arg(i + 1));
        TCloneComponente::setTag(t, TBufferStatusPabx::primeiroTronco + i);
        t->move(fConteudo->width() - larguraPainel - margem, margem + i * (alturaPainel + 4));
        t->hide();
        fTroncos << t;
    }

    fImage1 = new QLabel(fConteudo);
    fImage1->setObjectName(QStringLiteral("Image1"));
    fImage1->setPixmap(iconeTeste());
    fImage1->setGeometry(fConteudo->width() - 28, fConteudo->height() - 28, 20, 20);
    fImage1->setToolTip(QStringLiteral("Eventos recebidos"));
    // The dialog's `eventFilter` receives the icon's double-clicks.
    fImage1->installEventFilter(this);

    fMemo = new QPlainTextEdit(fConteudo);
    fMemo->setObjectName(QStringLiteral("memoTesteCTIpabx"));
    fMemo->setReadOnly(true);
    fMemo->setGeometry(margem, fConteudo->height() - 160, 560, 150);
    fMemo->hide();
    fBtnLimpa = new QPushButton(QStringLiteral("limpar"), fConteudo);
    fBtnLimpa->setObjectName(QStringLiteral("btnLimpaMemo"));
    fBtnLimpa->setGeometry(margem + 568, fConteudo->height() - 36, 80, 26);
    fBtnLimpa->hide();
    connect(fBtnLimpa, &QPushButton::clicked, fMemo, &QPlainTextEdit::clear);

    fTmrRxEventos->aoDisparar = [this] { tmrRxEventosTimer(); };
    // Started again after every firing so it keeps ticking every second. The events timer is
    // started only from `rxStatusRamaisTronco`.
    fTmrRing->aoDisparar = [this] {
        tmrRingTimer();
        fTmrRing->iniciar(periodoPiscaMs);
    };
    fTmrRing->iniciar(periodoPiscaMs);
}

TTFrmCTIPABX::~TTFrmCTIPABX()
{
    // Both timers' callbacks capture `this`, so they are stopped while the dialog still exists.
    fTmrRing->parar();
    fTmrRxEventos->parar();
}

QFrame* TTFrmCTIPABX::novoPainel(const QString& nome, QWidget* pai, const QColor& c, const QString& texto)
{
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    p->resize(larguraPainel, alturaPainel);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setAutoFillBackground(true);
    auto* l = new QLabel(p);
    l->setObjectName(QStringLiteral("lblPainel"));
    l->setGeometry(0, 0, larguraPainel, alturaPainel);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    pinta(p, c);
    setLegenda(p, texto);
    return p;
}

// Stores the caption through `TCloneComponente` and also shows it on the panel's first direct
// child label.
void TTFrmCTIPABX::setLegenda(QFrame* painel, const QString& texto)
{
    TCloneComponente::setLegenda(painel, texto);
    if (auto* l = painel->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        l->setText(texto);
}

// Reads the panel's window title; null gives an empty string.
QString TTFrmCTIPABX::legenda(const QFrame* painel) { return painel ? painel->windowTitle() : QString(); }

void TTFrmCTIPABX::pinta(QFrame* painel, const QColor& c)
{
    QPalette pal = painel->palette();
    pal.setColor(QPalette::Window, c);
    painel->setPalette(pal);
}

QColor TTFrmCTIPABX::cor(const QFrame* painel) { return painel->palette().color(QPalette::Window); }

// A panel counts as an extension when its tag is an extension number by
// `TBufferStatusPabx::ehRamal`; otherwise it is a trunk.
bool TTFrmCTIPABX::ehPainelRamal(const QFrame* painel) const
{
    return TBufferStatusPabx::ehRamal(TCloneComponente::tag(painel));
}

QColor TTFrmCTIPABX::corOciosa(const QFrame* painel) const
{
    return ehPainelRamal(painel) ? corRamal : corTronco;
}

// Direct children of the content whose names start with "pnl", hidden ones included, in child
// order.
QList<QFrame*> TTFrmCTIPABX::paineis() const
{
    QList<QFrame*> l;
    for (QObject* o : fConteudo->children())
        if (auto* f = qobject_cast<QFrame*>(o); f && f->objectName().startsWith(QLatin1String("pnl")))
            l << f;
    return l;
}

QFrame* TTFrmCTIPABX::painel(const QString& nome) const
{
    return fConteudo->findChild<QFrame*>(nome, Qt::FindDirectChildrenOnly);
}

void TTFrmCTIPABX::mostraFrm()
{
    TCpuPabx& cpu = *TCpuPabx::getInstance();
    QStringList lista;
    // Twelve clone names, "0" to "11".
    for (int i = 0; i < 12; ++i)
        lista << QString::number(i);
    TCloneComponente clonador(fPnl000, fConteudo, lista);
    clonador.clone(12, 0, 4);

    const QStringList& flex = cpu.EndFlexivelRamais();
    for (int i = 0; i < flex.size(); ++i) {
        // The entry at index 5 goes to the panel named "pnl005"; an index with no such panel is
        // skipped.
        QFrame* p = painel(QStringLiteral("pnl%1").arg(i, 3, 10, QLatin1Char('0')));
        if (!p)
            continue;
        // `aplicaStatus` matches this tag against event numbers, and the caption shows the
        // flexible number.
        TCloneComponente::setTag(p, TNumeracaoPabx::retornaNumFisico(flex.at(i)).toInt());
        setLegenda(p, TNumeracaoPabx::retornaNumFlexivel(flex.at(i)));
        pinta(p, corRamal);
        p->show();
    }
    exibeTroncos();
    // "T" marks the bar as connected.
    atualizaBarraDeStatus(QStringLiteral("T"), cpu.VersaoFw(), cpu.VersaoHw(), QString());
}

void TTFrmCTIPABX::exibeTroncos()
{
    for (const QString& t : TCpuPabx::getInstance()->EndFisicoTroncos())
        if (QFrame* p = painel(QStringLiteral("pnlTronco%1").arg(t.toInt(), 2, 10, QLatin1Char('0'))))
            p->show();
}

void TTFrmCTIPABX::rxStatusRamaisTronco(const QByteArray& payload)
{
    fBufferStatus.acrescenta(payload);
    // Logs each payload as spaced upper-case hex, whether or not the log is visible.
    fMemo->appendPlainText(QString::fromLatin1(payload.toHex(' ').toUpper()));
    // Started only when idle, so payloads arriving within 500 ms of the first are applied
    // together.
    if (!fTmrRxEventos->ativo())
        fTmrRxEventos->iniciar(atrasoEventosMs);
}

void TTFrmCTIPABX::tmrRxEventosTimer()
{
    for (const TEventoStatusPabx& e : fBufferStatus.retiraEventos())
        atualizaStatusRamaisTronco(e);
}

// Each event also replaces the telephone in the status bar, so the last event drained is the one
// shown.
void TTFrmCTIPABX::atualizaStatusRamaisTronco(const TEventoStatusPabx& evento)
{
    aplicaStatus(evento.numero, evento.status);
    const TCpuPabx& cpu = *TCpuPabx::getInstance();
    atualizaBarraDeStatus(QStringLiteral("T"), cpu.VersaoFw(), cpu.VersaoHw(),
                          QString::fromLatin1(evento.telefone));
}

// Applies the effect to every panel whose tag matches. `fUltimoStatusRx` changes only when at
// least one panel matched, even if the effect is `Nenhum`.
void TTFrmCTIPABX::aplicaStatus(int numero, quint8 status)
{
    bool casou = false;
    for (QFrame* p : paineis()) {
        if (TCloneComponente::tag(p) != numero)
            continue;
        casou = true;
        switch (TBufferStatusPabx::efeito(ehPainelRamal(p), status)) {
        case TEfeitoStatusPabx::Ocioso:
            paraPiscar(numero);
            pinta(p, corOciosa(p));
            break;
        case TEfeitoStatusPabx::Vermelho:
            paraPiscar(numero);
            pinta(p, corVermelho);
            break;
        case TEfeitoStatusPabx::Piscar:
            comecaPiscar(numero);
            break;
        case TEfeitoStatusPabx::Nenhum:
            break;
        }
    }
    if (casou)
        fUltimoStatusRx = status;
}

void TTFrmCTIPABX::comecaPiscar(int numero)
{
    const QString n = QString::number(numero);
    // Kept as a decimal string and never listed twice.
    if (!fListaRamalPisca.contains(n))
        fListaRamalPisca << n;
}

void TTFrmCTIPABX::paraPiscar(int numero)
{
    fListaRamalPisca.removeAll(QString::number(numero));
}

void TTFrmCTIPABX::tmrRingTimer()
{
    for (const QString& entrada : std::as_const(fListaRamalPisca)) {
        const QString fisico = TNumeracaoPabx::retornaNumFisico(entrada);
        // An entry with '-' is read by its physical part, any other as the number itself;
        // `comecaPiscar` only adds plain numbers.
        const int numero = (entrada.contains(QLatin1Char('-')) ? fisico : entrada).toInt();
        for (QFrame* p : paineis()) {
            if (TCloneComponente::tag(p) != numero)
                continue;
            // A panel that is not red turns red and a red one turns to its idle colour, so it
            // alternates once per second.
            pinta(p, cor(p) != corVermelho ? corVermelho : corOciosa(p));
        }
    }
}

void TTFrmCTIPABX::atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw,
                                         const QString& versaoHw, const QString& telefone)
{
    // Keeps the latest value under each key, alongside what the bar shows.
    fStatus[QStringLiteral("STATUS_CONEXAO")] = conectado;
    fStatus[QStringLiteral("VERSAO_FW")] = versaoFw;
    fStatus[QStringLiteral("VERSAO_HW")] = versaoHw;
    fStatus[QStringLiteral("TELEFONE")] = telefone;
    fStatusBar->setStatus(conectado == QLatin1String("T"), versaoFw, versaoHw, telefone);
}

bool TTFrmCTIPABX::eventFilter(QObject* o, QEvent* e)
{
    // A double-click on the icon toggles the log and its clear button together and is consumed.
    if (o == fImage1 && e->type() == QEvent::MouseButtonDblClick) {
        const bool mostrar = fMemo->isHidden();
        fMemo->setVisible(mostrar);
        fBtnLimpa->setVisible(mostrar);
        return true;
    }
    return QDialog::eventFilter(o, e);
}
