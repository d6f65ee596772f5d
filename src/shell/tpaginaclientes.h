#pragma once

#include "shell/usuarios/tpaginacadastro.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The client page: the grid of the in-memory client table, the detail fields and
// the create / change / delete flow of the register pages. "Conectar" and "Abrir
// rozavorovir" only signal; the connection workflow listens to them.
class TPaginaClientes : public TPaginaCadastro
{
    Q_OBJECT
public:
    explicit TPaginaClientes(TTCompNoView& comp, QWidget* parent = nullptr);

    // Current row -> detail fields; "Alterar"/"Excluir" off for the "default" client.
    void selecionaCliente();
    bool validaCamposCliente();
    // While the TCP dialog is open its host and port are validated too.
    void setCamposDialogoTcp(QLineEdit* host, QLineEdit* porta);
    // "Conectar" is off while connected (and while a record is being edited).
    void setConectado(bool conectado);
    // The register could not be opened: no list and no record actions; the model
    // alone stays, for "Abrir rozavorovir" off line and from files.
    void setSemRegistro(bool semRegistro);
    bool semRegistro() const { return fSemRegistro; }

    QAction*& actLerCliente = actLer;
    QAction*& actNovoCliente = actNovo;
    QAction*& actAlterarCliente = actAlterar;
    QAction*& actSalvarCliente = actSalvar;
    QAction*& actCancelarCliente = actCancelar;
    QAction*& actExcluirCliente = actExcluir;

    QTableView* dbgrdClientes;
    QLineEdit* edtNomeCliente;
    QComboBox* cbModeloCliente;
    QLineEdit* edtSenhaCliente;
    QSpinBox* edtTentativas;
    QPushButton* btnConectar;
    QPushButton* btnAbrirRozavorovir;
    QPushButton* btnHistorico;
    QLabel* imgLogo;

    static constexpr const char* senhaPadrao = "7248";
    static constexpr const char* avisoCampo = "Este campo deve ser preenchido!";
    static constexpr const char* avisoSenha = "A senha do cliente tem exatamente 4 dígitos (0 a 9)!";
    static constexpr const char* msgSemRegistro =
        "Cadastro indisponível: sem acesso ao banco de dados. Escolha o modelo e use \"Abrir rozavorovir\" "
        "para programar off line ou a partir de arquivos.";
    static constexpr const char* msgEscolhaModelo = "Escolha o modelo da central.";
    QLabel* lblSemRegistro;

signals:
    // Connection workflow entry points (wired by the shell's connection code).
    void conectarSolicitado();
    void abrirRozavorovirSolicitado();
    void historicoSolicitado();
    void logoDuploClique();

protected:
    void mostraLinha() override { selecionaCliente(); }
    void habilitaCampos(bool valor) override;
    void entrouEmEdicao() override;
    bool validaCampos() override { return validaCamposCliente(); }
    bool gravaRegistro() override;
    bool excluiRegistro() override;
    void recarrega(const QString& idAtual) override;
    QWidget* primeiroCampo() const override;
    QString perguntaExclusao() const override;
    bool linhaAlteravel() const override;
    void edicaoMudou(bool editando) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QGroupBox* gbDadosCliente;
    QPointer<QLineEdit> fHostTcp;
    QPointer<QLineEdit> fPortaTcp;
    bool fEditando = false;
    bool fConectado = false;
    bool fSemRegistro = false;
};
