#pragma once

#include "register/tgrupo.h"
#include "register/tusuario.h"

#include <QDialog>
#include <functional>
#include <memory>

class IRelogio;
class ITemporizador;
class QLabel;
class QLineEdit;
class QPushButton;

// The log-in asked at start when the register has users with passwords. A wrong
// password holds the next try back for a growing pause (1 s, 2 s, 4 s… 30 s), never
// for good.
class TDlgLogin : public QDialog
{
    Q_OBJECT
public:
    // `usuarios` and `grupos` are read again at each try (another console may change them).
    TDlgLogin(std::function<QList<TUsuario>()> usuarios, std::function<QList<TGrupo>()> grupos,
              IRelogio* relogio = nullptr, QWidget* parent = nullptr);
    ~TDlgLogin() override;

    QLineEdit* edtUsuario;
    QLineEdit* edtSenha;
    QPushButton* btnEntrar;
    QPushButton* btnCancelar;
    QLabel* lblAviso;

    static constexpr const char* msgIncorreto = "Usuário ou senha incorretos!";
    static constexpr const char* msgPreencha = "Informe o usuário e a senha.";
    static constexpr const char* msgSemPermissao = "O usuário %1 não tem nenhuma permissão no console.";
    static constexpr const char* msgAguarde = "Aguarde %1 s para tentar novamente.";

    int falhas() const { return fFalhas; }
    bool emPausa() const;

private:
    void entrar();
    void fimDaPausa();

    std::function<QList<TUsuario>()> fUsuarios;
    std::function<QList<TGrupo>()> fGrupos;
    std::unique_ptr<ITemporizador> fPausa;
    int fFalhas = 0;
};
