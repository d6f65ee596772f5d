#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class TTCompNoView;
class TTabelaMemoria;

// The client page: the grid of the in-memory client table, the detail fields and
// the create / change / delete flow. "Conectar" and "Abrir rozavorovir" only
// signal; the connection workflow listens to them.
class TPaginaClientes : public QWidget
{
    Q_OBJECT
public:
    explicit TPaginaClientes(TTCompNoView& comp, QWidget* parent = nullptr);

    // Current row -> detail fields; "Alterar"/"Excluir" off for the "default" client.
    void selecionaCliente();
    bool editando() const { return fEditando; }
    bool validaCamposCliente();
    // While the TCP dialog is open its host and port are validated too.
    void setCamposDialogoTcp(QLineEdit* host, QLineEdit* porta);

    QAction* actLerCliente;
    QAction* actNovoCliente;
    QAction* actAlterarCliente;
    QAction* actSalvarCliente;
    QAction* actCancelarCliente;
    QAction* actExcluirCliente;

    QTableView* dbgrdClientes;
    QLineEdit* edtNomeCliente;
    QComboBox* cbModeloCliente;
    QLineEdit* edtSenhaCliente;
    QSpinBox* edtTentativas;
    QPushButton* btnConectar;
    QPushButton* btnAbrirRozavorovir;
    QLabel* imgLogo;

    static constexpr const char* senhaPadrao = "7248";
    static constexpr const char* avisoCampo = "Este campo deve ser preenchido!";

signals:
    // Connection workflow entry points (wired by the shell's connection code).
    void conectarSolicitado();
    void abrirRozavorovirSolicitado();
    void logoDuploClique();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void lerClientes();
    void novoOuAlterar(bool criando);
    void habilitaEdicaoCliente(bool valor);
    void salvarCliente();
    void cancelarCliente();
    void excluirCliente();
    void sincronizaGrade();
    void habilitaAlterarExcluir(bool linhaAtual);

    TTCompNoView& fComp;
    TTabelaMemoria& fTabela;
    QGroupBox* gbListaClientes;
    QGroupBox* gbDadosCliente;
    QPointer<QLineEdit> fHostTcp;
    QPointer<QLineEdit> fPortaTcp;
    bool fEditando = false;
};
