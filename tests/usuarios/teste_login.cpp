/*
 * Tests the log-in dialog, how permissions hide the security entries, the guard on the
 * group-permission, password handling on the user page and the recordings log window, all on
 * AmbienteUsuarios. TDlgLogin receives readers for users and groups and, optionally, a virtual
 * clock, so the lockout delays can be advanced without real waiting. Tests that start a session
 * call iniciaSemLogin at the end, because the session is global and later tests expect nobody
 * logged in.
 */
#include "ambienteusuarios.h"

#include "link/trelogio.h"
#include "register/tsessaousuario.h"
#include "shell/usuarios/tdlglogin.h"
#include "shell/usuarios/tjanelaregistrogravacoes.h"
#include "register/tregistrogravacoes.h"

#include <QLabel>
#include <QDateEdit>
#include <QTableWidget>

namespace {

using Login = AmbienteUsuarios;

TEST_F(Login, SenhaErradaEsperaCadaVezMaisESenhaCertaEntra)
{
    // The virtual clock drives the lockout, and each failure lengthens the wait: 1 s after the
    // first, 2 s after the second.
    TRelogioVirtual relogio;
    TDlgLogin d([] { return TUsuarioDao().lerTodos(); }, [] { return TGrupoDao().lerTodos(); }, &relogio);
    d.show();
    auto tenta = [&](const char* nome, const char* senha) {
        digita(d.edtUsuario, QString::fromUtf8(nome));
        digita(d.edtSenha, QString::fromUtf8(senha));
        QTest::mouseClick(d.btnEntrar, Qt::LeftButton);
    };
    tenta("ana", "errada");
    EXPECT_EQ(d.lblAviso->text(), "Usuário ou senha incorretos! Aguarde 1 s para tentar novamente.");
    EXPECT_FALSE(d.btnEntrar->isEnabled());
    EXPECT_EQ(d.edtSenha->text(), "") << "the typed password does not stay";
    // At 999 ms the button is still off, and the 1000th ms turns it on, so the wait ends exactly
    // at the second shown.
    relogio.avancar(999);
    EXPECT_FALSE(d.btnEntrar->isEnabled());
    relogio.avancar(1);
    EXPECT_TRUE(d.btnEntrar->isEnabled());

    tenta("ninguem", "a1");
    EXPECT_EQ(d.lblAviso->text(), "Usuário ou senha incorretos! Aguarde 2 s para tentar novamente.")
        << "an unknown user reads the same as a wrong password";
    relogio.avancar(2000);
    // Empty fields get their own message and do not count as a failure, so falhas stays at 2.
    tenta("", "");
    EXPECT_EQ(d.lblAviso->text(), "Informe o usuário e a senha.");
    EXPECT_EQ(d.falhas(), 2);

    tenta("ana", "a1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(TSessaoUsuario::logado());
    EXPECT_EQ(TSessaoUsuario::nomeUsuario(), "ana");
    EXPECT_EQ(TRegistroGravacoes::quem(), TRegistroGravacoes::usuarioDoSistema()) << "until the shell says who";
    // Resets the global session so that later tests start logged out.
    TSessaoUsuario::iniciaSemLogin();
}

TEST_F(Login, UsuarioSemNenhumaPermissaoNaoEntra)
{
    TDlgLogin d([] { return TUsuarioDao().lerTodos(); }, [] { return TGrupoDao().lerTodos(); });
    // carla's own permissions are all F and she has no group, so even the right password does not
    // open the console.
    digita(d.edtUsuario, "carla");
    digita(d.edtSenha, "c3");
    QTest::mouseClick(d.btnEntrar, Qt::LeftButton);
    EXPECT_EQ(d.lblAviso->text(), "O usuário carla não tem nenhuma permissão no console.");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_FALSE(TSessaoUsuario::logado());
}

// The pages a user's permission string (their group's, when in one) blocks are
// out of reach; without a log-in everything is there.
TEST_F(Login, PermissoesEscondemAsPaginasBloqueadas)
{
    const struct
    {
        const char* nome;
        QString permissao;
        bool usuarios, grupos, permissoesUsuario, permissoesGrupo, seguranca, sair;
    } casos[] = {
        {"ana (Técnicos)", "TFTFTFT" + efes(93), false, true, false, true, true, true},
        {"carla", efes(100), false, false, false, false, false, false},
        {"chefe", "TTTTTTT" + efes(93), true, true, true, true, true, true},
    };
    for (const auto& c : casos) {
        // The effective permission is passed both in the user and as the session's string. With
        // all F, even the security button and Sair go away.
        TSessaoUsuario::inicia(TUsuario(1, 0, QString::fromUtf8(c.nome), c.permissao, QString(), QString()), c.permissao);
        s->aplicaPermissoes(*fJanela);
        EXPECT_EQ(s->actUsuario->isVisible(), c.usuarios) << c.nome;
        EXPECT_EQ(s->actGrupo->isVisible(), c.grupos) << c.nome;
        EXPECT_EQ(s->actPermissoesUsuario->isVisible(), c.permissoesUsuario) << c.nome;
        EXPECT_EQ(s->actPermissoesGrupo->isVisible(), c.permissoesGrupo) << c.nome;
        EXPECT_EQ(s->btnSeguranca->isVisible(), c.seguranca) << c.nome;
        EXPECT_EQ(fJanela->actSair->isEnabled(), c.sair) << c.nome;
    }
    TSessaoUsuario::iniciaSemLogin();
    // Without a log-in every entry is shown again, whatever the last case hid.
    s->aplicaPermissoes(*fJanela);
    EXPECT_TRUE(s->actUsuario->isVisible());
    EXPECT_TRUE(s->btnSeguranca->isVisible());
}

TEST_F(Login, UltimoComPermissaoDeGruposNaoAPerde)
{
    // Only the two members of "Técnicos" may reach the group pages.
    navega(s->actPermissoesGrupo);
    clicaLinha(pg->dbgrdPermissoes, QStringLiteral("Técnicos"));
    // Flipping leaves 3 and 5 turns Técnicos' TFTFTFT into TFFFFFT.
    clicaFolha(pg->tvPermissoes, 3); // "Grupo de Usuários"
    clicaFolha(pg->tvPermissoes, 5); // "Permissões de Grupo"
    ASSERT_EQ(pg->recuperaPermissaoDaArvore(), "TFFFFFT");
    // Saving would leave no user with a password and the group permission, so it is refused with
    // one message, and the stored string stays as seeded.
    clica("btnSalvarPermissaoGrupo");
    ASSERT_EQ(fNotificador.mensagens.size(), 1);
    EXPECT_EQ(fNotificador.mensagens[0],
              QStringLiteral("Ao menos um usuário com senha precisa manter a permissão \"Grupo de Usuários\"."));
    EXPECT_EQ(grupo(QStringLiteral("Técnicos"))->fPermissao, "TFTFTFT" + efes(93)) << "nothing written";
}

TEST_F(Login, PaginaDeUsuarioNuncaMostraASenhaEVaziaMantemAGuardada)
{
    navega(s->actUsuario);
    clicaLinha(u->grade(), "bruno");
    // The password box stays empty after a row is picked and after Alterar. Saving with it empty
    // keeps the stored hash, which still checks against b2.
    EXPECT_EQ(u->edtSenhaUsuario->text(), "");
    const QString antes = usuario("bruno")->fSenha;
    clica("btnAlterarUsuario");
    EXPECT_EQ(u->edtSenhaUsuario->text(), "");
    EXPECT_EQ(u->edtConfirmaSenha->text(), "");
    digita(u->edtNomeUsuario, "bruno silva");
    clica("btnSalvarUsuario");
    EXPECT_FALSE(u->editando());
    EXPECT_EQ(usuario("bruno silva")->fSenha, antes);
    EXPECT_TRUE(TSenhaUsuario::confere(antes, "b2"));
}

TEST_F(Login, RegistroDeGravacoesListaEFiltra)
{
    // Both entries are stamped now, so moving the start date to tomorrow empties the table.
    const QDateTime hoje = QDateTime::currentDateTime();
    TRegistroGravacoes::registra({hoje, "ana", "Prédio Azul", "TRIVANO 32 (MX-100)", "Enviar Tudo", 57, "OK"});
    TRegistroGravacoes::registra({hoje, "ana", "Loja Centro", "PABX ZEPH", "Enviar Página", 3, "OK"});
    TJanelaRegistroGravacoes j({"Loja Centro", "Prédio Azul"});
    EXPECT_EQ(j.tblGravacoes->rowCount(), 2);
    EXPECT_EQ(j.lblTotal->text(), "2 gravações");
    // Choosing one client in cbCliente narrows the table to that client's single entry.
    j.cbCliente->setCurrentText("Prédio Azul");
    ASSERT_EQ(j.tblGravacoes->rowCount(), 1);
    // Column 4 holds the operation and column 5 its count.
    EXPECT_EQ(j.tblGravacoes->item(0, 4)->text(), "Enviar Tudo");
    EXPECT_EQ(j.tblGravacoes->item(0, 5)->text(), "57");
    j.edtDe->setDate(hoje.date().addDays(1));
    EXPECT_EQ(j.tblGravacoes->rowCount(), 0);
    EXPECT_EQ(s->actRegistroGravacoes->text(), "Registro de gravações");
}

} // namespace

namespace {

// The log-in and the record window laid out for a user: every control inside the
// visible part of the window. ROZAVOROVIR_RETRATOS=DIR keeps pictures of them.
TEST_F(Login, JanelasCabemEMostramTudo)
{
    TDlgLogin d([] { return TUsuarioDao().lerTodos(); }, [] { return TGrupoDao().lerTodos(); });
    // Puts the longest lockout text into the label before the layout is measured.
    d.lblAviso->setText(QString::fromUtf8(TDlgLogin::msgIncorreto) + QLatin1Char(' ')
                        + QString::fromUtf8(TDlgLogin::msgAguarde).arg(4));
    d.show();
    TJanelaRegistroGravacoes r({"Prédio Azul"});
    TRegistroGravacoes::registra({QDateTime::currentDateTime(), "ana", "Prédio Azul", "TRIVANO 32 (MX-100)",
                                  "Enviar Tudo", 57, "OK"});
    r.atualiza();
    r.show();
    for (QWidget* janela : {static_cast<QWidget*>(&d), static_cast<QWidget*>(&r)}) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
        for (QWidget* w : janela->findChildren<QWidget*>()) {
            // Only direct children that are visible are checked, and each must lie wholly inside
            // its window's rect.
            if (!w->isVisible() || w->parentWidget() != janela)
                continue;
            const QRect g(w->mapTo(janela, QPoint(0, 0)), w->size());
            EXPECT_TRUE(janela->rect().contains(g)) << w->objectName().toStdString();
        }
        const QString pasta = qEnvironmentVariable("ROZAVOROVIR_RETRATOS");
        if (!pasta.isEmpty())
            janela->grab().save(pasta + QLatin1Char('/') + janela->objectName() + QStringLiteral(".png"));
    }
    // The warning label must be at least half as wide as its text on one line.
    EXPECT_GE(d.lblAviso->width(), d.lblAviso->fontMetrics().horizontalAdvance(d.lblAviso->text()) / 2);
}

} // namespace
