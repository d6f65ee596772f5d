/*
 * Builds the editor pages for the PABX number tables: a reusable grid widget over an in-memory
 * table model, pages that each edit one table, and a page of six prefix tables. The grid keeps the
 * view selection, the model's current row and the side edit controls in step. Edits made in a
 * control go to the model through setValorAtual. A flag stops mostraLinha, which fills the
 * controls from the model, from writing its own values back. On each page, atualizaCampos reads
 * the table's E2Prom parameter through TTabelasNumerosPabx::carrega, and atualizaMAT builds the
 * bytes with monta and writes them back with setParametro.
 */
#include "pabx/editor/tpaginatabelas.h"

#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/tpaginatroncos.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/tcpupabx.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

namespace {

using TEd = TGradeNumerosPabx::TEdicao;

// One entry per single-table page: the page's sub number, which table it edits, the object names
// for the model and the grid, and the edit controls to place beside the grid.
struct TDefinicaoTabela
{
    int sub;
    TTabelaNumerosPabx tipo;
    const char* tabela;
    const char* grade;
    QList<TEd> edicoes;
};

// The list is built once, on the first call, and lives until the program ends, so the pointers
// that definicaoDe returns stay valid.
const QList<TDefinicaoTabela>& definicoes()
{
    static const QList<TDefinicaoTabela> d = {
        {1, TTabelaNumerosPabx::AgendaColetiva, "vtblAgendaColetivaPabx", "dbgAgendaColetiva",
         {{"telefone", "dbedtAgendaColetivaTel", "Telefone:", TEd::Texto, 19}}},
        {4, TTabelaNumerosPabx::EncAutoChamadas, "vtblEncAutoChamadasExternas", "dbgEncAutoChamadasExternas",
         {{"telefone", "dbedtEncAutoChamadasExternas", "Telefone:", TEd::Texto, 19},
          {"ramal", "dbcbEncAutoChamadasExternasRamal", "Ramal:", TEd::ListaRamais, 4}}},
        {6, TTabelaNumerosPabx::TransbordoGeral, "vtblFilaTransbGeral", "dbgTransbordoGeral",
         {{"ramal", "dbcbRamalTransbGeral", "Ramal:", TEd::ListaRamais, 4}}},
        {8, TTabelaNumerosPabx::Grupos, "vtblGrupoAtendedor", "dbgGrupos",
         {{"tipo", "dbcbTipoGrupo", "Tipo:", TEd::ListaTipos, 20}}},
        {11, TTabelaNumerosPabx::CallBack, "vtblCallBack", "dbgCallback",
         {{"telefone", "dbedtTelefoneCallback", "Telefone:", TEd::Texto, 19},
          {"operadora", "dbEdtOperadora", "Operadora:", TEd::Texto, 2}}},
        {12, TTabelaNumerosPabx::CallBlock, "vtblCallBlock", "dbgCallblock",
         {{"telefone", "dbedtTelefoneCallblock", "Telefone:", TEd::Texto, 19}}},
        {13, TTabelaNumerosPabx::CallOpen, "vtblCallOpen", "dbgCallopen",
         {{"telefone", "dbedtTelefoneCallopen", "Telefone:", TEd::Texto, 19}}},
    };
    return d;
}

// Linear search by sub. It returns nullptr for a sub with no entry, such as 14, and the page
// constructor then leaves itself empty.
const TDefinicaoTabela* definicaoDe(int sub)
{
    for (const TDefinicaoTabela& d : definicoes())
        if (d.sub == sub)
            return &d;
    return nullptr;
}

// Gives the E2Prom parameter that holds each single-table kind. Prefixos has no single parameter:
// it falls out of the switch to table 1, and the prefix page uses tabelaPrefixos instead.
TIdParametroPabx campoImagem(TTabelaNumerosPabx t)
{
    switch (t) {
    case TTabelaNumerosPabx::AgendaColetiva: return TIdParametroPabx::NumAgendaColetiva;
    case TTabelaNumerosPabx::EncAutoChamadas: return TIdParametroPabx::NumEncAutoChamadasExternas;
    case TTabelaNumerosPabx::TransbordoGeral: return TIdParametroPabx::NumTransbordoGeralRamal;
    case TTabelaNumerosPabx::Grupos: return TIdParametroPabx::ConfigTipoAtendimentoGrupo;
    case TTabelaNumerosPabx::CallBack: return TIdParametroPabx::NumCallBack;
    case TTabelaNumerosPabx::CallBlock: return TIdParametroPabx::NumCallBlock;
    case TTabelaNumerosPabx::CallOpen: return TIdParametroPabx::NumCallOpen;
    case TTabelaNumerosPabx::Prefixos: break;
    }
    return TIdParametroPabx::NumPrefixosProgramaveisTabela1;
}

// k is 1-based and must be 1..6. For example, k = 3 reads ids[2], the parameter for prefix table
// 3.
TIdParametroPabx tabelaPrefixos(int k)
{
    static constexpr TIdParametroPabx ids[6] = {
        TIdParametroPabx::NumPrefixosProgramaveisTabela1, TIdParametroPabx::NumPrefixosProgramaveisTabela2,
        TIdParametroPabx::NumPrefixosProgramaveisTabela3, TIdParametroPabx::NumPrefixosProgramaveisTabela4,
        TIdParametroPabx::NumPrefixosProgramaveisTabela5, TIdParametroPabx::NumPrefixosProgramaveisTabela6};
    return ids[k - 1];
}

} // namespace

// ---- grid ------------------------------------------------------------------------------

TGradeNumerosPabx::TGradeNumerosPabx(TTabelaMemoriaPabx* tabela, const QString& nomeGrade,
                                     const QList<TEdicao>& edicoes, QWidget* parent)
    : QWidget(parent), fTabela(tabela)
{
    // Reparenting hands the model to this widget, so the model is destroyed with the grid.
    tabela->setParent(this);
    fGrade = new QTableView(this);
    fGrade->setObjectName(nomeGrade);
    fGrade->setModel(tabela);
    fGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place. All edits go through the side controls, which pass the
    // field name to setValorAtual.
    fGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrade->verticalHeader()->hide();
    fGrade->horizontalHeader()->setStretchLastSection(true);
    fGrade->setGeometry(0, 0, 420, 330);
    // A move of the view's current row becomes the model's current row. The model then emits
    // linhaAtualMudou, which the next connection handles.
    connect(fGrade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { fTabela->setLinhaAtual(i.row()); });
    connect(tabela, &TTabelaMemoriaPabx::linhaAtualMudou, this, [this](int linha) {
        // The view is moved only when it is not already on that row. A negative row (no current
        // row) leaves the view alone but still refreshes the controls, and mostraLinha then
        // disables them.
        if (linha >= 0 && fGrade->currentIndex().row() != linha)
            fGrade->setCurrentIndex(fTabela->index(linha, 0));
        mostraLinha();
    });
    // After a reset, for example when carrega reloads the rows, the controls re-read the current
    // row.
    connect(tabela, &QAbstractItemModel::modelReset, this, [this] { mostraLinha(); });

    // Navigator: first, prior, next, last, cancel.
    struct TBotao
    {
        const char* nome;
        const char* texto;
        const char* dica;
    };
    // Each button's object name is the grid name plus b.nome without its "btn" prefix. For
    // example, "dbgGrupos" with "btnPrimeiro" gives "dbgGruposPrimeiro".
    const TBotao botoes[] = {{"btnPrimeiro", "|<", "Primeiro"}, {"btnAnterior", "<", "Anterior"},
                             {"btnProximo", ">", "Próximo"}, {"btnUltimo", ">|", "Último"},
                             {"btnCancelar", "X", "Cancelar"}};
    // Each button is 40 wide with a 2-pixel gap, so x runs 0, 42, 84, 126, 168 for the five
    // buttons.
    int x = 0;
    for (const TBotao& b : botoes) {
        auto* p = new QPushButton(QString::fromUtf8(b.texto), this);
        p->setObjectName(nomeGrade + QLatin1String(b.nome).mid(3));
        p->setToolTip(QString::fromUtf8(b.dica));
        p->setGeometry(x, 336, 40, 26);
        x += 42;
        const QString nome = QLatin1String(b.nome);
        connect(p, &QPushButton::clicked, this, [this, nome] {
            // Row indexes are computed here with no bounds check. For example, "Anterior" on row 0
            // passes -1, and "Próximo" on the last row passes n.
            const int n = fTabela->linhas();
            const int a = fTabela->linhaAtual();
            if (nome == QLatin1String("btnPrimeiro"))
                fTabela->setLinhaAtual(0);
            else if (nome == QLatin1String("btnAnterior"))
                fTabela->setLinhaAtual(a - 1);
            else if (nome == QLatin1String("btnProximo"))
                fTabela->setLinhaAtual(a + 1);
            else if (nome == QLatin1String("btnUltimo"))
                fTabela->setLinhaAtual(n - 1);
            else
                fTabela->cancela();
        });
    }

    auto* lblEdicao = new QLabel(QStringLiteral("Edição"), this);
    lblEdicao->setObjectName(nomeGrade + QStringLiteral("Edicao"));
    lblEdicao->setGeometry(440, 0, 200, 22);
    // Edit rows start at y 30 and step 34, so a second field sits at y 64.
    int y = 30;
    for (const TEdicao& e : edicoes) {
        auto* l = new QLabel(QString::fromUtf8(e.legenda), this);
        l->setGeometry(440, y + 2, 80, 22);
        const QString campo = QLatin1String(e.campo);
        if (e.tipo == TEdicao::Texto) {
            auto* ed = new QLineEdit(this);
            ed->setObjectName(QLatin1String(e.nome));
            ed->setMaxLength(e.largura);
            // The key filter allows digits only, or digits plus the sharp sign when sustenido is
            // set.
            TFiltrosTeclasPabx::aplica(ed, e.sustenido ? TFiltroTeclasPabx::DigitosSustenido : TFiltroTeclasPabx::Digitos);
            ed->setGeometry(524, y, 200, 26);
            connect(ed, &QLineEdit::textChanged, this, [this, campo](const QString& t) {
                // Skipped while mostraLinha is filling the controls. Without this check, showing a
                // row would write it back and emit campoEditado.
                if (fMostrando)
                    return;
                fTabela->setValorAtual(campo, t);
                emit campoEditado(campo, t);
            });
            // The map is keyed by field name and iterates in key order. controle() and mostraLinha
            // look controls up through it.
            fControles.insert(campo, ed);
        } else {
            auto* cb = new QComboBox(this);
            cb->setObjectName(QLatin1String(e.nome));
            cb->setGeometry(524, y, 200, 26);
            if (e.tipo == TEdicao::ListaTipos) {
                // The blank first entry lets an empty value show as index 0.
                cb->addItem(QString());
                cb->addItems(TTabelasNumerosPabx::tiposGrupo());
            } else {
                // Extension combos get no items here. The property marks them so that listasRamais
                // returns them.
                cb->setProperty("listaRamais", true);
            }
            connect(cb, &QComboBox::currentIndexChanged, this, [this, campo, cb] {
                if (fMostrando)
                    return;
                fTabela->setValorAtual(campo, cb->currentText());
                emit campoEditado(campo, cb->currentText());
            });
            fControles.insert(campo, cb);
        }
        y += 34;
    }
}

// Returns the controls flagged listaRamais. The static cast holds because only combo boxes ever
// get that flag.
QList<QComboBox*> TGradeNumerosPabx::listasRamais() const
{
    QList<QComboBox*> l;
    for (QWidget* w : fControles)
        if (w->property("listaRamais").toBool())
            l << static_cast<QComboBox*>(w);
    return l;
}

// Fills every control from the model's current row, with fMostrando set so that the change
// handlers do nothing.
void TGradeNumerosPabx::mostraLinha()
{
    fMostrando = true;
    for (auto it = fControles.cbegin(); it != fControles.cend(); ++it) {
        const QString v = fTabela->valorAtual(it.key());
        if (auto* ed = qobject_cast<QLineEdit*>(it.value())) {
            ed->setText(v);
        } else if (auto* cb = qobject_cast<QComboBox*>(it.value())) {
            const int i = cb->findText(v);
            // A value that is not in the list shows as index 0 when it is empty and as -1 (no
            // selection) otherwise. For example, "" on the types list picks the blank item, while
            // an unknown extension "205" leaves the combo blank.
            cb->setCurrentIndex(i >= 0 ? i : (v.isEmpty() ? 0 : -1));
        }
        // The controls can be edited only while the model has a current row.
        it.value()->setEnabled(fTabela->linhaAtual() >= 0);
    }
    fMostrando = false;
}

// ---- one-table pages ----------------------------------------------------------------------

TPaginaTabelaNumeros::TPaginaTabelaNumeros(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                                           QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    const TDefinicaoTabela* d = definicaoDe(definicao.sub);
    // When sub has no definition, fGrade stays null. atualizaMAT and atualizaCampos check for
    // that.
    if (!d)
        return;
    fTipo = d->tipo;
    // cria builds the model, and the grid then takes ownership of it.
    fGrade = new TGradeNumerosPabx(TTabelasNumerosPabx::cria(d->tipo, QLatin1String(d->tabela)),
                                   QLatin1String(d->grade), d->edicoes, this);
    fGrade->setGeometry(10, alturaCabecalho + 8, 776, 380);
    // Every field edit passes through regras, which enforces rules between fields of the same row.
    connect(fGrade, &TGradeNumerosPabx::campoEditado, this, &TPaginaTabelaNumeros::regras);
    if (fTipo == TTabelaNumerosPabx::TransbordoGeral) {
        auto* gb = new QGroupBox(QStringLiteral("Configurações"), fGrade);
        gb->setObjectName(QStringLiteral("gbConfigTransbGeral"));
        // The box sits at y 80 inside the grid, below the only edit control of this table, which
        // is at y 30.
        gb->setGeometry(440, 80, 330, 70);
        auto* l = new QLabel(QStringLiteral("Número de vezes de repetição da fila de transbordo:"), gb);
        l->setGeometry(10, 26, 250, 36);
        l->setWordWrap(true);
        fRepeticoes = new QSpinBox(gb);
        fRepeticoes->setObjectName(QStringLiteral("spnToquesTansbGeral"));
        // The repetition count is limited to 1..5.
        fRepeticoes->setRange(1, 5);
        fRepeticoes->setGeometry(266, 30, 50, 26);
    }
    // Rows exist before the first refresh, empty.
    TTabelasNumerosPabx::carrega(fTipo, *fGrade->tabela(), QByteArray(), fEditor.cpu().EndFlexivelRamais());
}

// Keeps dependent fields of the current row consistent after a user edit, then re-shows the row.
// mostraLinha sets fMostrando, so the cleared controls do not call regras again.
void TPaginaTabelaNumeros::regras(const QString& campo, const QString& texto)
{
    TTabelaMemoriaPabx* t = fGrade->tabela();
    // On automatic forwarding, clearing either the phone or the extension clears the other. Any
    // other edit returns before refreshing.
    if (fTipo == TTabelaNumerosPabx::EncAutoChamadas) {
        // A forwarding needs both the number and the extension.
        if (campo == QLatin1String("telefone") && texto.isEmpty())
            t->setValorAtual(QStringLiteral("ramal"), QString());
        else if (campo == QLatin1String("ramal") && texto.isEmpty())
            t->setValorAtual(QStringLiteral("telefone"), QString());
        else
            return;
        fGrade->mostraLinha();
    } else if (fTipo == TTabelaNumerosPabx::CallBack && campo == QLatin1String("telefone") && texto.isEmpty()) {
        t->setValorAtual(QStringLiteral("operadora"), QString());
        fGrade->mostraLinha();
    }
}

// Serializes the whole table with monta and stores it at index 0 of the table's parameter. A page
// with no definition writes nothing.
void TPaginaTabelaNumeros::atualizaMAT()
{
    if (!fGrade)
        return;
    TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    e2.setParametro(campoImagem(fTipo), 0,
                    TTabelasNumerosPabx::monta(fTipo, *fGrade->tabela(), fEditor.cpu().EndFlexivelRamais()));
    if (fRepeticoes)
        e2.setNumRingsTransbordoGeral(QByteArray(1, char(fRepeticoes->value())));
}

// Reloads the table from E2Prom and stays on the same row where possible.
void TPaginaTabelaNumeros::atualizaCampos()
{
    if (!fGrade)
        return;
    TTabelaMemoriaPabx* t = fGrade->tabela();
    const int atual = t->linhaAtual();
    const TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    TTabelasNumerosPabx::carrega(fTipo, *t, e2.getParametro(campoImagem(fTipo), 0), fEditor.cpu().EndFlexivelRamais());
    // qMax keeps the row at 0 or above. For example, a table with no current row (-1) comes back
    // on row 0.
    t->setLinhaAtual(qMax(0, atual));
    // Called explicitly so the controls reflect the restored row even when setLinhaAtual emits
    // nothing.
    fGrade->mostraLinha();
    if (fRepeticoes) {
        const QByteArray b = e2.getNumRingsTransbordoGeral();
        // An empty value shows 1. Otherwise the first byte is read as unsigned, so 0xFF shows as
        // 255, not -1.
        fRepeticoes->setValue(b.isEmpty() ? 1 : quint8(b.at(0)));
    }
}

// ---- prefix tables ----------------------------------------------------------------------------

TPaginaPrefixos::TPaginaPrefixos(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    // One tab per prefix table, k from 1 to 6. Each grid's model, grid and edit field names end in
    // k.
    fPaginas = new QTabWidget(this);
    fPaginas->setObjectName(QStringLiteral("PgCntTabelas"));
    fPaginas->setGeometry(6, alturaCabecalho + 4, 782, 404);
    for (int k = 1; k <= 6; ++k) {
        const QString n = QString::number(k);
        const QByteArray nomeEdit = "DBEdtPrefProgTabela" + n.toLatin1();
        // nomeEdit lives only for this iteration. That is enough, because the grid constructor
        // copies the name into the object name and does not keep edicoes.
        const QList<TEd> ed = {{"telefone", nomeEdit.constData(), "Telefone:", TEd::Texto, 19, true}};
        auto* g = new TGradeNumerosPabx(
            TTabelasNumerosPabx::cria(TTabelaNumerosPabx::Prefixos, QStringLiteral("vtblPrefProgTabela") + n),
            QStringLiteral("dbgPrefProgTabela") + n, ed, nullptr);
        // The grid is created without a parent, and addTab reparents it into the tab widget.
        fPaginas->addTab(g, QStringLiteral("Tabela ") + n);
        fGrades << g;
        // Starting from empty bytes gives each table its rows before the first refresh.
        carregaTabelaPrefixos(g, QByteArray());
    }
}

QByteArray TPaginaPrefixos::montaTabelaPrefixos(const TGradeNumerosPabx* grade) const
{
    // Prefix tables take no extension address, so an empty value is passed.
    return TTabelasNumerosPabx::monta(TTabelaNumerosPabx::Prefixos, *grade->tabela(), {});
}

// Reloads one prefix table from the given bytes, keeping the row position as atualizaCampos does,
// for example -1 becomes 0.
void TPaginaPrefixos::carregaTabelaPrefixos(TGradeNumerosPabx* grade, const QByteArray& dados)
{
    const int atual = grade->tabela()->linhaAtual();
    TTabelasNumerosPabx::carrega(TTabelaNumerosPabx::Prefixos, *grade->tabela(), dados, {});
    grade->tabela()->setLinhaAtual(qMax(0, atual));
    grade->mostraLinha();
}

// Writes each of the six tables to its own parameter: tab k goes to tabelaPrefixos(k).
void TPaginaPrefixos::atualizaMATprefixos()
{
    TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    for (int k = 1; k <= 6; ++k)
        e2.setParametro(tabelaPrefixos(k), 0, montaTabelaPrefixos(grade(k)));
}

// The reverse of atualizaMATprefixos: each tab is reloaded from its own parameter.
void TPaginaPrefixos::atualizaCamposPrefixos()
{
    const TE2PromPabx& e2 = fEditor.cpu().E2Prom();
    for (int k = 1; k <= 6; ++k)
        carregaTabelaPrefixos(grade(k), e2.getParametro(tabelaPrefixos(k), 0));
}
