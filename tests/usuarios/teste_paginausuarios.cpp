/*
 * Tests the main window's security pages on AmbienteUsuarios. It covers header-menu navigation,
 * creating, editing, cancelling and deleting users and groups, and the prompts and balloon
 * warnings that guard those actions. Each test reaches a page with navega and works it through
 * named buttons and fields. It then checks both the widgets and the register, read back through
 * the DAOs or fComp's user table. fNotificador answers questions from its queued escolhas and
 * respostas, and it records in perguntas and mensagens what was asked and shown.
 */
#include "ambienteusuarios.h"

#include "shell/tpaginaclientes.h"

#include <QAbstractItemView>
#include <QLabel>

namespace {

using PaginaUsuarios = AmbienteUsuarios;

TEST_F(PaginaUsuarios, CabecalhoLevaAsQuatroPaginas)
{
    const struct
    {
        QAction* acao;
        int pagina;
        QWidget* conteudo;
        QString legenda;
    } casos[] = {
        {s->actUsuario, 3, u, QStringLiteral("Usuários")},
        {s->actGrupo, 4, g, QStringLiteral("Grupo de Usuários")},
        {s->actPermissoesUsuario, 5, pu, QStringLiteral("Permissões de Usuário")},
        {s->actPermissoesGrupo, 6, pg, QStringLiteral("Permissões de Grupo")},
    };
    ASSERT_TRUE(s->btnSeguranca->isVisible());
    // A second instala returns the instance already installed and adds no second Segurança button.
    EXPECT_EQ(TSegurancaPrincipal::instala(*fJanela, *fComp), s) << "once per window";
    EXPECT_EQ(fJanela->findChildren<QPushButton*>("btnSeguranca").size(), 1);
    for (const auto& c : casos) {
        navega(c.acao);
        // The four entries lead to pages 3 to 6 in table order, and the window and fComp agree on
        // the index.
        EXPECT_EQ(fJanela->paginaAtual(), c.pagina);
        EXPECT_EQ(fComp->paginaPrincipal(), c.pagina);
        EXPECT_TRUE(c.conteudo->isVisible());
        EXPECT_EQ(c.acao->text(), c.legenda);
    }
}

TEST_F(PaginaUsuarios, MenuVoltaAosClientesQuandoDesconectado)
{
    navega(s->actUsuario);
    ASSERT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsUsuarios);
    EXPECT_EQ(s->actVoltarClientes->text(), "Clientes");
    navega(s->actVoltarClientes);
    // While disconnected, Clientes leads back to the client page. A T status disables it and an F
    // status enables it again.
    EXPECT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsClientes);
    EXPECT_TRUE(fJanela->paginaClientes()->isVisible());

    // Connected, the client page is not left for another client.
    fJanela->atualizaBarraDeStatus("T", "132", "002");
    EXPECT_FALSE(s->actVoltarClientes->isEnabled());
    fJanela->atualizaBarraDeStatus("F", "", "");
    EXPECT_TRUE(s->actVoltarClientes->isEnabled());
}

TEST_F(PaginaUsuarios, ConfirmacaoDiferenteEhRecusadaEEsvaziaAsSenhas)
{
    navega(s->actUsuario);
    // Outside editing the name is read-only and Salvar and Cancelar are off. Both password fields
    // stay masked.
    EXPECT_TRUE(u->edtNomeUsuario->isReadOnly());
    EXPECT_FALSE(u->actSalvarUsuario->isEnabled());
    EXPECT_FALSE(u->actCancelarUsuario->isEnabled());
    EXPECT_EQ(u->edtSenhaUsuario->echoMode(), QLineEdit::Password);
    EXPECT_EQ(u->edtConfirmaSenha->echoMode(), QLineEdit::Password);

    clica("btnNovoUsuario");
    ASSERT_TRUE(u->editando());
    EXPECT_FALSE(u->edtNomeUsuario->isReadOnly());
    // Novo starts an edit with an empty name and a disabled grid.
    EXPECT_FALSE(u->grade()->isEnabled());
    EXPECT_EQ(u->edtNomeUsuario->text(), "");
    tecla(u->edtNomeUsuario, QStringLiteral("débora"));
    tecla(u->edtSenhaUsuario, "abc");
    tecla(u->edtConfirmaSenha, "abd");
    clica("btnSalvarUsuario");

    // A mismatched confirmation shows a 5 s balloon on the password field and clears both password
    // fields. The edit stays open and nothing is stored.
    TBalaoAviso* balao = TBalaoAviso::atual();
    ASSERT_NE(balao, nullptr);
    EXPECT_EQ(balao->alvo(), u->edtSenhaUsuario);
    EXPECT_EQ(balao->titulo(), "Aviso do sistema");
    EXPECT_EQ(balao->texto(), QStringLiteral("Confirmação de senha incorreta!"));
    EXPECT_EQ(balao->duracao(), 5000);
    EXPECT_EQ(u->edtSenhaUsuario->text(), "");
    EXPECT_EQ(u->edtConfirmaSenha->text(), "");
    EXPECT_TRUE(u->edtSenhaUsuario->hasFocus());
    EXPECT_TRUE(u->editando());
    EXPECT_FALSE(usuario(QStringLiteral("débora")));

    // Name and then password are checked before the confirmation.
    digita(u->edtNomeUsuario, "");
    // Validation checks the name first, then the password, and the confirmation last.
    clica("btnSalvarUsuario");
    ASSERT_NE(TBalaoAviso::atual(), nullptr);
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), u->edtNomeUsuario);
    EXPECT_EQ(TBalaoAviso::atual()->texto(), "Este campo deve ser preenchido!");
    tecla(u->edtNomeUsuario, QStringLiteral("débora"));
    clica("btnSalvarUsuario");
    ASSERT_NE(TBalaoAviso::atual(), nullptr);
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), u->edtSenhaUsuario);
    EXPECT_EQ(TBalaoAviso::atual()->texto(), "Este campo deve ser preenchido!");

    // Matching passwords and a group chosen from the drop-down: saved.
    tecla(u->edtSenhaUsuario, "abc");
    tecla(u->edtConfirmaSenha, "abc");
    u->cbGrupoUsuario->setFocus();
    // Two Down presses land on Vendas.
    QTest::keyClick(u->cbGrupoUsuario, Qt::Key_Down);
    QTest::keyClick(u->cbGrupoUsuario, Qt::Key_Down);
    ASSERT_EQ(u->cbGrupoUsuario->currentText(), "Vendas");
    clica("btnSalvarUsuario");
    EXPECT_FALSE(u->editando());
    const auto d = usuario(QStringLiteral("débora"));
    ASSERT_TRUE(d);
    // The password is stored as a hash that confere accepts for abc. The new user starts with
    // all-F permissions and takes Vendas' name and id.
    EXPECT_TRUE(TSenhaUsuario::confere(d->fSenha, "abc")) << "kept as a hash";
    EXPECT_EQ(d->fGrupo, "Vendas");
    EXPECT_EQ(QString::number(d->fIdGrupo), idDoGrupo("Vendas"));
    EXPECT_EQ(d->fPermissao, efes(100));
    // After saving, the new user is the current row and the form is read-only again.
    EXPECT_EQ(fComp->vtblUsuario().atual("nome"), QStringLiteral("débora")) << "the new user is current";
    EXPECT_TRUE(u->edtNomeUsuario->isReadOnly());
    EXPECT_FALSE(u->cbGrupoUsuario->isEnabled());
}

TEST_F(PaginaUsuarios, AlterarMantemAPermissaoEF1TiraOGrupo)
{
    navega(s->actUsuario);
    clicaLinha(u->grade(), "ana");
    EXPECT_EQ(u->edtNomeUsuario->text(), "ana");
    EXPECT_EQ(u->cbGrupoUsuario->currentText(), QStringLiteral("Técnicos"));
    EXPECT_EQ(u->edtConfirmaSenha->text(), "");

    clica("btnAlterarUsuario");
    ASSERT_TRUE(u->editando());
    EXPECT_EQ(u->edtSenhaUsuario->text(), "") << "the stored password is never shown; empty keeps it";
    EXPECT_EQ(u->edtConfirmaSenha->text(), "");
    EXPECT_FALSE(u->actNovoUsuario->isEnabled());
    EXPECT_FALSE(u->actExcluirUsuario->isEnabled());
    digita(u->edtNomeUsuario, "ana maria");
    u->cbGrupoUsuario->setFocus();
    // F1 in the group box clears it, so the user is saved with group id 0 and an empty group name.
    QTest::keyClick(u->cbGrupoUsuario, Qt::Key_F1);
    EXPECT_EQ(u->cbGrupoUsuario->currentText(), "");
    clica("btnSalvarUsuario");

    const auto a = usuario("ana maria");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->fIdGrupo, 0);
    EXPECT_EQ(a->fGrupo, "");
    // The user's own permission string survives the edit, and the old name no longer exists.
    EXPECT_EQ(a->fPermissao, "TTTTTTT" + efes(93)) << "editing keeps the stored permissions";
    EXPECT_FALSE(usuario("ana"));
    EXPECT_EQ(fComp->vtblUsuario().atual("nome"), "ana maria");
}

TEST_F(PaginaUsuarios, CancelarDesfazAEdicao)
{
    navega(s->actUsuario);
    clicaLinha(u->grade(), "bruno");
    clica("btnAlterarUsuario");
    digita(u->edtNomeUsuario, "outro");
    // Cancelar restores the shown record and asks nothing.
    clica("btnCancelarUsuario");
    EXPECT_FALSE(u->editando());
    EXPECT_EQ(u->edtNomeUsuario->text(), "bruno");
    EXPECT_TRUE(fNotificador.perguntas.isEmpty());
}

// Leaving the page (another page, closing the window) with a record being edited
// asks first: Cancelar stays with what was typed, Descartar drops it, Salvar writes it.
TEST_F(PaginaUsuarios, SairDaPaginaEmEdicaoPergunta)
{
    // Indexes of the three options, in the order in which opcoesVistas shows them offered.
    enum { Salvar, Descartar, Cancelar };
    navega(s->actUsuario);
    clica("btnNovoUsuario");
    digita(u->edtNomeUsuario, "daniel");
    // Novo adds a pending row, so the table counts 4 while only three users are stored.
    EXPECT_EQ(fComp->vtblUsuario().quantidade(), 4);

    navega(s->actGrupo); // Cancelar, the default
    ASSERT_EQ(fNotificador.perguntas, QStringList{TPaginaCadastro::msgRegistroEmEdicao});
    EXPECT_EQ(fNotificador.opcoesVistas, (QStringList{"Salvar", "Descartar", "Cancelar"}));
    EXPECT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsUsuarios);
    EXPECT_TRUE(u->editando());
    EXPECT_EQ(u->edtNomeUsuario->text(), "daniel");

    fNotificador.escolhas << Cancelar;
    // With Cancelar chosen, closing the window is refused and the edit stays.
    EXPECT_FALSE(fJanela->close()) << "closing asks too";
    EXPECT_TRUE(u->editando());

    fNotificador.escolhas << Descartar;
    navega(s->actGrupo);
    EXPECT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsGrupos);
    EXPECT_FALSE(u->editando());
    // Descartar removes the pending row, back to 3, and the page is left.
    EXPECT_EQ(fComp->vtblUsuario().quantidade(), 3);
    EXPECT_FALSE(usuario("daniel"));
    EXPECT_TRUE(u->actNovoUsuario->isEnabled());

    // Salvar writes the record; a refused validation keeps the page and the edit.
    navega(s->actUsuario);
    clica("btnNovoUsuario");
    fNotificador.escolhas << Salvar;
    navega(s->actGrupo);
    EXPECT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsUsuarios) << "no name: not saved, not left";
    EXPECT_TRUE(u->editando());
    digita(u->edtNomeUsuario, "daniel");
    digita(u->edtSenhaUsuario, "d4");
    digita(u->edtConfirmaSenha, "d4");
    fNotificador.escolhas << Salvar;
    // With valid fields, Salvar writes the user and then the page is left.
    navega(s->actGrupo);
    EXPECT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsGrupos);
    EXPECT_TRUE(usuario("daniel"));
}

TEST_F(PaginaUsuarios, LerRefazATabelaEHabilitaAlterarComLinha)
{
    navega(s->actUsuario);
    // Users are deleted behind the page's back, and only Ler refreshes the grid.
    for (const TUsuario& us : TUsuarioDao().lerTodos())
        TUsuarioDao().apagar(QString::number(us.fId));
    clica("btnLerUsuario");
    EXPECT_EQ(u->grade()->model()->rowCount(), 0);
    // With no rows, Alterar and Excluir are off and the form is empty.
    EXPECT_FALSE(u->actAlterarUsuario->isEnabled());
    EXPECT_FALSE(u->actExcluirUsuario->isEnabled());
    EXPECT_EQ(u->edtNomeUsuario->text(), "");

    TUsuarioDao().criar(TUsuario("zeca", efes(100), "z", "", 0));
    clica("btnLerUsuario");
    ASSERT_EQ(u->grade()->model()->rowCount(), 1);
    EXPECT_EQ(u->grade()->model()->index(0, 0).data().toString(), "zeca");
    EXPECT_EQ(u->grade()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Usuário"));
    EXPECT_EQ(u->grade()->model()->columnCount(), 2) << "no password column";
    EXPECT_TRUE(u->actAlterarUsuario->isEnabled());
    EXPECT_TRUE(u->actExcluirUsuario->isEnabled());
}

TEST_F(PaginaUsuarios, ExcluirUsuarioPerguntaAntes)
{
    navega(s->actUsuario);
    clicaLinha(u->grade(), "bruno");
    // With no queued answer the first question gets No. With true queued, the second deletes
    // bruno, and the form then shows the new current row.
    clica("btnExcluirUsuario"); // answered No
    EXPECT_EQ(fNotificador.perguntas, QStringList{QStringLiteral("Excluir o usuário bruno?")});
    EXPECT_TRUE(usuario("bruno"));
    fNotificador.respostas << true;
    clica("btnExcluirUsuario");
    EXPECT_FALSE(usuario("bruno"));
    EXPECT_EQ(fComp->vtblUsuario().quantidade(), 2);
    EXPECT_EQ(u->edtNomeUsuario->text(), fComp->vtblUsuario().atual("nome"));
}

TEST_F(PaginaUsuarios, ExcluirGrupoTiraOsUsuariosDoGrupoAntes)
{
    navega(s->actGrupo);
    clicaLinha(g->grade(), QStringLiteral("Técnicos"));
    EXPECT_EQ(g->edtNomeGrupo->text(), QStringLiteral("Técnicos"));
    // Deleting a group first moves its members to no group, keeping their passwords and own
    // permissions. It refreshes the user grid and the group drop-down without showing any message.
    fNotificador.respostas << true;
    clica("btnExcluirGrupo");
    EXPECT_EQ(fNotificador.perguntas, QStringList{QStringLiteral("Excluir o grupo Técnicos?")});

    EXPECT_FALSE(grupo(QStringLiteral("Técnicos")));
    for (const auto& [nome, senha] : {std::pair{"ana", "a1"}, std::pair{"bruno", "b2"}}) {
        const auto us = usuario(nome);
        ASSERT_TRUE(us) << nome;
        EXPECT_EQ(us->fIdGrupo, 0) << nome;
        EXPECT_EQ(us->fGrupo, "") << nome;
        EXPECT_TRUE(TSenhaUsuario::confere(us->fSenha, senha)) << nome;
    }
    EXPECT_EQ(usuario("ana")->fPermissao, "TTTTTTT" + efes(93));
    EXPECT_TRUE(grupo("Vendas"));
    // The user grid shows the change at once, and the drop-down lost the group.
    const int ana = fComp->vtblUsuario().localiza("nome", "ana");
    EXPECT_EQ(fComp->vtblUsuario().campo(ana, "grupo"), "");
    EXPECT_EQ(u->cbGrupoUsuario->findText(QStringLiteral("Técnicos")), -1);
    EXPECT_TRUE(fNotificador.mensagens.isEmpty());
}

TEST_F(PaginaUsuarios, GrupoSemNomeEhRecusadoERenomearLevaOsUsuarios)
{
    navega(s->actGrupo);
    clica("btnNovoGrupo");
    clica("btnSalvarGrupo");
    ASSERT_NE(TBalaoAviso::atual(), nullptr);
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), g->edtNomeGrupo);
    EXPECT_EQ(TBalaoAviso::atual()->texto(), "Este campo deve ser preenchido!");
    EXPECT_TRUE(g->editando());
    tecla(g->edtNomeGrupo, "Suporte");
    // A new group starts with all-F permissions.
    clica("btnSalvarGrupo");
    ASSERT_TRUE(grupo("Suporte"));
    EXPECT_EQ(grupo("Suporte")->fPermissao, efes(100));

    clicaLinha(g->grade(), QStringLiteral("Técnicos"));
    clica("btnAlterarGrupo");
    digita(g->edtNomeGrupo, "Campo");
    // Renaming Técnicos to Campo keeps its permissions and carries bruno's group name and id
    // along.
    clica("btnSalvarGrupo");
    ASSERT_TRUE(grupo("Campo"));
    EXPECT_EQ(grupo("Campo")->fPermissao, "TFTFTFT" + efes(93));
    EXPECT_EQ(usuario("bruno")->fGrupo, "Campo");
    EXPECT_EQ(QString::number(usuario("bruno")->fIdGrupo), idDoGrupo("Campo"));
}

// A group's rename carries its users in the same transaction: a user another
// console changed meanwhile stops all of it, and the pages show the register.
TEST_F(PaginaUsuarios, RenomearGrupoComUsuarioAlteradoPorOutroConsoleNaoGravaNada)
{
    // A second DAO on the same database changes bruno between Alterar and Salvar, so the rename's
    // transaction meets a user that changed underneath it.
    TTGenericDao outroConsole(fRegistro.banco());
    navega(s->actGrupo);
    clicaLinha(g->grade(), QStringLiteral("Técnicos"));
    clica("btnAlterarGrupo");
    digita(g->edtNomeGrupo, "Campo");
    TUsuario bruno = *usuario("bruno");
    bruno.fPermissao = "T" + efes(99);
    TDaoRegistro<TUsuario>(&outroConsole).atualizar(bruno);
    clica("btnSalvarGrupo");

    // The whole rename is rolled back. A reload message is shown, the edit closes, the old name
    // comes back and the other console's change stays.
    EXPECT_EQ(fNotificador.mensagens,
              QStringList{QStringLiteral("O registro foi alterado por outro usuário; os dados foram recarregados.")});
    EXPECT_FALSE(g->editando());
    EXPECT_EQ(g->edtNomeGrupo->text(), QStringLiteral("Técnicos"));
    EXPECT_FALSE(grupo("Campo")) << "the group was not renamed without its users";
    EXPECT_EQ(usuario("ana")->fGrupo, QStringLiteral("Técnicos"));
    EXPECT_EQ(usuario("bruno")->fPermissao, "T" + efes(99));

    // Read again, the rename goes through with both users.
    fNotificador.mensagens.clear();
    // After the reload the same rename succeeds for both members.
    clica("btnAlterarGrupo");
    digita(g->edtNomeGrupo, "Campo");
    clica("btnSalvarGrupo");
    EXPECT_TRUE(fNotificador.mensagens.isEmpty()) << fNotificador.mensagens.join("|").toStdString();
    EXPECT_EQ(usuario("ana")->fGrupo, "Campo");
    EXPECT_EQ(usuario("bruno")->fGrupo, "Campo");

    // Deleting it after another console moved a user: asked again, then all at once.
    TUsuario ana = *usuario("ana");
    ana.fNome = QStringLiteral("ana.m");
    TDaoRegistro<TUsuario>(&outroConsole).atualizar(ana);
    clicaLinha(g->grade(), "Campo");
    // The other console renamed ana before the delete. Two answers are queued because the delete
    // is asked a second time, and then both users end with group id 0.
    fNotificador.respostas << true << true;
    clica("btnExcluirGrupo");
    EXPECT_EQ(fNotificador.perguntas.size(), 2);
    EXPECT_FALSE(grupo("Campo"));
    EXPECT_EQ(usuario("ana.m")->fIdGrupo, 0);
    EXPECT_EQ(usuario("bruno")->fIdGrupo, 0);
}

TEST_F(PaginaUsuarios, CaractereQueORegistroNaoGuardaMantemAEdicao)
{
    // Latin-1 columns cannot hold these: the save is refused naming the character,
    // and the page keeps what was typed.
    const QString msg = QStringLiteral("O caractere %1 não pode ser gravado; use apenas letras acentuadas do português");
    navega(s->actUsuario);
    clica("btnNovoUsuario");
    tecla(u->edtNomeUsuario, QStringLiteral("Ωmega"));
    tecla(u->edtSenhaUsuario, "x");
    tecla(u->edtConfirmaSenha, "x");
    // A character outside Latin-1 in the name refuses the save with one message that names it, and
    // the typed text stays.
    clica("btnSalvarUsuario");
    ASSERT_EQ(fNotificador.mensagens.size(), 1);
    EXPECT_EQ(fNotificador.mensagens[0], msg.arg(QStringLiteral("Ω")));
    EXPECT_TRUE(u->editando());
    EXPECT_EQ(u->edtNomeUsuario->text(), QStringLiteral("Ωmega"));
    // Cancelling drops the pending row, back to three users.
    clica("btnCancelarUsuario");
    EXPECT_EQ(fComp->vtblUsuario().quantidade(), 3);

    navega(s->actGrupo);
    clicaLinha(g->grade(), "Vendas");
    clica("btnAlterarGrupo");
    digita(g->edtNomeGrupo, QStringLiteral("Vendas d’Ouro"));
    clica("btnSalvarGrupo");
    // The curly apostrophe is refused the same way, and Vendas keeps its old name in the register.
    ASSERT_EQ(fNotificador.mensagens.size(), 2);
    EXPECT_EQ(fNotificador.mensagens[1], msg.arg(QStringLiteral("’")));
    EXPECT_TRUE(g->editando());
    EXPECT_EQ(g->edtNomeGrupo->text(), QStringLiteral("Vendas d’Ouro"));
    EXPECT_TRUE(grupo("Vendas"));
}

} // namespace

namespace {

// The group list shows whole names, and its open list leaves "(F1 para nenhum)" visible.
TEST_F(PaginaUsuarios, ListaDeGruposMostraONomeInteiroSemCobrirOAviso)
{
    // A longer group name is added and reloaded so the drop-down width can be measured against it.
    TGrupoDao().criar(TGrupo(QStringLiteral("Técnicos de campo"), efes(100)));
    fComp->carregaGrupos();
    navega(s->actUsuario);
    clicaLinha(u->grade(), "ana");
    // Alterar is clicked directly, which enables the drop-down.
    QTest::mouseClick(u->findChild<QAbstractButton*>("btnAlterarUsuario"), Qt::LeftButton);
    QComboBox* cb = u->cbGrupoUsuario;
    ASSERT_TRUE(cb->isEnabled());
    if (qEnvironmentVariableIsSet("ROZAVOROVIR_RETRATOS"))
        fJanela->grab().save(qEnvironmentVariable("ROZAVOROVIR_RETRATOS") + "/usuarios.png");
    const int larguraTexto = cb->fontMetrics().horizontalAdvance(QStringLiteral("Técnicos de campo"));
    // The 30 pixels beyond the text width leave room for the arrow.
    EXPECT_GE(cb->width(), larguraTexto + 30) << "room for the longest name and the arrow";

    cb->showPopup();
    // The open list lives in its own pop-up window, whose visibility is polled for up to 2 s.
    QWidget* aberta = cb->view()->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return aberta->isVisible(); }, 2000));
    // Both rectangles are mapped to global coordinates because the list and the hint are in
    // different windows.
    const QRect lista(aberta->mapToGlobal(QPoint(0, 0)), aberta->size());
    const QRect aviso(u->lblNenhumGrupo->mapToGlobal(QPoint(0, 0)), u->lblNenhumGrupo->size());
    EXPECT_FALSE(lista.intersects(aviso)) << "list " << lista.x() << "," << lista.y() << " " << lista.width() << "x"
                                           << lista.height() << " hint " << aviso.x() << "," << aviso.y();
    cb->hidePopup();
}

} // namespace
