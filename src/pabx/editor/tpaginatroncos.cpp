/*
 * Builds the trunk editor pages and their shared rules. Each per-setting page holds one template
 * group box of controls. Per-trunk copies of it are listed by linhas(), and each copy carries its
 * trunk number as a tag. A separate page shows every setting of a single trunk chosen from a
 * combo. Both kinds of page read and write E2Prom through TConversoesTroncoPabx. The smart-route
 * rules are shared between them: table boxes are usable only under "Por tabela", with at least one
 * checked. Loop-time spin boxes are corrected when the user leaves them.
 */
#include "pabx/editor/tpaginatroncos.h"

#include "link/tnotificador.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tconversoestroncopabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

using TConv = TConversoesTroncoPabx;

// The item order is the index passed to gravaCapacidade and taken back from carregaCapacidade.
const QStringList& itensCapacidade()
{
    static const QStringList l = {QStringLiteral("Desabilitado"), QStringLiteral("Tronco bidirecional"),
                                  QStringLiteral("Ligações saintes"), QStringLiteral("Ligações entrantes")};
    return l;
}
// The index, 0 for DTMF and 1 for decadic, is what gravaDiscagem stores.
const QStringList& itensDiscagem()
{
    static const QStringList l = {QStringLiteral("DTMF"), QStringLiteral("Decádico")};
    return l;
}
// The list index is what gravaMoneySave stores and carregaMoneySave returns.
const QStringList& itensMoneySave()
{
    static const QStringList l = {QStringLiteral("Desabilitado"), QStringLiteral("Apenas com bip"),
                                  QStringLiteral("Com bip e derruba ligação após 30 Seg.")};
    return l;
}
// The index is turned into a byte by rotaInteligenteParaByte. TConv::itemPorTabela identifies the
// "Por tabela" entry.
const QStringList& itensRotas()
{
    static const QStringList l = {QStringLiteral("Somente ligações local"),
                                  QStringLiteral("Qualquer tipo de ligação"), QStringLiteral("Por tabela")};
    return l;
}

QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, QRect g)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setGeometry(g);
    return l;
}

QComboBox* lista(QWidget* pai, const QString& nome, const QStringList& itens, QRect g)
{
    auto* cb = new QComboBox(pai);
    cb->setObjectName(nome);
    cb->addItems(itens);
    cb->setGeometry(g);
    return cb;
}

// A tag of 0 means no tag is set. Only the route table boxes pass one.
QCheckBox* caixa(QWidget* pai, const QString& nome, const QString& texto, QRect g, int tag = 0)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    c->setGeometry(g);
    if (tag)
        TCloneComponente::setTag(c, tag);
    return c;
}

// The six table boxes of smart routes, tags 1..6, in two rows of three.
void criaTabelas(QWidget* pai, const QStringList& nomes, int x, int y)
{
    for (int i = 0; i < 6; ++i)
        caixa(pai, nomes.at(i), QStringLiteral("Tabela %1").arg(i + 1),
              QRect(x + (i % 3) * 80, y + (i / 3) * 24, 78, 22), i + 1);
}

// Per-setting page layout: the sub number, the template group box name, the control's object name
// and the template size.
struct TTipoPagina
{
    int sub;
    const char* modelo;
    const char* controle;
    int largura, altura;
};

// Subs that are not listed here, such as 3 or 7, get no template, and the constructor returns
// early.
constexpr TTipoPagina tipos[] = {
    {0, "gbCapacidadeTronco", "cbCapacidadeTronco", 340, 70},
    {1, "gbDecadicoTronco", "cbDiscagemExternaTronco", 340, 70},
    {2, "gbMoneySaveTronco", "cbConfigMoneySaveTronco", 340, 70},
    {4, "gbRotasInteligentesTronco", "ComboBox1", 340, 150},
    {5, "gbBloqAtendimentoAutomaticoTronco", "chkAtendimentoAutomaticoTronco", 340, 60},
    {6, "gbChamadaCobrarTronco", "chkBloqChamadaCobrarTronco", 340, 60},
    {8, "gbBloqRotaExecutivaTronco", "chkRotaExecutivaTronco", 340, 60},
    {11, "grp2", "se2", 360, 74},
    {12, "grp1", "se1", 360, 74},
};

const TTipoPagina* tipoDe(int sub)
{
    for (const TTipoPagina& t : tipos)
        if (t.sub == sub)
            return &t;
    return nullptr;
}

// 5 and 6 have their own keys. Every other sub, in practice 8, maps to the executive-route key.
TIdParametroPabx chaveDaPagina(int sub)
{
    return sub == 5   ? TIdParametroPabx::BloqAtendimentoAutomatico
           : sub == 6 ? TIdParametroPabx::BloqChamadaCobrar
                      : TIdParametroPabx::BloqRotaExecutivaTronco;
}

} // namespace

// ---- shared rules -------------------------------------------------------------------

void TRegrasRotasTronco::habilitaTabelasRotasInteligentes(QComboBox* l, const std::array<QCheckBox*, 6>& tabelas)
{
    // The table boxes follow the route list. When the list is not on "Por tabela", the boxes are
    // unchecked without signals and disabled. When it is on "Por tabela", they are enabled, and if
    // none is checked, table 1 is checked. A null list counts as not "Por tabela".
    const bool porTabela = l && l->currentIndex() == TConv::itemPorTabela;
    bool alguma = false;
    for (QCheckBox* c : tabelas) {
        if (!c)
            continue;
        if (!porTabela) {
            const QSignalBlocker b(c);
            c->setChecked(false);
        }
        c->setEnabled(porTabela);
        alguma = alguma || c->isChecked();
    }
    // For example, switching from "Qualquer tipo" to "Por tabela" leaves all boxes cleared by the
    // earlier pass, so table 1 gets checked.
    if (porTabela && !alguma && tabelas[0]) {
        const QSignalBlocker b(tabelas[0]);
        tabelas[0]->setChecked(true);
    }
}

// Handles a click that would leave "Por tabela" with no table. It shows a warning and re-checks
// the clicked box without signals, and then returns true. It returns false when the editor flag is
// off, when the list is not on "Por tabela", or when another box is still checked.
bool TRegrasRotasTronco::chkBoxRotasInteligentesTabela01Click(TTFrmProgramacaoPabx& editor, QCheckBox* clicado,
                                                              QComboBox* l, const std::array<QCheckBox*, 6>& tabelas)
{
    if (!editor.fPermiteTestarChecksRotasInteligentesTronco || !l || l->currentIndex() != TConv::itemPorTabela)
        return false;
    // clicked fires after the box has toggled, so an uncheck of the last checked box finds none
    // checked here.
    for (QCheckBox* c : tabelas)
        if (c && c->isChecked())
            return false;
    TNotificador::mensagem(
        QStringLiteral("Não é permitido enviar rotas inteligentes por tabela sem atribuir nenhuma tabela!"));
    const QSignalBlocker b(clicado);
    clicado->setChecked(true);
    return true;
}

// Rewrites the field with the value ajustaTempoLoop derives from the typed text. A null spin box
// is ignored.
void spnTempoLoopExit(QSpinBox* spn)
{
    if (!spn)
        return;
    spn->setValue(TConv::ajustaTempoLoop(spn->cleanText()));
}

QSpinBox* criaSpinTempoLoop(QWidget* pai, const QString& nome, QObject* filtroSaida)
{
    auto* s = new QSpinBox(pai);
    s->setObjectName(nome);
    // Values run from 0 to 99999. The property marks the box for saidaDeTempoLoop and for
    // ligaCopia.
    s->setRange(0, 99999);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    s->setProperty("tempoLoop", true);
    // The filter object sees the focus-out before the spin box handles it.
    s->installEventFilter(filtroSaida);
    // An action committing the field being typed in applies the rule as leaving it would.
    ligaSaidaTempoLoop(s);
    return s;
}

void ligaSaidaTempoLoop(QSpinBox* s)
{
    // editingFinished covers commits that happen without a focus-out, such as pressing Enter.
    QObject::connect(s, &QSpinBox::editingFinished, s, [s] { spnTempoLoopExit(s); });
}

namespace {
// Leaving a loop-time field, seen before the spin box tidies its own text.
bool saidaDeTempoLoop(QObject* o, QEvent* e)
{
    // Only focus-out events on spin boxes marked tempoLoop apply the rule. The true result is
    // ignored by both eventFilter overrides, so the event still goes on.
    auto* s = qobject_cast<QSpinBox*>(o);
    if (s && e->type() == QEvent::FocusOut && s->property("tempoLoop").toBool()) {
        spnTempoLoopExit(s);
        return true;
    }
    return false;
}
} // namespace

// ---- per-trunk pages ------------------------------------------------------------------

TPaginaTroncos::TPaginaTroncos(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    // For an unknown sub, the page is left without a scroll area or template.
    const TTipoPagina* t = tipoDe(definicao.sub);
    if (!t)
        return;
    fPrefixo = QLatin1String(t->controle);
    // The scroll name is "scr" plus the page's object name without its first three characters.
    criaScroll(QStringLiteral("scr") + objectName().mid(3));
    fModelo = criaModelo(QLatin1String(t->modelo), t->largura, t->altura);
    QWidget* controle = nullptr;
    switch (definicao.sub) {
    case 0: controle = lista(fModelo, fPrefixo, itensCapacidade(), QRect(14, 28, 300, 26)); break;
    case 1: controle = lista(fModelo, fPrefixo, itensDiscagem(), QRect(14, 28, 300, 26)); break;
    case 2: controle = lista(fModelo, fPrefixo, itensMoneySave(), QRect(14, 28, 300, 26)); break;
    case 4: {
        rotulo(fModelo, QStringLiteral("lblRotasInteligentesTronco"),
               QStringLiteral("Seleção de linha de rota inteligente:"), QRect(14, 24, 300, 20));
        criaTabelas(fModelo,
                    {QStringLiteral("chkBoxRotasInteligentesTabela01"), QStringLiteral("CheckBox2"),
                     QStringLiteral("CheckBox3"), QStringLiteral("CheckBox4"), QStringLiteral("CheckBox5"),
                     QStringLiteral("CheckBox6")},
                    14, 48);
        // The route list goes below the two rows of table boxes, which sit at y 48 and 72.
        controle = lista(fModelo, fPrefixo, itensRotas(), QRect(14, 104, 300, 26));
        // The boxes are wired before the first rule pass, which then sets their initial enabled
        // state.
        for (QCheckBox* c : tabelasDaLinha(fModelo))
            liga(c);
        TRegrasRotasTronco::habilitaTabelasRotasInteligentes(static_cast<QComboBox*>(controle), tabelasDaLinha(fModelo));
        break;
    }
    case 5: controle = caixa(fModelo, fPrefixo, QStringLiteral("Ativado"), QRect(14, 26, 200, 22)); break;
    case 6: controle = caixa(fModelo, fPrefixo, QStringLiteral("Bloqueado"), QRect(14, 26, 200, 22)); break;
    case 8: controle = caixa(fModelo, fPrefixo, QStringLiteral("Ativado"), QRect(14, 26, 200, 22)); break;
    case 11:
    case 12: {
        QLabel* l = rotulo(fModelo, QStringLiteral("lblTempoLoop"),
                           definicao.sub == 11 ? QStringLiteral("Tempo de loop para bloqueio a cobrar:")
                                               : QStringLiteral("Tempo de espera loop para bloqueio a cobrar:"),
                           QRect(10, 30, 250, 22));
        // The caption over its field: beside it, it would not fit two rows across the page.
        l->setGeometry(12, 20, fModelo->width() - 24, 20);
        QSpinBox* s = criaSpinTempoLoop(fModelo, fPrefixo, this);
        s->setGeometry(12, 40, 66, 26);
        rotulo(fModelo, QStringLiteral("lblMs"), QStringLiteral("ms"), QRect(82, 42, 24, 22));
        controle = s;
        break;
    }
    default: break;
    }
    if (controle && definicao.sub != 11 && definicao.sub != 12)
        liga(controle);
    // Only the loop-time page (sub 11) gets this reload button.
    if (definicao.sub == 11) {
        // Reloads the page from the image.
        auto* btn = new QPushButton(QStringLiteral("campos"), this);
        btn->setObjectName(QStringLiteral("btn2"));
        btn->setGeometry(700, 2, 80, 26);
        connect(btn, &QPushButton::clicked, this, [this] {
            // Reloads from the image first, then marks the page as shown.
            atualizaCampos();
            marcaMostrado();
        });
    }
}

// Wiring applies only to the smart-route page (sub 4). Combos re-run the table rule, and boxes run
// the click rule against their own row, found with linhaDe.
void TPaginaTroncos::liga(QWidget* w)
{
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && definicao().sub == 4)
        connect(cb, &QComboBox::currentIndexChanged, this, [this, cb] { comboRotasChange(cb); });
    if (auto* c = qobject_cast<QCheckBox*>(w); c && definicao().sub == 4)
        connect(c, &QCheckBox::clicked, this, [this, c] {
            TRegrasRotasTronco::chkBoxRotasInteligentesTabela01Click(fEditor, c, listaRotasDaLinha(linhaDe(c)),
                                                                     tabelasDaLinha(linhaDe(c)));
        });
}

void TPaginaTroncos::ligaCopia(QWidget* copia, QWidget* modelo)
{
    // Copies of loop-time spin boxes get their own editingFinished connection, because connections
    // are not copied along with the widget.
    if (auto* s = qobject_cast<QSpinBox*>(copia); s && s->property("tempoLoop").toBool())
        ligaSaidaTempoLoop(s);
    // Copies are made enabled: the table boxes follow their template.
    if (modelo)
        copia->setEnabled(modelo->isEnabled());
    // Spin box copies take this page as their filter. Every other copy goes through liga.
    if (qobject_cast<QSpinBox*>(copia))
        copia->installEventFilter(this);
    else
        liga(copia);
}

bool TPaginaTroncos::eventFilter(QObject* o, QEvent* e)
{
    // The exit rule runs, and the base filter still decides whether the event is consumed.
    saidaDeTempoLoop(o, e);
    return TPaginaPabx::eventFilter(o, e);
}

// Looks only at the row's direct children, by tag. A tag missing from 1..6 leaves a null slot, and
// a null row gives all nulls.
std::array<QCheckBox*, 6> TPaginaTroncos::tabelasDaLinha(const QWidget* linha)
{
    std::array<QCheckBox*, 6> a{};
    if (!linha)
        return a;
    for (QCheckBox* c : linha->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
        const int t = TCloneComponente::tag(c);
        if (t >= 1 && t <= 6)
            a[t - 1] = c;
    }
    return a;
}

QComboBox* TPaginaTroncos::listaRotasDaLinha(const QWidget* linha)
{
    // Takes the first direct-child combo. In a smart-route row, that is the route list.
    return linha ? linha->findChild<QComboBox*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TPaginaTroncos::comboRotasChange(QComboBox* cb)
{
    TRegrasRotasTronco::habilitaTabelasRotasInteligentes(cb, tabelasDaLinha(linhaDe(cb)));
}

// Writes each trunk row to E2Prom under the trunk number taken from the row's tag.
void TPaginaTroncos::atualizaMAT()
{
    TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    const int sub = definicao().sub;
    for (QGroupBox* linha : linhas()) {
        const int tronco = TCloneComponente::tag(linha);
        switch (sub) {
        case 0:
        case 1:
        case 2: {
            auto* cb = linha->findChild<QComboBox*>();
            if (!cb)
                break;
            if (sub == 0)
                TConv::gravaCapacidade(e2, tronco, cb->currentIndex());
            else if (sub == 1)
                TConv::gravaDiscagem(e2, tronco, cb->currentIndex());
            else
                TConv::gravaMoneySave(e2, tronco, cb->currentIndex());
            break;
        }
        case 4: {
            std::array<bool, 6> t{};
            const auto caixas = tabelasDaLinha(linha);
            for (int i = 0; i < 6; ++i)
                t[i] = caixas[i] && caixas[i]->isChecked();
            QComboBox* cb = listaRotasDaLinha(linha);
            // With no route list, index 0 is converted.
            TConv::gravaRotasInteligentes(e2, tronco, TConv::rotaInteligenteParaByte(cb ? cb->currentIndex() : 0), t);
            break;
        }
        case 5:
        case 6:
        case 8:
            if (auto* c = linha->findChild<QCheckBox*>())
                TConv::gravaChave(e2, chaveDaPagina(sub), tronco, c->isChecked());
            break;
        case 11:
        case 12:
            if (auto* s = linha->findChild<QSpinBox*>()) {
                if (sub == 11)
                    TConv::gravaTempoLoop(e2, tronco, s->cleanText());
                else
                    TConv::gravaTempoEsperaLoop(e2, tronco, s->cleanText());
            }
            break;
        default: break;
        }
    }
}

// Reloads each trunk row from E2Prom. The editor flag that gates the smart-route warning is off
// while sub 4 loads and is turned back on afterwards.
void TPaginaTroncos::atualizaCampos()
{
    const TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    const int sub = definicao().sub;
    if (sub == 4)
        fEditor.fPermiteTestarChecksRotasInteligentesTronco = false;
    for (QGroupBox* linha : linhas()) {
        const int tronco = TCloneComponente::tag(linha);
        switch (sub) {
        case 0:
        case 1:
        case 2: {
            auto* cb = linha->findChild<QComboBox*>();
            if (!cb)
                break;
            if (sub == 0) {
                // An empty result leaves the capacity combo unchanged.
                if (const auto i = TConv::carregaCapacidade(e2, tronco))
                    cb->setCurrentIndex(*i);
            } else {
                const int i = sub == 1 ? TConv::carregaDiscagem(e2, tronco) : TConv::carregaMoneySave(e2, tronco);
                // An index outside the list keeps the combo's current choice.
                if (i >= 0 && i < cb->count())
                    cb->setCurrentIndex(i);
            }
            break;
        }
        case 4: {
            const TConv::TRotas r = TConv::carregaRotasInteligentes(e2, tronco);
            const auto caixas = tabelasDaLinha(linha);
            // The boxes are set first, so the rule pass that follows sees the loaded checks.
            for (int i = 0; i < 6; ++i)
                if (caixas[i])
                    caixas[i]->setChecked(r.tabelas[i]);
            if (QComboBox* cb = listaRotasDaLinha(linha)) {
                // Signals are blocked so comboRotasChange runs once, explicitly, after the index
                // is set. For example, a trunk not on "Por tabela" ends with all boxes unchecked
                // and disabled, even when r.tabelas had bits set.
                const QSignalBlocker b(cb);
                cb->setCurrentIndex(TConv::itemRotas(r));
                comboRotasChange(cb);
            }
            break;
        }
        case 5:
        case 6:
        case 8:
            if (auto* c = linha->findChild<QCheckBox*>())
                c->setChecked(TConv::carregaChave(e2, chaveDaPagina(sub), tronco));
            break;
        case 11:
        case 12:
            if (auto* s = linha->findChild<QSpinBox*>())
                s->setValue(sub == 11 ? TConv::carregaTempoLoop(e2, tronco) : TConv::carregaTempoEsperaLoop(e2, tronco));
            break;
        default: break;
        }
    }
    if (sub == 4)
        fEditor.fPermiteTestarChecksRotasInteligentesTronco = true;
}

// ---- individual trunk page ---------------------------------------------------------------

TPaginaTroncoIndividual::TPaginaTroncoIndividual(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                                                 QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    // The container is sized 770 by 520 so that all the group boxes fit inside the scroll area.
    criaScroll(QStringLiteral("scrTroncoIndividual"));
    QWidget* c = container();
    c->resize(770, 520);
    auto grupo = [c](const char* nome, const QString& titulo, QRect g) {
        auto* gb = new QGroupBox(titulo, c);
        gb->setObjectName(QLatin1String(nome));
        gb->setGeometry(g);
        return gb;
    };
    QGroupBox* id = grupo("gbIdentificacaoTroncoIndividual", QStringLiteral("Identificação"), QRect(10, 6, 360, 64));
    rotulo(id, QStringLiteral("lblTroncoInd"), QStringLiteral("Tronco:"), QRect(12, 28, 60, 22));
    fTronco = new QComboBox(id);
    fTronco->setObjectName(QStringLiteral("cbNumFisicoTroncoIndividual"));
    fTronco->setGeometry(80, 26, 90, 26);
    // activated fires only on a user pick, so changing fTronco from code does not reload the page.
    connect(fTronco, &QComboBox::activated, this, [this] { cbNumFisicoTroncoIndividualClick(); });

    fCapacidade = lista(grupo("GroupBox3", QStringLiteral("Capacidade"), QRect(10, 76, 360, 64)),
                        QStringLiteral("cbCapacidadeTroncoInd"), itensCapacidade(), QRect(12, 26, 330, 26));
    fDiscagem = lista(grupo("GroupBox4", QStringLiteral("Discagem externa"), QRect(10, 146, 360, 64)),
                      QStringLiteral("cbDiscagemExternaTroncoInd"), itensDiscagem(), QRect(12, 26, 330, 26));
    fMoneySave = lista(grupo("GroupBox5", QStringLiteral("Money save"), QRect(10, 216, 360, 64)),
                       QStringLiteral("cbConfigMoneySaveTroncoInd"), itensMoneySave(), QRect(12, 26, 330, 26));

    fGbRotas = grupo("gbRotasInteligentesTroncoInd", QStringLiteral("Rotas inteligentes"), QRect(390, 6, 370, 150));
    rotulo(fGbRotas, QStringLiteral("lblRotasInteligentesTroncoInd"),
           QStringLiteral("Seleção de linha de rota inteligente:"), QRect(12, 24, 300, 20));
    criaTabelas(fGbRotas,
                {QStringLiteral("CheckBox7"), QStringLiteral("CheckBox8"), QStringLiteral("CheckBox9"),
                 QStringLiteral("CheckBox10"), QStringLiteral("CheckBox11"), QStringLiteral("CheckBox12")},
                12, 48);
    fRotas = lista(fGbRotas, QStringLiteral("cmbBoxRotasInteligenteTroncoInd"), itensRotas(), QRect(12, 104, 330, 26));
    // Same rules as the per-trunk page, applied here to the single group of six boxes.
    connect(fRotas, &QComboBox::currentIndexChanged, this, [this] {
        TRegrasRotasTronco::habilitaTabelasRotasInteligentes(fRotas, TPaginaTroncos::tabelasDaLinha(fGbRotas));
    });
    for (QCheckBox* cx : TPaginaTroncos::tabelasDaLinha(fGbRotas))
        connect(cx, &QCheckBox::clicked, this, [this, cx] {
            TRegrasRotasTronco::chkBoxRotasInteligentesTabela01Click(fEditor, cx, fRotas,
                                                                     TPaginaTroncos::tabelasDaLinha(fGbRotas));
        });
    // Sets the boxes' initial enabled state from the list's first item.
    TRegrasRotasTronco::habilitaTabelasRotasInteligentes(fRotas, TPaginaTroncos::tabelasDaLinha(fGbRotas));

    QGroupBox* ativar = grupo("GroupBox7", QStringLiteral("Ativar"), QRect(390, 162, 370, 100));
    fAtendimento = caixa(ativar, QStringLiteral("chkAtendimentoAutomaticoTroncoInd"),
                         QStringLiteral("Atendimento automático"), QRect(12, 24, 330, 22));
    fCobrar = caixa(ativar, QStringLiteral("chkBloqChamadaCobrarTroncoInd"),
                    QStringLiteral("Bloqueio de chamada a cobrar"), QRect(12, 48, 330, 22));
    fExecutiva = caixa(ativar, QStringLiteral("chkRotaExecutivaTroncoInd"), QStringLiteral("Rota executiva"),
                       QRect(12, 72, 330, 22));

    QGroupBox* cobrar = grupo("GroupBox16", QStringLiteral("Chamada a cobrar"), QRect(10, 290, 750, 90));
    rotulo(cobrar, QStringLiteral("lblTempoLoopTroncoInd"), QStringLiteral("Tempo de loop para bloqueio a cobrar:"),
           QRect(12, 26, 290, 22));
    // This page is the filter for both loop-time fields.
    fLoop = criaSpinTempoLoop(cobrar, QStringLiteral("spnTempoLoopTroncoInd"), this);
    fLoop->setGeometry(310, 24, 70, 26);
    rotulo(cobrar, QStringLiteral("lblMsLoopInd"), QStringLiteral("ms"), QRect(384, 26, 24, 22));
    rotulo(cobrar, QStringLiteral("lblTempoEsperaLoopTroncoInd"),
           QStringLiteral("Tempo de espera loop para bloqueio a cobrar:"), QRect(12, 56, 290, 22));
    fEsperaLoop = criaSpinTempoLoop(cobrar, QStringLiteral("spnTempoEsperaLoopTroncoInd"), this);
    fEsperaLoop->setGeometry(310, 54, 70, 26);
    rotulo(cobrar, QStringLiteral("lblMsEsperaInd"), QStringLiteral("ms"), QRect(384, 56, 24, 22));
}

bool TPaginaTroncoIndividual::eventFilter(QObject* o, QEvent* e)
{
    saidaDeTempoLoop(o, e);
    return TPaginaPabx::eventFilter(o, e);
}

// A trunk number is parsed from the combo text. Empty or non-numeric text gives 0.
int TPaginaTroncoIndividual::portaEscolhida() const { return fTronco->currentText().toInt(); }

void TPaginaTroncoIndividual::atualizaMATtroncoIndividual()
{
    // The trunk the controls stand for; what the user did not change there
    // keeps its bytes (confirmaEdicoes).
    if (fEditor.troncoIndividualAnterior != 0)
        lerDadosCamposTroncoIndividualSetaMAT(fEditor.troncoIndividualAnterior);
}

// Writes every setting of the controls to the given trunk. All six table boxes exist because
// criaTabelas created them.
void TPaginaTroncoIndividual::lerDadosCamposTroncoIndividualSetaMAT(int tronco)
{
    TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    TConv::gravaCapacidade(e2, tronco, fCapacidade->currentIndex());
    TConv::gravaDiscagem(e2, tronco, fDiscagem->currentIndex());
    TConv::gravaMoneySave(e2, tronco, fMoneySave->currentIndex());
    std::array<bool, 6> t{};
    const auto caixas = TPaginaTroncos::tabelasDaLinha(fGbRotas);
    for (int i = 0; i < 6; ++i)
        t[i] = caixas[i]->isChecked();
    TConv::gravaRotasInteligentes(e2, tronco, TConv::rotaInteligenteParaByte(fRotas->currentIndex()), t);
    TConv::gravaChave(e2, TIdParametroPabx::BloqAtendimentoAutomatico, tronco, fAtendimento->isChecked());
    TConv::gravaChave(e2, TIdParametroPabx::BloqChamadaCobrar, tronco, fCobrar->isChecked());
    TConv::gravaChave(e2, TIdParametroPabx::BloqRotaExecutivaTronco, tronco, fExecutiva->isChecked());
    // Written also while the group box is hidden (older hardware).
    TConv::gravaTempoLoop(e2, tronco, fLoop->cleanText());
    TConv::gravaTempoEsperaLoop(e2, tronco, fEsperaLoop->cleanText());
}

void TPaginaTroncoIndividual::atualizaCamposTroncoIndividual()
{
    // A trunk of 0 or less, as with no selection, leaves the controls as they are.
    const int tronco = portaEscolhida();
    if (tronco <= 0)
        return;
    const TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    if (const auto i = TConv::carregaCapacidade(e2, tronco))
        fCapacidade->setCurrentIndex(*i);
    const int d = TConv::carregaDiscagem(e2, tronco);
    if (d >= 0 && d < fDiscagem->count())
        fDiscagem->setCurrentIndex(d);
    const int m = TConv::carregaMoneySave(e2, tronco);
    if (m >= 0 && m < fMoneySave->count())
        fMoneySave->setCurrentIndex(m);

    // The editor flag stays off while the route controls are set from code.
    fEditor.fPermiteTestarChecksRotasInteligentesTronco = false;
    const TConv::TRotas r = TConv::carregaRotasInteligentes(e2, tronco);
    {
        const QSignalBlocker b(fRotas);
        // Signals are blocked, so the table rule is not run here.
        fRotas->setCurrentIndex(TConv::itemRotas(r));
    }
    const auto caixas = TPaginaTroncos::tabelasDaLinha(fGbRotas);
    for (int i = 0; i < 6; ++i) {
        // The boxes are enabled from the loaded data, through algumaTabela, not from the list
        // index.
        caixas[i]->setEnabled(r.algumaTabela());
        caixas[i]->setChecked(r.tabelas[i]);
    }
    fEditor.fPermiteTestarChecksRotasInteligentesTronco = true;

    fAtendimento->setChecked(TConv::carregaChave(e2, TIdParametroPabx::BloqAtendimentoAutomatico, tronco));
    fCobrar->setChecked(TConv::carregaChave(e2, TIdParametroPabx::BloqChamadaCobrar, tronco));
    fExecutiva->setChecked(TConv::carregaChave(e2, TIdParametroPabx::BloqRotaExecutivaTronco, tronco));
    fLoop->setValue(TConv::carregaTempoLoop(e2, tronco));
    fEsperaLoop->setValue(TConv::carregaTempoEsperaLoop(e2, tronco));
}

void TPaginaTroncoIndividual::cbNumFisicoTroncoIndividualClick()
{
    // Runs while troncoIndividualAnterior still names the trunk the controls show, so its pending
    // edits stay tied to that trunk.
    confirmaEdicoes();
    // Stored as quint8: a port above 255 wraps, for example 260 becomes 4.
    fEditor.troncoIndividualAnterior = quint8(portaEscolhida());
    atualizaCamposTroncoIndividual();
    marcaMostrado();
}
