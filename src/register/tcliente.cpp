/*
 * Converts a client between four forms: a database row (QSqlRecord), the text map a page edits
 * (TValores), the ordered column and value lists the generic data layer writes, and the failure
 * texts its service shows. Reads go row to record through deRegistro and then to text through
 * paraValores. Writes go text to record through deValores and then to valores(), paired with
 * campos(). VERSAO and SERIAL travel in rows and text maps but are not among the columns passed on
 * a create or update. SERIAL is written on its own through TClienteSerial::define.
 */
#include "register/tcliente.h"

#include "register/ttgenericdao.h"

// ID and TENTATIVAS arrive as text and go through toInt, so an empty or non-numeric value such as
// "abc" becomes 0.
TCliente::TCliente(const QString& id, const QString& porta, const QString& tentativas,
                   const QString& nome, const QString& modelo, const QString& host,
                   const QString& senha)
    : fId(id.toInt()), fNome(nome), fModelo(modelo), fHost(host), fPorta(porta), fSenha(senha),
      fTentativas(tentativas.toInt())
{
}

TCliente::TCliente(const QString& tentativas, const QString& nome, const QString& modelo,
                   const QString& senha)
    : fNome(nome), fModelo(modelo), fSenha(senha), fTentativas(tentativas.toInt())
{
}

const QStringList& TCliente::campos()
{
    // Built once on first call. Its order must match valores() position by position, because the
    // two lists are paired column by column.
    static const QStringList c{"ID", "NOME", "MODELO", "HOST", "PORTA", "TENTATIVAS", "SENHA"};
    return c;
}

QVariantList TCliente::valores() const
{
    return {fId, fNome, fModelo, fHost, fPorta, fTentativas, fSenha};
}

TCliente TCliente::deRegistro(const QSqlRecord& r)
{
    // A column missing from the row gives an invalid QVariant, which reads here as an empty string
    // and so as 0 in the numeric fields.
    auto t = [&](const char* c) { return r.value(QLatin1String(c)).toString(); };
    TCliente c(t("ID"), t("PORTA"), t("TENTATIVAS"), t("NOME"), t("MODELO"), t("HOST"), t("SENHA"));
    c.fVersao = r.value(QLatin1String("VERSAO")).toInt();
    c.fSerial = t("SERIAL");
    return c;
}

TValores TCliente::paraValores() const
{
    return {{"ID", QString::number(fId)},  {"NOME", fNome},   {"MODELO", fModelo},
            {"HOST", fHost},              {"PORTA", fPorta}, {"TENTATIVAS", QString::number(fTentativas)},
            {"SENHA", fSenha}, {"VERSAO", QString::number(fVersao)}, {"SERIAL", fSerial}};
}

TCliente TCliente::deValores(const TValores& v, bool criando)
{
    // A new record keeps ID 0, empty HOST and PORTA, and version 0, whatever the map holds for
    // them.
    if (criando)
        return TCliente(v.value("TENTATIVAS"), v.value("NOME"), v.value("MODELO"), v.value("SENHA"));
    TCliente c(v.value("ID"), v.value("PORTA"), v.value("TENTATIVAS"), v.value("NOME"), v.value("MODELO"),
               v.value("HOST"), v.value("SENHA"));
    c.fVersao = v.value("VERSAO").toInt();
    c.fSerial = v.value("SERIAL");
    return c;
}

void TClienteSerial::define(int id, const QString& dispositivo)
{
    // Writes only SERIAL, on the row whose ID is `id`, keeping at most the first 100 characters of
    // the device name.
    TTGenericDao::instancia().genericUpdate(QStringLiteral("CLIENTE"), {QStringLiteral("SERIAL")},
                                            {dispositivo.left(100)}, QStringLiteral("ID=?"), {id});
}

const TMensagensRegistro& TCliente::mensagens()
{
    // The lambda runs once, on the first call. It swaps in a fixed lerPorId text where the common
    // wording leaves it empty.
    static const TMensagensRegistro m = [] {
        TMensagensRegistro r = TMensagensRegistro::padrao(QStringLiteral("cliente"), QStringLiteral("clientes"));
        r.lerPorId = QStringLiteral("Não foi possível carregar as configurações do banco de dados!\rMétodo: lerPorId");
        return r;
    }();
    return m;
}
