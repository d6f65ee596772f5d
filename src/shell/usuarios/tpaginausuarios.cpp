/*
 * User page: the base register page over the user table, with name, password, confirmation and a
 * group drop-down. The drop-down is refilled from the group table on every reset, insertion,
 * removal or data change there. A row's group is picked by ID first and by name second. Validation
 * goes through TRegrasUsuarios and writes through TCadastroUsuarios, and F1 on the drop-down
 * clears the group while editing.
 */
#include "shell/usuarios/tpaginausuarios.h"

#include "shell/nucleo/ttcompnoview.h"
#include "ui/janelas/tbalaoaviso.h"
#include "shell/usuarios/nucleo/tcadastrousuarios.h"
#include "shell/usuarios/nucleo/tregrasusuarios.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

TPaginaUsuarios::TPaginaUsuarios(TTCompNoView& comp, QWidget* parent)
    : TPaginaCadastro(comp, comp.vtblUsuario(), comp.fEstaCriandoUsuario, QStringLiteral("Usuario"),
                      QStringLiteral("dbgrdUsuarios"), QStringLiteral("Usuários"),
                      {{"nome", QStringLiteral("Usuário")}, {"grupo", QStringLiteral("Grupo")}}, parent)
{
    setObjectName(QStringLiteral("paginaUsuarios"));
    auto* dados = new QGroupBox(QStringLiteral("Dados do usuário"), this);
    dados->setObjectName(QStringLiteral("gbDadosUsuario"));
    auto campo = [&](const char* nome, bool senha) {
        auto* e = new QLineEdit(dados);
        e->setObjectName(QLatin1String(nome));
        // Passwords are capped at 64 characters; the name at the table's width for "nome".
        e->setMaxLength(senha ? 64 : fTabela.largura(QStringLiteral("nome")));
        if (senha)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edtNomeUsuario = campo("edtNomeUsuario", false);
    edtSenhaUsuario = campo("edtSenhaUsuario", true);
    edtConfirmaSenha = campo("edtConfirmaSenha", true);
    cbGrupoUsuario = new QComboBox(dados);
    cbGrupoUsuario->setObjectName(QStringLiteral("cbGrupoUsuario"));
    // The filter routes the drop-down's key presses to eventFilter for F1.
    cbGrupoUsuario->installEventFilter(this);
    lblNenhumGrupo = new QLabel(QStringLiteral("(F1 para nenhum)"), dados);
    lblNenhumGrupo->setObjectName(QStringLiteral("lblNenhumGrupo"));
    // The hint goes under "Grupo:", so the list keeps the field's whole width
    // for the names and its open list never lies over the hint.
    lblNenhumGrupo->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* form = new QFormLayout(dados);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Usuário:"), edtNomeUsuario);
    form->addRow(QStringLiteral("Senha:"), edtSenhaUsuario);
    form->addRow(QStringLiteral("Confirma senha:"), edtConfirmaSenha);
    form->addRow(QStringLiteral("Grupo:"), cbGrupoUsuario);
    // An empty layout fills the field column, so the hint sits alone in the label column under
    // "Grupo:".
    form->addRow(lblNenhumGrupo, new QHBoxLayout);

    TTabelaMemoria& grupos = comp.vtblGrupo();
    connect(&grupos, &QAbstractItemModel::modelReset, this, &TPaginaUsuarios::carregaGrupos);
    connect(&grupos, &QAbstractItemModel::rowsInserted, this, &TPaginaUsuarios::carregaGrupos);
    connect(&grupos, &QAbstractItemModel::rowsRemoved, this, &TPaginaUsuarios::carregaGrupos);
    connect(&grupos, &QAbstractItemModel::dataChanged, this, &TPaginaUsuarios::carregaGrupos);
    carregaGrupos();
    montaPagina(dados);
}

void TPaginaUsuarios::carregaGrupos()
{
    // The selected group's id is kept across the rebuild and selected again afterwards.
    const QString id = cbGrupoUsuario->currentData().toString();
    // Clearing and refilling would otherwise emit a selection change for each step.
    const QSignalBlocker b(cbGrupoUsuario);
    cbGrupoUsuario->clear();
    const TTabelaMemoria& g = fComp.vtblGrupo();
    for (int i = 0; i < g.quantidade(); ++i) {
        // A group still being created has no ID yet and is no choice.
        if (g.campo(i, QStringLiteral("id")).isEmpty())
            continue;
        cbGrupoUsuario->addItem(g.campo(i, QStringLiteral("nome")), g.campo(i, QStringLiteral("id")));
    }
    // An id no longer listed gives findData -1, e.g. a deleted group, leaving no group selected.
    cbGrupoUsuario->setCurrentIndex(id.isEmpty() ? -1 : cbGrupoUsuario->findData(id));
}

void TPaginaUsuarios::selecionaGrupo(const QString& idGrupo, const QString& nome)
{
    // By ID, so a renamed group is still found; by name for a row without one.
    int i = TRegrasUsuarios::semGrupo(idGrupo) ? -1 : cbGrupoUsuario->findData(idGrupo.trimmed());
    // The name fallback is tried only for a row that has a group.
    if (i < 0 && !nome.isEmpty() && !TRegrasUsuarios::semGrupo(idGrupo))
        i = cbGrupoUsuario->findText(nome);
    cbGrupoUsuario->setCurrentIndex(i);
}

void TPaginaUsuarios::mostraLinha()
{
    edtNomeUsuario->setText(fTabela.atual(QStringLiteral("nome")));
    // The register keeps only a hash: the fields stay empty, and empty keeps it.
    edtSenhaUsuario->clear();
    selecionaGrupo(fTabela.atual(QStringLiteral("idGrupo")), fTabela.atual(QStringLiteral("grupo")));
}

void TPaginaUsuarios::habilitaCampos(bool valor)
{
    // The confirmation is cleared on every switch between browsing and editing.
    edtConfirmaSenha->clear();
    for (QLineEdit* e : {edtNomeUsuario, edtSenhaUsuario, edtConfirmaSenha})
        e->setReadOnly(!valor);
    cbGrupoUsuario->setEnabled(valor);
}

void TPaginaUsuarios::entrouEmEdicao()
{
    // The fields are refilled from the row the table has just opened for editing.
    mostraLinha();
    edtConfirmaSenha->clear();
}

QWidget* TPaginaUsuarios::primeiroCampo() const
{
    return edtNomeUsuario;
}

bool TPaginaUsuarios::eventFilter(QObject* o, QEvent* e)
{
    if (o == cbGrupoUsuario && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        // F1 is always consumed so it never reaches the drop-down; it clears the group only while
        // editing.
        if (editando())
            cbGrupoUsuario->setCurrentIndex(-1);
        return true;
    }
    return TPaginaCadastro::eventFilter(o, e);
}

bool TPaginaUsuarios::validaCamposUsuario()
{
    // temSenha is true only when editing an existing user whose stored "senha" is not empty; the
    // rules get it so empty password fields can keep the stored one.
    const bool temSenha = !criando() && !fTabela.atual(QStringLiteral("senha")).isEmpty();
    const auto v = TRegrasUsuarios::validaCamposUsuario(edtNomeUsuario->text(), edtSenhaUsuario->text(),
                                                        edtConfirmaSenha->text(), temSenha);
    if (v.ok())
        return true;
    // A name failure points at the name field; every other failure points at the password field.
    QLineEdit* alvo = v.campo == TRegrasUsuarios::TCampo::Nome ? edtNomeUsuario : edtSenhaUsuario;
    TBalaoAviso::mostraAvisoCampo(alvo, v.aviso);
    // When the rules ask for it, both password fields are emptied so the user retypes them.
    if (v.limpaSenhas) {
        edtSenhaUsuario->clear();
        edtConfirmaSenha->clear();
        edtSenhaUsuario->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

bool TPaginaUsuarios::gravaRegistro()
{
    // No selection gives an empty group name and id "0"; so does a selected entry with empty text.
    const QString grupo = cbGrupoUsuario->currentIndex() < 0 ? QString() : cbGrupoUsuario->currentText();
    const QString idGrupo = grupo.isEmpty() ? QStringLiteral("0") : cbGrupoUsuario->currentData().toString();
    return TCadastroUsuarios(fComp).salvarUsuario(criando(), fTabela.linhaAtual(), edtNomeUsuario->text(),
                                                  edtSenhaUsuario->text(), grupo, idGrupo);
}

bool TPaginaUsuarios::excluiRegistro()
{
    return TCadastroUsuarios(fComp).excluirUsuario(fTabela.linhaAtual());
}

void TPaginaUsuarios::recarrega(const QString& idAtual)
{
    TCadastroUsuarios(fComp).recarregaUsuarios(idAtual);
}

QString TPaginaUsuarios::perguntaExclusao() const
{
    return QStringLiteral("Excluir o usuário %1?").arg(fTabela.atual(QStringLiteral("nome")));
}
