/*
 * Group page: the base register page over the group table with one name field, handing every
 * write, deletion and reload to a TCadastroUsuarios built over the shared component.
 */
#include "shell/usuarios/tpaginagrupos.h"

#include "shell/nucleo/ttcompnoview.h"
#include "ui/janelas/tbalaoaviso.h"
#include "shell/usuarios/nucleo/tcadastrousuarios.h"
#include "shell/usuarios/nucleo/tregrasusuarios.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

TPaginaGrupos::TPaginaGrupos(TTCompNoView& comp, QWidget* parent)
    : TPaginaCadastro(comp, comp.vtblGrupo(), comp.fEstaCriandoGrupo, QStringLiteral("Grupo"),
                      QStringLiteral("dbgrdGrupos"), QStringLiteral("Grupos"), {{"nome", QStringLiteral("Grupo")}},
                      parent)
{
    setObjectName(QStringLiteral("paginaGrupos"));
    auto* dados = new QGroupBox(QStringLiteral("Dados do grupo"), this);
    dados->setObjectName(QStringLiteral("gbDadosGrupo"));
    edtNomeGrupo = new QLineEdit(dados);
    edtNomeGrupo->setObjectName(QStringLiteral("edtNomeGrupo"));
    // The name is capped at the table's width for "nome".
    edtNomeGrupo->setMaxLength(fTabela.largura(QStringLiteral("nome")));
    auto* form = new QFormLayout(dados);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Grupo:"), edtNomeGrupo);
    // montaPagina runs last because it calls mostraLinha and habilitaCampos, which use
    // edtNomeGrupo.
    montaPagina(dados);
}

void TPaginaGrupos::mostraLinha()
{
    edtNomeGrupo->setText(fTabela.atual(QStringLiteral("nome")));
}

void TPaginaGrupos::habilitaCampos(bool valor)
{
    edtNomeGrupo->setReadOnly(!valor);
}

QWidget* TPaginaGrupos::primeiroCampo() const
{
    return edtNomeGrupo;
}

bool TPaginaGrupos::validaCampos()
{
    // A name of only spaces counts as empty.
    if (!edtNomeGrupo->text().trimmed().isEmpty())
        return true;
    TBalaoAviso::mostraAvisoCampo(edtNomeGrupo, QString::fromUtf8(TRegrasUsuarios::avisoCampo));
    return false;
}

bool TPaginaGrupos::gravaRegistro()
{
    // The current row is passed whether creating or editing; criando() tells which.
    return TCadastroUsuarios(fComp).salvarGrupo(criando(), fTabela.linhaAtual(), edtNomeGrupo->text());
}

bool TPaginaGrupos::excluiRegistro()
{
    return TCadastroUsuarios(fComp).excluirGrupo(fTabela.linhaAtual());
}

void TPaginaGrupos::recarrega(const QString& idAtual)
{
    TCadastroUsuarios(fComp).recarregaGrupos(idAtual);
}

QString TPaginaGrupos::perguntaExclusao() const
{
    // The name shown is the table's, not the possibly edited field.
    return QStringLiteral("Excluir o grupo %1?").arg(fTabela.atual(QStringLiteral("nome")));
}
