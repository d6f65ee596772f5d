#pragma once

#include <QString>
#include <optional>

class QGroupBox;
class QLineEdit;
class QWidget;

// The programmer password ("Senha de sistema") of the condominium editors: its
// group of two masked fields and the check run before it is sent.
class TSenhaSistema
{
public:
    static const QString msgSenhaBranco;
    static const QString msgSenhaSistemaIncompleta;
    static const QString msgSenhaNaoConfere;

    // The group " Senha de sistema " with `edtSenhaRozavorovir` and
    // `edtConfirmacaoSenhaRozavorovir` (4 digits each, masked) inside `pai`.
    TSenhaSistema(QWidget* pai, int x, int y);

    QGroupBox* grupo() const { return fGrupo; }
    QLineEdit* senha() const { return fSenha; }
    QLineEdit* confirmacao() const { return fConfirmacao; }

    // Whether `senha` may be sent against the client's password `atual` and
    // the confirmation typed: the refusal message, or none. `alterada` tells
    // whether a new password goes to the central.
    static std::optional<QString> recusa(const QString& senha, const QString& confirmacao, const QString& atual,
                                         bool& alterada);

private:
    QGroupBox* fGrupo = nullptr;
    QLineEdit* fSenha = nullptr;
    QLineEdit* fConfirmacao = nullptr;
};
