#pragma once

#include <QWidget>

class QAction;
class QPushButton;
class QTableView;
class TArvorePermissoes;
class TTabelaMemoria;
class TTCompNoView;

// A permission page: the user (or group) grid and the permission tree of the
// current row, with "Liberar", "Bloquear", "Salvar" and "Cancelar".
class TPaginaPermissoes : public QWidget
{
    Q_OBJECT
public:
    enum class TTipo { Usuario, Grupo };

    TPaginaPermissoes(TTCompNoView& comp, TTipo tipo, QWidget* parent = nullptr);

    TTipo tipo() const { return fTipo; }
    // The current row's string into the tree: a user in a group shows the group's,
    // read-only; the buttons follow the tree's enabled state.
    void inicializaArvoreDePermissoes();
    QString recuperaPermissaoDaArvore() const;

    TArvorePermissoes* tvPermissoes;
    QTableView* dbgrdPermissoes;
    QAction* actSalvarPermissao; // actSalvarPermissaoUsuario / actSalvarPermissaoGrupo
    QPushButton* btnLiberar;
    QPushButton* btnBloquear;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void salvarPermissao();
    void sincronizaGrade();

    TTCompNoView& fComp;
    TTipo fTipo;
    TTabelaMemoria& fTabela;
};
