#include "register/tgrupo.h"

TGrupo::TGrupo(int id, const QString& nome, const QString& permissao)
    : fId(id), fNome(nome), fPermissao(permissao)
{
}

TGrupo::TGrupo(const QString& nome, const QString& permissao) : fNome(nome), fPermissao(permissao) {}

const QStringList& TGrupo::campos()
{
    static const QStringList c{"ID", "NOME", "PERMISSAO"};
    return c;
}

QVariantList TGrupo::valores() const
{
    return {fId, fNome, fPermissao};
}

TGrupo TGrupo::deRegistro(const QSqlRecord& r)
{
    return TGrupo(r.value("ID").toInt(), r.value("NOME").toString(), r.value("PERMISSAO").toString());
}

TValores TGrupo::paraValores() const
{
    return {{"ID", QString::number(fId)}, {"NOME", fNome}, {"PERMISSAO", fPermissao}};
}

TGrupo TGrupo::deValores(const TValores& v, bool criando)
{
    TGrupo g(v.value("NOME"), v.value("PERMISSAO"));
    if (!criando)
        g.fId = v.value("ID").toInt();
    return g;
}

const TMensagensRegistro& TGrupo::mensagens()
{
    static const TMensagensRegistro m =
        TMensagensRegistro::padrao(QStringLiteral("grupo"), QStringLiteral("grupos"));
    return m;
}
