/*
 * Exercises the client page of the main window through the AmbienteShell fixture, which supplies
 * the page p, the window fJanela, the composite fComp, the register fRegistro and a recording
 * notifier fNotificador. The fixture starts with three clients, default, Loja Centro and Prédio
 * Azul, and questions are answered by values pushed into the notifier's respostas and escolhas.
 * Tests click buttons and grid rows, type into fields, and then check both the widgets and the
 * stored rows through noBanco. A field left empty or invalid brings a TBalaoAviso balloon on that
 * field, while text the register cannot store brings a notifier message. The second namespace
 * opens another connection to the same file to change a client the page is editing or deleting.
 */
#include "ambienteshell.h"

#include "ui/janelas/tbalaoaviso.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>

namespace {

using PaginaClientes = AmbienteShell;

// The grid has two columns and three rows, with default first and Prédio Azul third; the password
// is masked and limited to 4 characters, and the hidden attempts field holds 5 within 3 to 10.
TEST_F(PaginaClientes, GradeMostraOsClientesEmOrdemDeId)
{
    auto* m = p->dbgrdClientes->model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Modelo");
    EXPECT_EQ(m->index(0, 0).data().toString(), "default");
    EXPECT_EQ(m->index(2, 0).data().toString(), QStringLiteral("Prédio Azul"));
    EXPECT_EQ(m->index(2, 1).data().toString(), "TRIVANO 48/64/144");
    EXPECT_EQ(p->cbModeloCliente->count(), 5);
    EXPECT_EQ(p->edtSenhaCliente->echoMode(), QLineEdit::Password);
    EXPECT_EQ(p->edtSenhaCliente->maxLength(), 4);
    EXPECT_FALSE(p->edtTentativas->isVisible());
    EXPECT_EQ(p->edtTentativas->value(), 5);
    EXPECT_EQ(p->edtTentativas->minimum(), 3);
    EXPECT_EQ(p->edtTentativas->maximum(), 10);
}

// Selecting default disables Alterar and Excluir, while any other client enables them.
TEST_F(PaginaClientes, DefaultNaoPodeSerAlteradoNemExcluido)
{
    clicaLinha("default");
    EXPECT_EQ(p->edtNomeCliente->text(), "default");
    EXPECT_EQ(p->cbModeloCliente->currentText(), "TRIVANO 32 (MX-200)");
    EXPECT_FALSE(botao("btnAlterarCliente")->isEnabled());
    EXPECT_FALSE(botao("btnExcluirCliente")->isEnabled());

    clicaLinha("Loja Centro");
    EXPECT_EQ(p->edtNomeCliente->text(), "Loja Centro");
    EXPECT_EQ(p->edtSenhaCliente->text(), "1234");
    // Loja Centro's model is the second entry of the combo, index 1.
    EXPECT_EQ(p->cbModeloCliente->currentIndex(), 1);
    EXPECT_TRUE(botao("btnAlterarCliente")->isEnabled());
    EXPECT_TRUE(botao("btnExcluirCliente")->isEnabled());

    // Even when asked directly, the default client stays.
    clicaLinha("default");
    // Triggering the actions directly, not the buttons, must not start an edit or delete the
    // default client either.
    p->actExcluirCliente->trigger();
    p->actAlterarCliente->trigger();
    EXPECT_FALSE(p->editando());
    EXPECT_TRUE(noBanco("default"));
}

TEST_F(PaginaClientes, NovoClienteSemSenhaEhRecusadoComBalao)
{
    clica("btnNovoCliente");
    ASSERT_TRUE(p->editando());
    // While editing, the grid and Conectar are disabled and only the edit buttons are active.
    EXPECT_FALSE(p->dbgrdClientes->isEnabled());
    EXPECT_FALSE(botao("btnConectar")->isEnabled());
    EXPECT_TRUE(botao("btnSalvarCliente")->isEnabled());
    EXPECT_EQ(p->edtNomeCliente->text(), "");
    // A new record starts with no model chosen, index -1.
    EXPECT_EQ(p->cbModeloCliente->currentIndex(), -1);

    tecla(p->edtNomeCliente, QStringLiteral("Condomínio Sol"));
    escolheModelo(3);
    EXPECT_EQ(p->edtSenhaCliente->text(), "7248") << "choosing a model sets the default password";
    // Clearing the password leaves it as the only empty field, so the balloon must point at it.
    digita(p->edtSenhaCliente, "");
    clica("btnSalvarCliente");

    TBalaoAviso* balao = TBalaoAviso::atual();
    ASSERT_NE(balao, nullptr);
    EXPECT_EQ(balao->alvo(), p->edtSenhaCliente);
    EXPECT_EQ(balao->titulo(), "Aviso do sistema");
    EXPECT_EQ(balao->texto(), "Este campo deve ser preenchido!");
    // The balloon stays up for 5000 ms, and the failure is reported only by the balloon, not by a
    // notifier message.
    EXPECT_EQ(balao->duracao(), 5000);
    EXPECT_TRUE(p->edtSenhaCliente->hasFocus());
    EXPECT_TRUE(p->editando()) << "the page stays in edit mode";
    EXPECT_FALSE(noBanco(QStringLiteral("Condomínio Sol")));
    EXPECT_TRUE(fNotificador.mensagens.isEmpty());
}

// A balloon about a field of the client page goes with the page.
TEST_F(PaginaClientes, BalaoFechaAoTrocarDePagina)
{
    clica("btnNovoCliente");
    // With every field empty, the balloon points at the name, the first field checked.
    clica("btnSalvarCliente");
    QPointer<TBalaoAviso> balao = TBalaoAviso::atual();
    ASSERT_NE(balao, nullptr);
    EXPECT_EQ(balao->alvo(), p->edtNomeCliente);
    fNotificador.escolhas << 1; // "Descartar" the half-typed client
    // Leaving the page with an open edit asks a question; the queued choice 1 discards the edit.
    fJanela->mostraPagina(TTFrmPrincipal::tbsUsuarios);
    // Running the pending deferred deletes lets the QPointer see a deleted balloon; the check
    // below accepts either a deleted or a hidden one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TBalaoAviso::atual(), nullptr);
    EXPECT_TRUE(balao.isNull() || !balao->isVisible());
}

TEST_F(PaginaClientes, ValidacaoParaNoPrimeiroCampoVazio)
{
    struct Caso
    {
        QString nome;
        int modelo;
        QString senha;
        QWidget* (*campo)(TPaginaClientes*);
    };
    // The name is checked first, then the model, then the password: for example {"X", -1, ""}
    // stops at the model even though the password is empty too.
    const Caso casos[] = {
        {"", 1, "1111", [](TPaginaClientes* t) -> QWidget* { return t->edtNomeCliente; }},
        {"", -1, "", [](TPaginaClientes* t) -> QWidget* { return t->edtNomeCliente; }},
        {"X", 0, "1111", [](TPaginaClientes* t) -> QWidget* { return t->cbModeloCliente; }},
        {"X", -1, "", [](TPaginaClientes* t) -> QWidget* { return t->cbModeloCliente; }},
        {"X", 2, "", [](TPaginaClientes* t) -> QWidget* { return t->edtSenhaCliente; }},
    };
    // One new record serves every case; each pass overwrites all three fields.
    clica("btnNovoCliente");
    for (const Caso& c : casos) {
        digita(p->edtNomeCliente, c.nome);
        p->cbModeloCliente->setCurrentIndex(c.modelo);
        digita(p->edtSenhaCliente, c.senha);
        // Calling validaCamposCliente directly must return false and leave a balloon on the
        // expected field.
        EXPECT_FALSE(p->validaCamposCliente());
        ASSERT_NE(TBalaoAviso::atual(), nullptr);
        EXPECT_EQ(TBalaoAviso::atual()->alvo(), c.campo(p)) << c.nome.toStdString() << c.modelo;
    }
}

TEST_F(PaginaClientes, NovoClienteEhGravadoComNomeExato)
{
    // Quotes, an apostrophe, a semicolon and SQL-like text must be stored exactly as typed.
    const QString nome = QStringLiteral("Ed. \"Sol\", d'Ávila; drop table cliente");
    clica("btnNovoCliente");
    tecla(p->edtNomeCliente, nome);
    escolheModelo(1);
    clica("btnSalvarCliente");

    EXPECT_FALSE(p->editando());
    EXPECT_TRUE(p->dbgrdClientes->isEnabled());
    const auto c = noBanco(nome);
    ASSERT_TRUE(c);
    // Model index 1 is "PABX ZEPH", whose default password is 7248; the attempts default to 5 and
    // the host is left empty.
    EXPECT_EQ(c->fModelo, "PABX ZEPH");
    EXPECT_EQ(c->fSenha, "7248");
    EXPECT_EQ(c->fTentativas, 5);
    EXPECT_EQ(c->fHost, "");
    // linhaDe gives the grid row of a name, with a negative value when it is missing; the reloaded
    // grid now has 4 rows.
    EXPECT_GE(linhaDe(nome), 0) << "the grid is read again";
    EXPECT_EQ(p->dbgrdClientes->model()->rowCount(), 4);
    EXPECT_TRUE(fNotificador.mensagens.isEmpty());
}

// The page does not show the host or port, yet saving must keep the stored values and write the
// hidden attempts value of 5.
TEST_F(PaginaClientes, AlterarMantemHostEPortaERegravaTentativas)
{
    clicaLinha("Loja Centro");
    clica("btnAlterarCliente");
    ASSERT_TRUE(p->editando());
    EXPECT_EQ(p->edtNomeCliente->text(), "Loja Centro");
    digita(p->edtNomeCliente, "Loja Centro Sul");
    clica("btnSalvarCliente");

    EXPECT_FALSE(p->editando());
    const auto c = noBanco("Loja Centro Sul");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->fHost, "10.0.0.5");
    EXPECT_EQ(c->fPorta, "4000");
    EXPECT_EQ(c->fSenha, "1234");
    EXPECT_EQ(c->fTentativas, 5) << "the hidden attempts field is written";
    EXPECT_FALSE(noBanco("Loja Centro"));
    // After saving, the current row of vtblCliente is still the edited client.
    EXPECT_EQ(fComp->vtblCliente().atual("nome"), "Loja Centro Sul") << "back on the edited row";
    EXPECT_EQ(TClienteDao().lerTodos().size(), 3);
}

TEST_F(PaginaClientes, CancelarDescartaAEdicao)
{
    clicaLinha(QStringLiteral("Prédio Azul"));
    clica("btnAlterarCliente");
    digita(p->edtNomeCliente, "Outro");
    clica("btnCancelarCliente");
    EXPECT_FALSE(p->editando());
    // Cancelling puts the stored values back into the fields.
    EXPECT_EQ(p->edtNomeCliente->text(), QStringLiteral("Prédio Azul"));
    EXPECT_TRUE(noBanco(QStringLiteral("Prédio Azul")));

    clica("btnNovoCliente");
    clica("btnCancelarCliente");
    // The blank row appended for the new client is removed, leaving the original 3.
    EXPECT_EQ(p->dbgrdClientes->model()->rowCount(), 3) << "the blank new row is gone";
}

TEST_F(PaginaClientes, ExcluirPerguntaComNaoComoPadrao)
{
    clicaLinha("Loja Centro");
    clica("btnExcluirCliente"); // answered No
    // The question names the selected client, and an empty respostas queue answers No, so nothing
    // is deleted.
    ASSERT_EQ(fNotificador.perguntas, QStringList{"Excluir o cliente Loja Centro?"});
    EXPECT_TRUE(noBanco("Loja Centro"));
    EXPECT_EQ(p->dbgrdClientes->model()->rowCount(), 3);

    fNotificador.respostas << true;
    clica("btnExcluirCliente");
    EXPECT_FALSE(noBanco("Loja Centro"));
    EXPECT_EQ(p->dbgrdClientes->model()->rowCount(), 2);
    EXPECT_LT(linhaDe("Loja Centro"), 0);
    // After a delete, another row becomes current.
    EXPECT_GE(fComp->vtblCliente().linhaAtual(), 0);
}

TEST_F(PaginaClientes, CtrlDeleteNaGradeNaoApaga)
{
    clicaLinha("Loja Centro");
    // Ctrl+Delete on the grid must neither remove the row from the view nor delete it from the
    // register.
    QTest::keyClick(p->dbgrdClientes, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(p->dbgrdClientes->model()->rowCount(), 3);
    EXPECT_TRUE(noBanco("Loja Centro"));
}

TEST_F(PaginaClientes, DuploCliqueNaGradeAbreOCliente)
{
    QSignalSpy abrir(p, &TPaginaClientes::abrirRozavorovirSolicitado);
    QSignalSpy conectar(p, &TPaginaClientes::conectarSolicitado);
    const QPoint ponto = centroDaLinha(linhaDe("Loja Centro"));
    // A single click selects the row before the double click opens it.
    QTest::mouseClick(p->dbgrdClientes->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(p->dbgrdClientes->viewport(), Qt::LeftButton, {}, ponto);
    // The double click emits the open request exactly once and makes the clicked row the current
    // client.
    EXPECT_EQ(abrir.count(), 1);
    EXPECT_EQ(fComp->clienteAtual()->fNome, "Loja Centro");
    clica("btnConectar");
    EXPECT_EQ(conectar.count(), 1);
}

TEST_F(PaginaClientes, CaractereQueORegistroNaoGuardaMantemAEdicao)
{
    struct Caso
    {
        bool novo;
        QString nome;
        QString caractere;
    };
    // Each case names a character from the typed name that the register cannot store; the message
    // must quote exactly that character.
    const Caso casos[] = {
        {true, QStringLiteral("Loja d’Ávila"), QStringLiteral("’")},
        {false, QStringLiteral("Loja 10 €"), QStringLiteral("€")},
        {true, QStringLiteral("Prédio Ω"), QStringLiteral("Ω")},
    };
    for (const Caso& c : casos) {
        // The messages are cleared on every pass so that the count of 1 applies to each case.
        fNotificador.mensagens.clear();
        if (c.novo) {
            clica("btnNovoCliente");
            // Choosing a model also fills in its default password, so the name is the only field
            // that can fail.
            escolheModelo(4);
        } else {
            clicaLinha("Loja Centro");
            clica("btnAlterarCliente");
        }
        digita(p->edtNomeCliente, c.nome);
        clica("btnSalvarCliente");
        ASSERT_EQ(fNotificador.mensagens.size(), 1) << c.nome.toStdString();
        EXPECT_EQ(fNotificador.mensagens[0],
                  QStringLiteral("O caractere %1 não pode ser gravado; use apenas letras acentuadas do português")
                      .arg(c.caractere));
        EXPECT_TRUE(p->editando()) << "still editing";
        // The save fails, yet the page keeps editing with the typed name intact and the register
        // unchanged.
        EXPECT_EQ(p->edtNomeCliente->text(), c.nome) << "what was typed stays";
        EXPECT_EQ(TClienteDao().lerTodos().size(), 3);
        EXPECT_TRUE(noBanco("Loja Centro"));
        // Cancelling returns the page to browsing before the next case.
        clica("btnCancelarCliente");
    }
}

TEST_F(PaginaClientes, SenhaSoComQuatroDigitos)
{
    clica("btnNovoCliente");
    tecla(p->edtNomeCliente, QStringLiteral("Loja Norte"));
    escolheModelo(1);
    digita(p->edtSenhaCliente, "12ab3");
    // The letters are dropped, leaving "123", and three digits fail the check with avisoSenha.
    EXPECT_EQ(p->edtSenhaCliente->text(), "123") << "letters are not taken";
    clica("btnSalvarCliente");
    ASSERT_NE(TBalaoAviso::atual(), nullptr);
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), p->edtSenhaCliente);
    EXPECT_EQ(TBalaoAviso::atual()->texto(), QString::fromUtf8(TPaginaClientes::avisoSenha));
    EXPECT_TRUE(p->editando());
    EXPECT_FALSE(noBanco("Loja Norte"));

    // Typing "49" after "123" stops at the 4-character limit, so the 9 is lost and the field reads
    // "1234".
    tecla(p->edtSenhaCliente, "49");
    EXPECT_EQ(p->edtSenhaCliente->text(), "1234");
    clica("btnSalvarCliente");
    ASSERT_TRUE(noBanco("Loja Norte"));
    EXPECT_EQ(noBanco("Loja Norte")->fSenha, "1234");
}

TEST_F(PaginaClientes, ClienteNovoFicaSelecionado)
{
    clicaLinha("default");
    clica("btnNovoCliente");
    // The blank row follows the three existing rows, at index 3.
    EXPECT_EQ(fComp->vtblCliente().linhaAtual(), 3) << "the blank row is the current one";
    tecla(p->edtNomeCliente, QStringLiteral("Loja Oeste"));
    escolheModelo(1);
    clica("btnSalvarCliente");
    ASSERT_FALSE(p->editando());
    EXPECT_EQ(fComp->clienteAtual()->fNome, "Loja Oeste") << "\"Conectar\" acts on the client just saved";
    EXPECT_EQ(p->dbgrdClientes->selectionModel()->currentIndex().row(), linhaDe("Loja Oeste"));
    EXPECT_EQ(p->edtNomeCliente->text(), "Loja Oeste");
}

TEST_F(PaginaClientes, SairDaPaginaPerguntaEDescartarCancelaAEdicao)
{
    clicaLinha("Loja Centro");
    clica("btnAlterarCliente");
    digita(p->edtNomeCliente, "Meio digitado");
    fNotificador.escolhas << 1; // "Descartar"
    fJanela->mostraPagina(TTFrmPrincipal::tbsUsuarios);
    // Leaving the page with an edit open asks msgRegistroEmEdicao; the queued choice 1 discards
    // the edit.
    EXPECT_EQ(fNotificador.perguntas, QStringList{TPaginaCadastro::msgRegistroEmEdicao});
    fJanela->mostraPagina(TTFrmPrincipal::tbsClientes);
    EXPECT_FALSE(p->editando());
    EXPECT_TRUE(botao("btnConectar")->isEnabled());
    EXPECT_EQ(p->edtNomeCliente->text(), "Loja Centro");
    EXPECT_EQ(p->dbgrdClientes->model()->rowCount(), 3);
}

TEST_F(PaginaClientes, SenhaDoClienteLidaEAtualizadaNoRegistro)
{
    const QString id = QString::number(noBanco("Loja Centro")->fId);
    EXPECT_EQ(fComp->retornaSenha(id), "1234");
    // The new password "77" is stored padded to four digits as "0077", and the host is untouched.
    fComp->atualizaSenha(id, "77");
    EXPECT_EQ(noBanco("Loja Centro")->fSenha, "0077");
    EXPECT_EQ(fComp->clientePorId(id)->fSenha, "0077");
    EXPECT_EQ(noBanco("Loja Centro")->fHost, "10.0.0.5");
}

} // namespace

namespace {

// Another console on the same register: a connection of its own to the same file.
TEST_F(PaginaClientes, AlteradoPorOutroConsoleRecarregaEmVezDeSobrescrever)
{
    // A separate TTGenericDao on the same file acts as the other console, with its own connection.
    TTGenericDao outroConsole(fRegistro.banco());
    TDaoRegistro<TCliente> la(&outroConsole);

    clicaLinha("Loja Centro");
    clica("btnAlterarCliente");
    digita(p->edtNomeCliente, "Loja Centro Sul");
    TCliente c = *noBanco("Loja Centro");
    c.fNome = QStringLiteral("Loja do Outro");
    c.fSenha = QStringLiteral("5555");
    // The other connection saves after the page started editing and before the page saves.
    la.atualizar(c);
    clica("btnSalvarCliente");

    // The save detects the change, warns with the Aviso icon, shows the other console's values and
    // leaves edit mode without writing the typed name.
    EXPECT_EQ(fNotificador.mensagens,
              QStringList{QStringLiteral("O registro foi alterado por outro usuário; os dados foram recarregados.")});
    EXPECT_EQ(fNotificador.icones.value(0), TIconeAviso::Aviso);
    EXPECT_FALSE(p->editando()) << "the edit gives way to what the other console wrote";
    EXPECT_TRUE(p->dbgrdClientes->isEnabled());
    EXPECT_EQ(p->edtNomeCliente->text(), "Loja do Outro");
    EXPECT_EQ(p->edtSenhaCliente->text(), "5555");
    EXPECT_EQ(fComp->vtblCliente().atual("nome"), "Loja do Outro");
    EXPECT_FALSE(noBanco("Loja Centro Sul"));
    // When ROZAVOROVIR_RETRATOS names a folder, a screenshot of the window is saved there.
    if (!qEnvironmentVariableIsEmpty("ROZAVOROVIR_RETRATOS"))
        fJanela->grab().save(qEnvironmentVariable("ROZAVOROVIR_RETRATOS") + "/conflito_clientes.png");

    // Now over the version shown, the user's change goes through.
    clica("btnAlterarCliente");
    digita(p->edtNomeCliente, "Loja Centro Sul");
    clica("btnSalvarCliente");
    EXPECT_FALSE(p->editando());
    EXPECT_TRUE(noBanco("Loja Centro Sul"));
    // The second save raises no new message, so the count stays 1.
    EXPECT_EQ(fNotificador.mensagens.size(), 1);
}

TEST_F(PaginaClientes, ExcluirOQueOutroConsoleAlterouPerguntaDeNovo)
{
    TTGenericDao outroConsole(fRegistro.banco());
    TDaoRegistro<TCliente> la(&outroConsole);
    clicaLinha(QStringLiteral("Prédio Azul"));
    TCliente c = *noBanco(QStringLiteral("Prédio Azul"));
    c.fNome = QStringLiteral("Prédio Verde");
    la.atualizar(c);

    // The first queued answer confirms the delete and the second declines it after the reload.
    fNotificador.respostas << true << false;
    clica("btnExcluirCliente");
    ASSERT_EQ(fNotificador.perguntas.size(), 2);
    EXPECT_EQ(fNotificador.perguntas[0], QStringLiteral("Excluir o cliente Prédio Azul?"));
    // The reload notice and the question with the new name are joined by a carriage return, which
    // the window notifier turns into a line break.
    EXPECT_EQ(fNotificador.perguntas[1], QStringLiteral("O registro foi alterado por outro usuário; os dados foram "
                                                        "recarregados.\rExcluir o cliente Prédio Verde?"));
    EXPECT_TRUE(noBanco(QStringLiteral("Prédio Verde"))) << "answered No the second time";
    EXPECT_EQ(p->edtNomeCliente->text(), QStringLiteral("Prédio Verde"));

    fNotificador.perguntas.clear();
    // The page now holds the current version, so a single question is asked and the client is
    // deleted.
    fNotificador.respostas << true;
    clica("btnExcluirCliente");
    EXPECT_EQ(fNotificador.perguntas.size(), 1);
    EXPECT_FALSE(noBanco(QStringLiteral("Prédio Verde")));
    EXPECT_TRUE(fNotificador.mensagens.isEmpty());
}

} // namespace
