/*
 * GUI tests that drive the user and group permission pages through the AmbienteUsuarios fixture.
 * Each test moves to a page through a menu action, picks a row in the page's grid, clicks tree
 * leaves or page buttons, and then checks three things: the leaf states, the strings stored
 * through the DAOs, and the notifier. Fixture data used below: carla has no group, ana and bruno
 * belong to the group "Técnicos", and "Vendas" starts all blocked. The tree and its buttons are
 * enabled only when the shown string belongs to the selected record.
 */
#include "ambienteusuarios.h"

namespace {

using Permissoes = AmbienteUsuarios;
// The two leaf states; estados returns one of them per leaf, in tree order.
constexpr int B = TPermissoes::estadoBloqueado;
constexpr int L = TPermissoes::estadoLiberado;

// Three expanded categories hold 1, 4 and 2 leaves, seven in all, one per stored position.
TEST_F(Permissoes, ArvoreTemAsSeteAcoesSobSuasCategorias)
{
    navega(s->actPermissoesUsuario);
    TArvorePermissoes* t = pu->tvPermissoes;
    ASSERT_EQ(t->topLevelItemCount(), 3);
    const QStringList raizes{QStringLiteral("Configurações"), QStringLiteral("Segurança"), "Arquivo"};
    const QList<QStringList> folhas{{QStringLiteral("Opções")},
                                    {QStringLiteral("Usuários"), QStringLiteral("Grupo de Usuários"),
                                     QStringLiteral("Permissões de Usuário"), QStringLiteral("Permissões de Grupo")},
                                    {"Clientes", "Sair"}};
    for (int r = 0; r < 3; ++r) {
        QTreeWidgetItem* raiz = t->topLevelItem(r);
        EXPECT_EQ(raiz->text(0), raizes[r]);
        EXPECT_TRUE(raiz->isExpanded());
        EXPECT_EQ(TArvorePermissoes::estado(raiz), 0) << "categories have no state image";
        ASSERT_EQ(raiz->childCount(), folhas[r].size());
        for (int f = 0; f < raiz->childCount(); ++f)
            EXPECT_EQ(raiz->child(f)->text(0), folhas[r][f]);
    }
    // Clicking a category toggles nothing.
    const QRect r = t->visualItemRect(t->topLevelItem(1));
    // Clicks near the left edge of the "Segurança" row, to check that a category row never gains a
    // state.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    EXPECT_EQ(TArvorePermissoes::estado(t->topLevelItem(1)), 0);
}

// carla has no group, so the tree is editable. Leaves are counted from 1: leaves 2 and 6 become
// liberado, and leaf 4, clicked twice, ends where it began.
TEST_F(Permissoes, SalvarUsuarioComFolhas2E6Liberadas)
{
    navega(s->actPermissoesUsuario);
    clicaLinha(pu->dbgrdPermissoes, "carla");
    TArvorePermissoes* t = pu->tvPermissoes;
    ASSERT_TRUE(t->isEnabled());
    EXPECT_EQ(estados(t), QList<int>({B, B, B, B, B, B, B}));

    clicaFolha(t, 2);
    clicaFolha(t, 6);
    clicaFolha(t, 4);
    clicaFolha(t, 4); // twice: back to blocked
    EXPECT_EQ(estados(t), QList<int>({B, L, B, B, B, L, B}));
    // Each L becomes "T" and each B becomes "F": B,L,B,B,B,L,B gives "FTFFFTF".
    EXPECT_EQ(pu->recuperaPermissaoDaArvore(), "FTFFFTF");
    clica("btnSalvarPermissaoUsuario");

    // The seven tree characters are followed by 93 "F" to make the stored 100. The password still
    // checks, the current row is still carla, and the tree keeps its states after the save.
    EXPECT_EQ(usuario("carla")->fPermissao, "FTFFFTF" + efes(93));
    EXPECT_TRUE(TSenhaUsuario::confere(usuario("carla")->fSenha, "c3"));
    EXPECT_EQ(fComp->vtblUsuario().atual("nome"), "carla");
    EXPECT_EQ(estados(t), QList<int>({B, L, B, B, B, L, B}));
    EXPECT_TRUE(fNotificador.mensagens.isEmpty());
}

TEST_F(Permissoes, SalvarTrocaSoAsPrimeirasPosicoes)
{
    // A 93-character tail with "T" at both ends, which shows whether saving keeps everything past
    // the seventh position.
    const QString cauda = "TT" + efes(89) + "TT";
    auto c = *usuario("carla");
    c.fPermissao = "FFFFFFF" + cauda;
    TUsuarioDao().atualizar(c);
    fComp->carregaUsuarios();

    navega(s->actPermissoesUsuario);
    clicaLinha(pu->dbgrdPermissoes, "carla");
    clica("btnLiberarPermissaoUsuario");
    EXPECT_EQ(estados(pu->tvPermissoes), QList<int>(7, L));
    clica("btnSalvarPermissaoUsuario");
    EXPECT_EQ(usuario("carla")->fPermissao, "TTTTTTT" + cauda);

    clica("btnBloquearPermissaoUsuario");
    EXPECT_EQ(estados(pu->tvPermissoes), QList<int>(7, B));
    clica("btnCancelarPermissaoUsuario");
    EXPECT_EQ(estados(pu->tvPermissoes), QList<int>(7, L)) << "Cancelar reloads the stored string";
}

// ana is selected first, so selecting carla has to replace a tree that already shows states.
TEST_F(Permissoes, StringVaziaMostraTudoBloqueado)
{
    auto c = *usuario("carla");
    c.fPermissao = "";
    TUsuarioDao().atualizar(c);
    fComp->carregaUsuarios();

    navega(s->actPermissoesUsuario);
    clicaLinha(pu->dbgrdPermissoes, "ana");
    EXPECT_EQ(estados(pu->tvPermissoes), QList<int>({L, B, L, B, L, B, L}));
    clicaLinha(pu->dbgrdPermissoes, "carla");
    EXPECT_EQ(estados(pu->tvPermissoes), QList<int>(7, B));
    EXPECT_TRUE(pu->tvPermissoes->isEnabled());
}

// ana is a group member: the page shows the group's pattern and leaves it read-only.
TEST_F(Permissoes, UsuarioEmGrupoMostraODoGrupoSemEdicao)
{
    navega(s->actPermissoesUsuario);
    clicaLinha(pu->dbgrdPermissoes, "ana");
    TArvorePermissoes* t = pu->tvPermissoes;
    // ana's own string is all "T"; the tree shows the group's instead.
    EXPECT_EQ(estados(t), QList<int>({L, B, L, B, L, B, L}));
    EXPECT_FALSE(t->isEnabled());
    for (const char* b : {"btnLiberarPermissaoUsuario", "btnBloquearPermissaoUsuario",
                          "btnSalvarPermissaoUsuario", "btnCancelarPermissaoUsuario"})
        EXPECT_FALSE(botao(b)->isEnabled()) << b;
    clicaFolha(t, 2);
    EXPECT_EQ(estados(t), QList<int>({L, B, L, B, L, B, L}));
    // Triggering the action directly bypasses the disabled button; ana's stored string must stay
    // unchanged.
    pu->actSalvarPermissao->trigger();
    EXPECT_EQ(usuario("ana")->fPermissao, "TTTTTTT" + efes(93));

    // Out of the group (user page, F1): the tree shows ana's own string, editable.
    navega(s->actUsuario);
    clicaLinha(u->grade(), "ana");
    clica("btnAlterarUsuario");
    u->cbGrupoUsuario->setFocus();
    QTest::keyClick(u->cbGrupoUsuario, Qt::Key_F1);
    clica("btnSalvarUsuario");
    navega(s->actPermissoesUsuario);
    // Coming back to the page keeps ana as the current row.
    EXPECT_EQ(fComp->vtblUsuario().atual("nome"), "ana");
    EXPECT_TRUE(t->isEnabled());
    EXPECT_TRUE(botao("btnSalvarPermissaoUsuario")->isEnabled());
    EXPECT_EQ(estados(t), QList<int>(7, L));
}

// Técnicos starts as "TFTFTFT". Clicking leaves 1 and 2 flips them, giving "FTTFTFT". Selecting
// Vendas then shows its own states, and bruno, a member, sees the saved group pattern.
TEST_F(Permissoes, GrupoSalvoEMembrosHerdam)
{
    navega(s->actPermissoesGrupo);
    clicaLinha(pg->dbgrdPermissoes, QStringLiteral("Técnicos"));
    TArvorePermissoes* t = pg->tvPermissoes;
    ASSERT_TRUE(t->isEnabled());
    EXPECT_EQ(estados(t), QList<int>({L, B, L, B, L, B, L}));
    clicaFolha(t, 1);
    clicaFolha(t, 2);
    clica("btnSalvarPermissaoGrupo");
    EXPECT_EQ(grupo(QStringLiteral("Técnicos"))->fPermissao, "FTTFTFT" + efes(93));
    EXPECT_EQ(estados(t), QList<int>({B, L, L, B, L, B, L}));

    clicaLinha(pg->dbgrdPermissoes, "Vendas");
    EXPECT_EQ(estados(t), QList<int>(7, B));

    navega(s->actPermissoesUsuario);
    clicaLinha(pu->dbgrdPermissoes, "bruno");
    EXPECT_EQ(estados(pu->tvPermissoes), QList<int>({B, L, L, B, L, B, L}));
}

// With every group deleted there is no current row: the tree shows seven blocked leaves and is
// disabled, as are the buttons.
TEST_F(Permissoes, SemRegistroArvoreDesabilitada)
{
    for (const TGrupo& gr : TGrupoDao().lerTodos())
        TGrupoDao().apagar(QString::number(gr.fId));
    fComp->carregaGrupos();
    navega(s->actPermissoesGrupo);
    EXPECT_FALSE(pg->tvPermissoes->isEnabled());
    EXPECT_EQ(estados(pg->tvPermissoes), QList<int>(7, B));
    EXPECT_FALSE(botao("btnLiberarPermissaoGrupo")->isEnabled());
    EXPECT_FALSE(botao("btnSalvarPermissaoGrupo")->isEnabled());
}

} // namespace
