/*
 * Window-free rules for the user and group pages: checks on the user form's fields, and which
 * permission string a permission tree shows for the current user or group, read from the in-memory
 * tables. Nothing here keeps state; each function reads only its arguments.
 */
#include "shell/usuarios/nucleo/tregrasusuarios.h"

#include "shell/nucleo/ttabelamemoria.h"

TRegrasUsuarios::TValidacao TRegrasUsuarios::validaCamposUsuario(const QString& nome, const QString& senha,
                                                                 const QString& confirmacao, bool temSenhaGuardada)
{
    if (nome.trimmed().isEmpty())
        return {TCampo::Nome, QString::fromUtf8(avisoCampo), false};
    // The name is already known to be non-blank here; an existing user with both password fields
    // empty passes, so the stored password is kept, while one filled field still falls through to
    // the checks below.
    if (temSenhaGuardada && senha.isEmpty() && confirmacao.isEmpty())
        return {};
    if (senha.isEmpty())
        return {TCampo::Senha, QString::fromUtf8(avisoCampo), false};
    // A mismatch such as "abc" against "abd" also asks the caller to empty both fields.
    if (senha != confirmacao)
        return {TCampo::Senha, QString::fromUtf8(avisoConfirmacao), true};
    return {};
}

bool TRegrasUsuarios::semGrupo(const QString& idGrupo)
{
    // Blank text, "0" or " 0 " all mean no group, and so does any non-numeric text, since toInt
    // yields 0 when conversion fails.
    return idGrupo.trimmed().isEmpty() || idGrupo.trimmed().toInt() == 0;
}

TRegrasUsuarios::TPermissaoExibida TRegrasUsuarios::permissaoDoUsuario(const TTabelaMemoria& usuarios,
                                                                       const TTabelaMemoria& grupos)
{
    if (usuarios.linhaAtual() < 0)
        return {};
    const QString idGrupo = usuarios.atual(QStringLiteral("idGrupo"));
    if (semGrupo(idGrupo))
        return {usuarios.atual(QStringLiteral("permissao")), true};
    // The group is looked up by the trimmed ID; when no row matches, an empty string is shown,
    // still read-only.
    const int g = grupos.localiza(QStringLiteral("id"), idGrupo.trimmed());
    return {g < 0 ? QString() : grupos.campo(g, QStringLiteral("permissao")), false};
}

TRegrasUsuarios::TPermissaoExibida TRegrasUsuarios::permissaoDoGrupo(const TTabelaMemoria& grupos)
{
    if (grupos.linhaAtual() < 0)
        return {};
    return {grupos.atual(QStringLiteral("permissao")), true};
}
