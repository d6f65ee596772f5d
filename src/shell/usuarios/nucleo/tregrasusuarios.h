#pragma once

#include <QString>

class TTabelaMemoria;

// Rules of the user and group pages that need no window.
class TRegrasUsuarios
{
public:
    static constexpr const char* avisoCampo = "Este campo deve ser preenchido!";
    static constexpr const char* avisoConfirmacao = "Confirmação de senha incorreta!";

    enum class TCampo { Nenhum, Nome, Senha };
    struct TValidacao
    {
        TCampo campo = TCampo::Nenhum; // the field that gets the hint
        QString aviso;
        bool limpaSenhas = false;      // password and confirmation are emptied
        bool ok() const { return campo == TCampo::Nenhum; }
    };
    // Name, then password, then the confirmation; the first failure wins. An
    // existing user's password left empty (both fields) keeps the stored one.
    static TValidacao validaCamposUsuario(const QString& nome, const QString& senha, const QString& confirmacao,
                                          bool temSenhaGuardada = false);

    // What a permission tree shows for a record: the string and whether it may be edited.
    struct TPermissaoExibida
    {
        QString permissao;
        bool habilitada = false;
    };
    // The current user: a user in a group shows the group's string read-only (empty
    // when the group is gone); a user without a group its own string, editable.
    static TPermissaoExibida permissaoDoUsuario(const TTabelaMemoria& usuarios,
                                                const TTabelaMemoria& grupos);
    // The current group's string, editable; nothing without a current group.
    static TPermissaoExibida permissaoDoGrupo(const TTabelaMemoria& grupos);

    // An IDGRUPO text that stands for "no group".
    static bool semGrupo(const QString& idGrupo);
};
