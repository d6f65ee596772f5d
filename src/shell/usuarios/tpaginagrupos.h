/*
 * Group page declaration, where each group-named action is a reference to the matching base
 * action, so actLerGrupo and actLer always hold the same pointer.
 */
#pragma once

#include "shell/usuarios/tpaginacadastro.h"

class QLineEdit;

// The group page: the group grid and the group's name.
class TPaginaGrupos : public TPaginaCadastro
{
    Q_OBJECT
public:
    explicit TPaginaGrupos(TTCompNoView& comp, QWidget* parent = nullptr);

    // Bound at construction, so these names follow any change to the base pointers.
    QAction*& actLerGrupo = actLer;
    QAction*& actNovoGrupo = actNovo;
    QAction*& actAlterarGrupo = actAlterar;
    QAction*& actSalvarGrupo = actSalvar;
    QAction*& actCancelarGrupo = actCancelar;
    QAction*& actExcluirGrupo = actExcluir;

    QLineEdit* edtNomeGrupo;

protected:
    void mostraLinha() override;
    void habilitaCampos(bool valor) override;
    bool validaCampos() override;
    bool gravaRegistro() override;
    bool excluiRegistro() override;
    void recarrega(const QString& idAtual) override;
    QWidget* primeiroCampo() const override;
    QString perguntaExclusao() const override;
};
