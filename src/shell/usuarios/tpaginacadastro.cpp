/*
 * Shared browse-and-edit machinery for the register pages, with the table's current row as the
 * single source of truth. The constructor creates the six actions and the grid over the in-memory
 * table. A derived page must call montaPagina once its own fields exist; that lays out the page
 * and starts following the table. From then on, grid clicks and selection changes write the
 * current row, and linhaAtualMudou or modelReset bring the grid selection, the fields and the
 * "Alterar"/"Excluir" state back to it. habilitaEdicao switches between browsing and editing,
 * while salvar and excluir compare the conflict counter before and after a write to tell a
 * conflict from any other refusal.
 */
#include "shell/usuarios/tpaginacadastro.h"

#include "link/tnotificador.h"
#include "register/tservicoregistro.h"
#include "shell/nucleo/ttabelamemoria.h"
#include "shell/ttabelautils.h"
#include "shell/usuarios/tbotaoacao.h"
#include "shell/usuarios/tcolunasvisiveis.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

TPaginaCadastro::TPaginaCadastro(TTCompNoView& comp, TTabelaMemoria& tabela, bool& estaCriando,
                                 const QString& sufixo, const QString& nomeGrade, const QString& legendaLista,
                                 const QList<QPair<QString, QString>>& colunas, QWidget* parent)
    : QWidget(parent), fComp(comp), fTabela(tabela), fEstaCriando(estaCriando), fSufixo(sufixo)
{
    // Each action is owned by the page and named from its prefix plus the suffix, e.g. "actLer"
    // and "Usuario" give actLerUsuario, so two pages in one window never share a name.
    auto acao = [this](const char* prefixo, const char* texto) {
        auto* a = new QAction(QString::fromUtf8(texto), this);
        a->setObjectName(QLatin1String(prefixo) + fSufixo);
        return a;
    };
    actLer = acao("actLer", "Ler");
    actNovo = acao("actNovo", "Novo");
    actAlterar = acao("actAlterar", "Alterar");
    actSalvar = acao("actSalvar", "Salvar");
    actCancelar = acao("actCancelar", "Cancelar");
    actExcluir = acao("actExcluir", "Excluir");
    // "Salvar" and "Cancelar" only act on an open edit; habilitaEdicao switches them.
    actSalvar->setEnabled(false);
    actCancelar->setEnabled(false);

    fLista = new QGroupBox(legendaLista, this);
    fLista->setObjectName(QStringLiteral("gbLista") + fSufixo);
    fGrade = new QTableView(fLista);
    fGrade->setObjectName(nomeGrade);
    // The grid sees only the listed (field, caption) columns of the table; the adapter is parented
    // to the grid and goes with it.
    fGrade->setModel(new TColunasVisiveis(&fTabela, colunas, fGrade));
    TTabelaUtils::configuraGrade(fGrade);
    fGrade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* l = new QVBoxLayout(fLista);
    l->addWidget(fGrade);

    connect(actLer, &QAction::triggered, this, &TPaginaCadastro::ler);
    connect(actNovo, &QAction::triggered, this, [this] { novoOuAlterar(true); });
    connect(actAlterar, &QAction::triggered, this, [this] { novoOuAlterar(false); });
    connect(actSalvar, &QAction::triggered, this, &TPaginaCadastro::salvar);
    connect(actCancelar, &QAction::triggered, this, [this] { habilitaEdicao(false); });
    connect(actExcluir, &QAction::triggered, this, &TPaginaCadastro::excluir);
    // Clicks cannot arrive mid-edit, because the list box holding the grid is disabled while
    // editing.
    connect(fGrade, &QTableView::clicked, this, [this](const QModelIndex& i) { fTabela.setLinhaAtual(i.row()); });
    connect(fGrade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // Selection changes made in code while editing, such as sincronizaGrade after a
                // reset, must not move the row the table holds open.
                if (!fEditando && atual.isValid())
                    fTabela.setLinhaAtual(atual.row());
            });
}

void TPaginaCadastro::montaPagina(QGroupBox* dados, QWidget* acima, QLayout* abaixo)
{
    // The six buttons fill a three-column grid: entry i goes to row i / 3, column i % 3, e.g.
    // "Excluir" (i = 5) lands at row 1, column 2.
    auto* botoes = new QGridLayout;
    botoes->setHorizontalSpacing(6);
    botoes->setVerticalSpacing(6);
    const QList<QPair<QAction*, const char*>> lista{{actLer, "btnLer"},           {actNovo, "btnNovo"},
                                                    {actAlterar, "btnAlterar"},   {actSalvar, "btnSalvar"},
                                                    {actCancelar, "btnCancelar"}, {actExcluir, "btnExcluir"}};
    for (int i = 0; i < lista.size(); ++i) {
        auto* b = new TBotaoAcao(lista[i].first, QLatin1String(lista[i].second) + fSufixo, this);
        // Only these two buttons are filtered, so the focus move in eventFilter follows starting
        // an edit.
        if (lista[i].first == actNovo || lista[i].first == actAlterar)
            b->installEventFilter(this);
        botoes->addWidget(b, i / 3, i % 3);
    }
    auto* direita = new QVBoxLayout;
    if (acima)
        direita->addWidget(acima);
    direita->addWidget(dados);
    direita->addLayout(botoes);
    direita->addStretch(1);
    if (abaixo)
        direita->addLayout(abaixo);
    // A fixed detail width leaves all spare width to the grid, which has stretch factor 1.
    dados->setFixedWidth(330);

    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(8, 8, 8, 8);
    principal->setSpacing(10);
    principal->addWidget(fLista, 1);
    principal->addLayout(direita);

    // Only now are the derived page's fields there to follow the table.
    auto segue = [this] {
        sincronizaGrade();
        mostraLinha();
        habilitaAlterarExcluir();
    };
    // A row change and a full reset run the same refresh.
    connect(&fTabela, &TTabelaMemoria::linhaAtualMudou, this, segue);
    connect(&fTabela, &QAbstractItemModel::modelReset, this, segue);

    // The page starts browsing, with read-only fields showing whatever row the table already
    // holds.
    habilitaCampos(false);
    sincronizaGrade();
    mostraLinha();
    habilitaAlterarExcluir();
}

// The event is always passed on to the base class, so the buttons keep their own Leave handling.
bool TPaginaCadastro::eventFilter(QObject* o, QEvent* e)
{
    // Moving the mouse off "Novo" or "Alterar" readies the name field for typing.
    if (e->type() == QEvent::Leave && fEditando)
        if (QWidget* c = primeiroCampo())
            c->setFocus(Qt::MouseFocusReason);
    return QWidget::eventFilter(o, e);
}

void TPaginaCadastro::hideEvent(QHideEvent* e)
{
    // Another page shown (not the window minimised): an unsaved edit would stay
    // half-done in the shared table, so it is cancelled.
    if (!e->spontaneous() && fEditando)
        habilitaEdicao(false);
    QWidget::hideEvent(e);
}

const QString TPaginaCadastro::msgRegistroEmEdicao =
    QStringLiteral("O registro em edição não foi salvo.\rO que deseja fazer com ele?");

// True when nothing is being edited, when the edit was saved, or when it was discarded. salvar
// leaves edit mode on success or on a conflict; any other refusal keeps fEditando set, so false is
// returned.
bool TPaginaCadastro::podeDeixarRegistro()
{
    if (!fEditando)
        return true;
    // Each value is a button's position in the list handed to escolha.
    enum { Salvar, Descartar, Cancelar };
    switch (TNotificador::escolha(msgRegistroEmEdicao,
                                  {QStringLiteral("Salvar"), QStringLiteral("Descartar"), QStringLiteral("Cancelar")},
                                  Cancelar)) {
    case Salvar:
        salvar();
        return !fEditando;
    case Descartar:
        habilitaEdicao(false);
        return true;
    // Any other answer, "Cancelar" included, keeps the user on the page.
    default:
        return false;
    }
}

// The root comes first when it is a page itself. The pages are asked in order, and the first
// refusal stops the walk, so the pages after it are not asked.
bool TPaginaCadastro::podemDeixarRegistros(QWidget* raiz)
{
    if (!raiz)
        return true;
    QList<TPaginaCadastro*> paginas = raiz->findChildren<TPaginaCadastro*>();
    // findChildren does not include the object itself, so a page passed directly is added in
    // front.
    if (auto* p = qobject_cast<TPaginaCadastro*>(raiz))
        paginas.prepend(p);
    for (TPaginaCadastro* p : paginas)
        if (!p->podeDeixarRegistro())
            return false;
    return true;
}

void TPaginaCadastro::sincronizaGrade()
{
    const int linha = fTabela.linhaAtual();
    QItemSelectionModel* sel = fGrade->selectionModel();
    if (linha < 0) {
        sel->clearSelection();
        return;
    }
    // The selection is touched only when it differs from the table, so no needless
    // currentRowChanged is emitted.
    if (sel->currentIndex().row() != linha || !sel->isRowSelected(linha, {}))
        sel->setCurrentIndex(fGrade->model()->index(linha, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TPaginaCadastro::habilitaAlterarExcluir()
{
    // linhaAlteravel lets a derived page protect rows; by default every row may be changed.
    const bool linha = fTabela.linhaAtual() >= 0 && linhaAlteravel();
    actAlterar->setEnabled(linha && !fEditando);
    actExcluir->setEnabled(linha && !fEditando);
}

void TPaginaCadastro::ler()
{
    // Reloading mid-edit would overwrite the unsaved record, so it is ignored.
    if (fEditando)
        return;
    recarrega(fTabela.atual(QStringLiteral("id")));
    habilitaAlterarExcluir();
}

void TPaginaCadastro::novoOuAlterar(bool criando)
{
    // "Novo" needs no current row; "Alterar" needs one that linhaAlteravel allows.
    if (fEditando || (!criando && (fTabela.linhaAtual() < 0 || !linhaAlteravel())))
        return;
    // fEstaCriando refers to a flag held by the shared component, so criando() and the component
    // see whether this edit is a creation.
    fEstaCriando = criando;
    habilitaEdicao(true);
    if (QWidget* c = primeiroCampo())
        c->setFocus(Qt::OtherFocusReason);
}

void TPaginaCadastro::habilitaEdicao(bool valor)
{
    // The id is taken before the table is opened for editing, so leaving edit mode, by cancel or
    // by save, reloads around the row that was current.
    if (valor)
        fIdLembrado = fTabela.atual(QStringLiteral("id"));
    fEditando = valor;
    actSalvar->setEnabled(valor);
    actCancelar->setEnabled(valor);
    actNovo->setEnabled(!valor);
    habilitaAlterarExcluir();
    // The grid is disabled so no other row can be picked mid-edit.
    fLista->setEnabled(!valor);
    habilitaCampos(valor);
    // edicaoMudou runs before the table row is added or opened; entrouEmEdicao runs after.
    edicaoMudou(valor);
    if (valor) {
        if (fEstaCriando)
            fTabela.adiciona();
        else
            fTabela.edita();
        entrouEmEdicao();
        return;
    }
    // The same steps follow a successful save: the table's pending row is cancelled, then the page
    // reloads around the remembered id.
    fTabela.cancela();
    recarrega(fIdLembrado);
    mostraLinha();
    habilitaAlterarExcluir();
}

void TPaginaCadastro::salvar()
{
    if (!fEditando || !validaCampos())
        return;
    // The count is read before the write; a different count afterwards means gravaRegistro failed
    // through a conflict.
    const int conflitos = TConflitosRegistro::contagem();
    if (!gravaRegistro()) {
        // Another console changed the record meanwhile: its values are shown
        // instead of the edit. Any other refusal keeps what was typed.
        if (TConflitosRegistro::contagem() != conflitos)
            habilitaEdicao(false);
        return;
    }
    // Read before habilitaEdicao(false) reloads the table around the remembered row.
    const bool criou = fEstaCriando;
    habilitaEdicao(false);
    // The new record has the highest ID: the last row.
    if (criou && !fTabela.vazia())
        fTabela.setLinhaAtual(fTabela.quantidade() - 1);
}

void TPaginaCadastro::excluir()
{
    if (fEditando || fTabela.linhaAtual() < 0 || !linhaAlteravel())
        return;
    // A row another console changed since it was shown is deleted only when the
    // user says so again over its new values; a row already gone is just left out.
    QString aviso;
    // Each round asks, then tries the deletion. Success, or a failure that is not a conflict, ends
    // the loop. On a conflict the page reloads keeping the id; if that id is no longer current the
    // row is gone, otherwise the question is asked again, prefixed by the conflict text and '\r'.
    for (;;) {
        if (!TNotificador::pergunta(aviso + perguntaExclusao()))
            return;
        const QString id = fTabela.atual(QStringLiteral("id"));
        const int conflitos = TConflitosRegistro::contagem();
        if (excluiRegistro() || TConflitosRegistro::contagem() == conflitos)
            break;
        recarrega(id);
        if (fTabela.atual(QStringLiteral("id")) != id)
            break;
        aviso = QString::fromUtf8(TErroConflito::texto) + QLatin1Char('\r');
    }
    // Reached whenever the loop ends without a "No", and reloads with no row to keep.
    recarrega(QString());
    habilitaAlterarExcluir();
}
