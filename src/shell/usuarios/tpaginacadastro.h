#pragma once

#include <QWidget>

class QAction;
class QGroupBox;
class QTableView;
class TTabelaMemoria;
class TTCompNoView;

// What the user and group pages share: a grid over an in-memory table, a detail
// box and the actions "Ler", "Novo", "Alterar", "Salvar", "Cancelar", "Excluir",
// browsing or editing one record. The window asks before a page being edited is
// left; a page hidden without that question (the connection's own page changes)
// cancels the edit.
class TPaginaCadastro : public QWidget
{
    Q_OBJECT
public:
    bool editando() const { return fEditando; }
    bool criando() const { return fEstaCriando; }
    QTableView* grade() const { return fGrade; }

    // Before the page is left with a record being edited: "Salvar" writes it (a
    // refused validation keeps the page), "Descartar" cancels it, "Cancelar" stays.
    bool podeDeixarRegistro();
    // The same for every register page inside `raiz`.
    static bool podemDeixarRegistros(QWidget* raiz);
    static const QString msgRegistroEmEdicao;

    QAction* actLer;
    QAction* actNovo;
    QAction* actAlterar;
    QAction* actSalvar;
    QAction* actCancelar;
    QAction* actExcluir;

protected:
    // `sufixo` names the actions and buttons (actLer<sufixo>, btnLer<sufixo>);
    // `colunas` are the grid's (field, caption) pairs.
    TPaginaCadastro(TTCompNoView& comp, TTabelaMemoria& tabela, bool& estaCriando, const QString& sufixo,
                    const QString& nomeGrade, const QString& legendaLista,
                    const QList<QPair<QString, QString>>& colunas, QWidget* parent);

    // Lays the grid beside the detail box and the action buttons; `acima` goes
    // above the detail box, `abaixo` at the foot of that column.
    void montaPagina(QGroupBox* dados, QWidget* acima = nullptr, QLayout* abaixo = nullptr);

    // Current row -> fields (cleared without a row).
    virtual void mostraLinha() = 0;
    // Fields writable exactly while editing.
    virtual void habilitaCampos(bool valor) = 0;
    // Called once the new or edited row is in place.
    virtual void entrouEmEdicao() {}
    // Validates and writes; false when validation stopped it (edit mode stays).
    virtual bool validaCampos() = 0;
    virtual bool gravaRegistro() = 0;
    virtual bool excluiRegistro() = 0;
    virtual void recarrega(const QString& idAtual) = 0;
    virtual QWidget* primeiroCampo() const = 0;
    // The question asked before the current row is deleted (No is the default answer).
    virtual QString perguntaExclusao() const = 0;
    // Whether the current row may be changed or deleted.
    virtual bool linhaAlteravel() const { return true; }
    // Edit mode entered (true) or left (false).
    virtual void edicaoMudou(bool editando) {}
    // Re-applies the enabled state of "Alterar" and "Excluir".
    void habilitaAlterarExcluir();

    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    TTCompNoView& fComp;
    TTabelaMemoria& fTabela;

private:
    void ler();
    void novoOuAlterar(bool criando);
    void habilitaEdicao(bool valor);
    void salvar();
    void excluir();
    void sincronizaGrade();

    bool& fEstaCriando;
    QString fSufixo;
    QTableView* fGrade;
    QGroupBox* fLista;
    bool fEditando = false;
    QString fIdLembrado; // the row current when the edit began
};
