/*
 * Maps a console user between its struct, a USUARIO row and the TValores map. campos() and
 * valores() give the same six columns in the same order for writes. deRegistro reads a row back,
 * including VERSAO. paraValores and deValores carry the fields through TValores, and deValores
 * leaves a user being created at ID and version 0.
 */
#include "register/tusuario.h"

#include "register/tsenhausuario.h"

TUsuario::TUsuario(const QString& nome, const QString& permissao, const QString& senha,
                   const QString& grupo, int idGrupo)
    : fNome(nome), fPermissao(permissao), fGrupo(grupo), fSenha(senha), fIdGrupo(idGrupo)
{
}

TUsuario::TUsuario(int id, int idGrupo, const QString& nome, const QString& permissao,
                   const QString& senha, const QString& grupo)
    : fId(id), fNome(nome), fPermissao(permissao), fGrupo(grupo), fSenha(senha), fIdGrupo(idGrupo)
{
}

const QStringList& TUsuario::campos()
{
    // The order must match valores(): value i is bound to column i.
    static const QStringList c{"ID", "IDGRUPO", "NOME", "PERMISSAO", "GRUPO", "SENHA"};
    return c;
}

QVariantList TUsuario::valores() const
{
    // What is written: the typed password never reaches the register.
    return {fId, fIdGrupo, fNome, fPermissao, fGrupo, TSenhaUsuario::paraGuardar(fSenha)};
}

TUsuario TUsuario::deRegistro(const QSqlRecord& r)
{
    auto t = [&](const char* c) { return r.value(QLatin1String(c)).toString(); };
    TUsuario u(r.value("ID").toInt(), r.value("IDGRUPO").toInt(), t("NOME"), t("PERMISSAO"), t("SENHA"),
               t("GRUPO"));
    // A record without VERSAO gives 0, since an invalid value converts to 0.
    u.fVersao = r.value("VERSAO").toInt();
    return u;
}

TValores TUsuario::paraValores() const
{
    // The password goes out as held in fSenha, unlike valores(), which converts it before writing.
    return {{"ID", QString::number(fId)}, {"IDGRUPO", QString::number(fIdGrupo)},
            {"NOME", fNome},              {"PERMISSAO", fPermissao},
            {"GRUPO", fGrupo},            {"SENHA", fSenha},
            {"VERSAO", QString::number(fVersao)}};
}

TUsuario TUsuario::deValores(const TValores& v, bool criando)
{
    TUsuario u(v.value("NOME"), v.value("PERMISSAO"), v.value("SENHA"), v.value("GRUPO"),
               v.value("IDGRUPO").toInt());
    // When creating, ID and VERSAO from the map are ignored, so the insert carries ID 0 and the
    // trigger picks the key.
    if (!criando) {
        u.fId = v.value("ID").toInt();
        u.fVersao = v.value("VERSAO").toInt();
    }
    return u;
}

const TMensagensRegistro& TUsuario::mensagens()
{
    static const TMensagensRegistro m =
        TMensagensRegistro::padrao(QStringLiteral("usuário"), QStringLiteral("usuários"));
    return m;
}
