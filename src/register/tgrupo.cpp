/*
 * Converts a user group between a database row, a page's text map and the ordered columns written
 * by the generic layer, and supplies its failure texts. VERSAO is read and shown but is not among
 * the columns written.
 */
#include "register/tgrupo.h"

TGrupo::TGrupo(int id, const QString& nome, const QString& permissao)
    : fId(id), fNome(nome), fPermissao(permissao)
{
}

TGrupo::TGrupo(const QString& nome, const QString& permissao) : fNome(nome), fPermissao(permissao) {}

const QStringList& TGrupo::campos()
{
    // Order must match valores(), since the two are paired by position.
    static const QStringList c{"ID", "NOME", "PERMISSAO"};
    return c;
}

QVariantList TGrupo::valores() const
{
    return {fId, fNome, fPermissao};
}

TGrupo TGrupo::deRegistro(const QSqlRecord& r)
{
    TGrupo g(r.value("ID").toInt(), r.value("NOME").toString(), r.value("PERMISSAO").toString());
    g.fVersao = r.value("VERSAO").toInt();
    return g;
}

TValores TGrupo::paraValores() const
{
    return {{"ID", QString::number(fId)},
            {"NOME", fNome},
            {"PERMISSAO", fPermissao},
            {"VERSAO", QString::number(fVersao)}};
}

TGrupo TGrupo::deValores(const TValores& v, bool criando)
{
    // When creating, ID and VERSAO in the map are ignored, so the new group starts at 0 and 0.
    TGrupo g(v.value("NOME"), v.value("PERMISSAO"));
    if (!criando) {
        g.fId = v.value("ID").toInt();
        g.fVersao = v.value("VERSAO").toInt();
    }
    return g;
}

const TMensagensRegistro& TGrupo::mensagens()
{
    static const TMensagensRegistro m =
        TMensagensRegistro::padrao(QStringLiteral("grupo"), QStringLiteral("grupos"));
    return m;
}
