#pragma once

#include "register/tconfigbanco.h"

#include <QDialog>
#include <functional>

class IChaveiro;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// "Banco de dados": where the register lives, the embedded file of this machine
// or a Firebird server (host, port, database path, user, password). "OK" opens the
// chosen register first, on a worker thread (a server without the database gets it
// with its tables; `abertura` must be callable from any thread),
// then saves the choice without the password, which goes to the keyring. The
// console uses it from its next start; ROZAVOROVIR_BANCO still wins over it.
class TDlgBanco : public QDialog
{
    Q_OBJECT
public:
    // Opens the register as `config` says and answers the failure's message (empty: it opened).
    using TAbertura = std::function<QString(const TConfigBanco& config)>;

    // `abertura` empty: the register is really opened (and created where missing).
    TDlgBanco(IChaveiro& chaveiro, TAbertura abertura = {}, QWidget* parent = nullptr);

    // What the fields say, password included.
    TConfigBanco configEscolhida() const;
    // While the chosen register is being opened (after "OK").
    bool abrindo() const { return fAbrindo; }

    void reject() override;

    QRadioButton* rbEmbutido;
    QRadioButton* rbServidor;
    QLineEdit* edtHost;
    QSpinBox* spnPorta;
    QLineEdit* edtCaminho;
    QLineEdit* edtUsuario;
    QLineEdit* edtSenha;
    QLabel* lblChaveiro;
    QLabel* lblAmbiente;
    QLabel* lblAbrindo;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    static constexpr const char* msgCampo = "Este campo deve ser preenchido!";
    static constexpr const char* msgProximoInicio =
        "O banco de dados escolhido será usado a partir do próximo início do console.";
    static constexpr const char* msgSemChaveiro =
        "Não há chaveiro nesta sessão: a senha do servidor será pedida ao iniciar o console.";
    static constexpr const char* msgComChaveiro = "A senha do servidor fica guardada no chaveiro da sessão.";
    static constexpr const char* msgAmbiente =
        "ROZAVOROVIR_BANCO está definida: ela prevalece sobre esta escolha enquanto existir.";
    static constexpr const char* msgChaveiroRecusou =
        "A senha não pôde ser guardada no chaveiro (%1); ela será pedida ao iniciar o console.";
    static constexpr const char* msgAbrindo = "Abrindo o banco de dados escolhido…";
    static constexpr const char* msgNaoSalvou = "Não foi possível salvar a escolha do banco de dados:\r%1";

private:
    void mostra(const TConfigBanco& c);
    void habilitaServidor();
    void confirma();
    void defineAbrindo(bool abrindo);
    void conclui(const TConfigBanco& c, const QString& erro, int tentativa);

    IChaveiro& fChaveiro;
    TAbertura fAbertura;
    QWidget* fCamposServidor;
    bool fAbrindo = false;
    int fTentativas = 0; // the answer of an opening cancelled or superseded is dropped
};
