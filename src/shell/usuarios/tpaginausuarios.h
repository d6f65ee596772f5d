#pragma once

#include "shell/usuarios/tpaginacadastro.h"

class QComboBox;
class QLabel;
class QLineEdit;

// The user page: the user grid, name, password with its confirmation and group.
class TPaginaUsuarios : public TPaginaCadastro
{
    Q_OBJECT
public:
    explicit TPaginaUsuarios(TTCompNoView& comp, QWidget* parent = nullptr);

    // Name, password, confirmation in this order; a hint on the first failure.
    bool validaCamposUsuario();

    QAction*& actLerUsuario = actLer;
    QAction*& actNovoUsuario = actNovo;
    QAction*& actAlterarUsuario = actAlterar;
    QAction*& actSalvarUsuario = actSalvar;
    QAction*& actCancelarUsuario = actCancelar;
    QAction*& actExcluirUsuario = actExcluir;

    QLineEdit* edtNomeUsuario;
    QLineEdit* edtSenhaUsuario;
    QLineEdit* edtConfirmaSenha;
    QComboBox* cbGrupoUsuario;
    QLabel* lblNenhumGrupo;

protected:
    void mostraLinha() override;
    void habilitaCampos(bool valor) override;
    void entrouEmEdicao() override;
    bool validaCampos() override { return validaCamposUsuario(); }
    bool gravaRegistro() override;
    bool excluiRegistro() override;
    void recarrega(const QString& idAtual) override;
    QWidget* primeiroCampo() const override;
    QString perguntaExclusao() const override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The drop-down follows the group table.
    void carregaGrupos();
    void selecionaGrupo(const QString& idGrupo, const QString& nome);
};
