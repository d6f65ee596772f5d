#pragma once

#include "register/ibasedao.h"
#include "register/ttgenericdao.h"

// Data access for a record type R (TCliente, TUsuario, TGrupo): maps the record to
// its table's columns and values and calls the generic operations, on the given
// connection or else on the one opened at start-up.
template <class R>
class TDaoRegistro : public IBaseDao<R>
{
public:
    explicit TDaoRegistro(TTGenericDao* banco = nullptr) : fBanco(banco) {}

    void criar(const R& e) override
    {
        banco().genericCreate(QLatin1String(R::tabela), R::campos(), e.valores());
    }
    // Only over the version the record was read at (TErroConflito otherwise).
    void atualizar(const R& e) override
    {
        banco().genericUpdateNaVersao(QLatin1String(R::tabela), R::campos(), e.valores(), e.fId, e.fVersao);
    }
    // Whatever its version.
    void apagar(const QString& id) override { banco().genericDelete(QLatin1String(R::tabela), id); }
    // Only at the version the user saw (TErroConflito otherwise).
    void apagar(const QString& id, int versao)
    {
        banco().genericDeleteNaVersao(QLatin1String(R::tabela), id.toInt(), versao);
    }
    std::optional<R> lerPorId(const QString& id) override
    {
        if constexpr (!R::temLerPorId)
            throw TErroBanco(QStringLiteral("Not available yet!"));
        const auto linhas = banco().genericReadById(QLatin1String(R::tabela), id);
        if (linhas.isEmpty())
            return std::nullopt;
        return R::deRegistro(linhas.first());
    }
    QList<R> lerTodos() override
    {
        QList<R> lista;
        for (const QSqlRecord& r : banco().genericReadAll(QLatin1String(R::tabela)))
            lista << R::deRegistro(r);
        return lista;
    }

private:
    TTGenericDao& banco() const { return fBanco ? *fBanco : TTGenericDao::instancia(); }

    TTGenericDao* fBanco;
};
