/*
 * Permission page for either users or groups, chosen by the type at construction: a grid over that
 * table beside a permission tree for its current row. As on the register pages, the table's
 * current row drives everything. Grid clicks and selection write it, and a row change or reset
 * re-selects the grid and rebuilds the tree from TRegrasUsuarios, which also decides whether the
 * tree and its buttons are enabled. "Liberar" and "Bloquear" change only the tree; "Salvar" writes
 * the tree's string through TCadastroUsuarios, and "Cancelar" rebuilds the tree from the table.
 */
#include "shell/usuarios/tpaginapermissoes.h"

#include "register/tservicoregistro.h"

#include "shell/nucleo/ttcompnoview.h"
#include "shell/ttabelautils.h"
#include "shell/usuarios/nucleo/tcadastrousuarios.h"
#include "shell/usuarios/nucleo/tregrasusuarios.h"
#include "shell/usuarios/tarvorepermissoes.h"
#include "shell/usuarios/tbotaoacao.h"
#include "shell/usuarios/tcolunasvisiveis.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TPaginaPermissoes::TPaginaPermissoes(TTCompNoView& comp, TTipo tipo, QWidget* parent)
    : QWidget(parent), fComp(comp), fTipo(tipo),
      fTabela(tipo == TTipo::Usuario ? comp.vtblUsuario() : comp.vtblGrupo())
{
    const bool usuario = tipo == TTipo::Usuario;
    const QString sufixo = usuario ? QStringLiteral("Usuario") : QStringLiteral("Grupo");
    setObjectName(QStringLiteral("paginaPermissoes") + sufixo);

    auto* lista = new QGroupBox(usuario ? QStringLiteral("Usuários") : QStringLiteral("Grupos"), this);
    dbgrdPermissoes = new QTableView(lista);
    dbgrdPermissoes->setObjectName(QStringLiteral("dbgrdPermissoes") + sufixo);
    // The user grid also shows each user's group.
    QList<QPair<QString, QString>> colunas{{"nome", usuario ? QStringLiteral("Usuário") : QStringLiteral("Grupo")}};
    if (usuario)
        colunas << qMakePair(QStringLiteral("grupo"), QStringLiteral("Grupo"));
    dbgrdPermissoes->setModel(new TColunasVisiveis(&fTabela, colunas, dbgrdPermissoes));
    TTabelaUtils::configuraGrade(dbgrdPermissoes);
    dbgrdPermissoes->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* lLista = new QVBoxLayout(lista);
    lLista->addWidget(dbgrdPermissoes);

    auto* caixaArvore = new QGroupBox(QStringLiteral("Permissões"), this);
    tvPermissoes = new TArvorePermissoes(caixaArvore);
    tvPermissoes->setObjectName(QStringLiteral("tvPermissoes") + sufixo);
    auto* lArvore = new QVBoxLayout(caixaArvore);
    lArvore->addWidget(tvPermissoes);

    actSalvarPermissao = new QAction(QStringLiteral("Salvar"), this);
    actSalvarPermissao->setObjectName(QStringLiteral("actSalvarPermissao") + sufixo);
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome) + sufixo);
        return b;
    };
    btnLiberar = botao("btnLiberarPermissao", QStringLiteral("Liberar"));
    btnBloquear = botao("btnBloquearPermissao", QStringLiteral("Bloquear"));
    // "Salvar" is the only button driven by an action; the others connect clicked directly.
    btnSalvar = new TBotaoAcao(actSalvarPermissao, QStringLiteral("btnSalvarPermissao") + sufixo, this);
    btnCancelar = botao("btnCancelarPermissao", QStringLiteral("Cancelar"));
    auto* lBotoes = new QHBoxLayout;
    for (QPushButton* b : {btnLiberar, btnBloquear, btnSalvar, btnCancelar})
        lBotoes->addWidget(b);

    auto* direita = new QVBoxLayout;
    direita->addWidget(caixaArvore, 1);
    direita->addLayout(lBotoes);
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(8, 8, 8, 8);
    principal->setSpacing(10);
    principal->addWidget(lista, 1);
    principal->addLayout(direita, 1);

    connect(btnLiberar, &QPushButton::clicked, this, [this] { tvPermissoes->alteraPermissaoArvore(true); });
    connect(btnBloquear, &QPushButton::clicked, this, [this] { tvPermissoes->alteraPermissaoArvore(false); });
    connect(btnCancelar, &QPushButton::clicked, this, &TPaginaPermissoes::inicializaArvoreDePermissoes);
    connect(actSalvarPermissao, &QAction::triggered, this, &TPaginaPermissoes::salvarPermissao);
    // A click rebuilds the tree even on the same row, so it drops unsaved "Liberar"/"Bloquear"
    // changes just as "Cancelar" does.
    connect(dbgrdPermissoes, &QTableView::clicked, this, [this](const QModelIndex& i) {
        fTabela.setLinhaAtual(i.row());
        inicializaArvoreDePermissoes();
    });
    connect(dbgrdPermissoes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // The row check skips the selection change that sincronizaGrade makes after the
                // table already moved, so the tree is not rebuilt twice.
                if (atual.isValid() && atual.row() != fTabela.linhaAtual()) {
                    fTabela.setLinhaAtual(atual.row());
                    inicializaArvoreDePermissoes();
                }
            });
    // The tree follows its table; a user's also follows the groups it inherits from.
    auto segue = [this](QAbstractItemModel* m) {
        connect(m, &QAbstractItemModel::modelReset, this, [this] {
            sincronizaGrade();
            inicializaArvoreDePermissoes();
        });
    };
    segue(&fTabela);
    // permissaoDoUsuario reads the group table too, so a group reset must refresh a user's tree.
    if (usuario)
        segue(&comp.vtblGrupo());
    connect(&fTabela, &TTabelaMemoria::linhaAtualMudou, this, [this] {
        sincronizaGrade();
        inicializaArvoreDePermissoes();
    });

    // The tree is built once, with the page.
    sincronizaGrade();
    inicializaArvoreDePermissoes();
}

void TPaginaPermissoes::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only a show from inside the application, a page switch, refreshes; a window restore keeps
    // unsaved tree changes.
    if (!e->spontaneous()) {
        sincronizaGrade();
        inicializaArvoreDePermissoes();
    }
}

// Mirrors the table's current row in the grid; with no row the selection is cleared.
void TPaginaPermissoes::sincronizaGrade()
{
    const int linha = fTabela.linhaAtual();
    QItemSelectionModel* sel = dbgrdPermissoes->selectionModel();
    if (linha < 0) {
        sel->clearSelection();
        return;
    }
    if (sel->currentIndex().row() != linha || !sel->isRowSelected(linha, {}))
        sel->setCurrentIndex(dbgrdPermissoes->model()->index(linha, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TPaginaPermissoes::inicializaArvoreDePermissoes()
{
    // The result holds the permission string and whether it may be edited, e.g. a user in a group
    // gets the group's string with editing off.
    const auto p = fTipo == TTipo::Usuario
                       ? TRegrasUsuarios::permissaoDoUsuario(fComp.vtblUsuario(), fComp.vtblGrupo())
                       : TRegrasUsuarios::permissaoDoGrupo(fComp.vtblGrupo());
    tvPermissoes->carregaArvoreDePermissoes(p.permissao, p.habilitada);
    for (QPushButton* b : {btnLiberar, btnBloquear, btnCancelar})
        b->setEnabled(p.habilitada);
    // The "Salvar" button follows this action's enabled state.
    actSalvarPermissao->setEnabled(p.habilitada);
}

QString TPaginaPermissoes::recuperaPermissaoDaArvore() const
{
    return tvPermissoes->recuperaPermissaoDaArvore();
}

void TPaginaPermissoes::salvarPermissao()
{
    const int linha = fTabela.linhaAtual();
    // A disabled tree is the read-only case, which has nothing to write.
    if (linha < 0 || !tvPermissoes->isEnabled())
        return;
    // The id is taken before the write so the reload can put the same row back.
    const QString id = fTabela.campo(linha, QStringLiteral("id"));
    TCadastroUsuarios cadastro(fComp);
    // Saved, or changed meanwhile by another console: either way the register's row is shown.
    const int conflitos = TConflitosRegistro::contagem();
    // For either type, a save or a conflict reloads keeping the id; any other refusal leaves the
    // table as it is.
    if (fTipo == TTipo::Usuario) {
        if (cadastro.salvarPermissaoUsuario(linha, recuperaPermissaoDaArvore())
            || TConflitosRegistro::contagem() != conflitos)
            cadastro.recarregaUsuarios(id);
    } else if (cadastro.salvarPermissaoGrupo(linha, recuperaPermissaoDaArvore())
               || TConflitosRegistro::contagem() != conflitos) {
        cadastro.recarregaGrupos(id);
    }
    // Rebuilt from the table whatever the outcome, so after a refused save the tree shows what the
    // table holds, not the unsaved changes.
    inicializaArvoreDePermissoes();
}
