#pragma once

#include "register/ibasedao.h"
#include "register/ttgenericdao.h"

// Data access for a record type R (TCliente, TUsuario, TGrupo): maps the record to
// its table's columns and values and calls the generic operations.
template <class R>
class TDaoRegistro : public IBaseDao<R>
{
public:
    void criar(const R& e) override
    {
        TTGenericDao::instancia().genericCreate(QLatin1String(R::tabela), R::campos(), e.valores());
    }
    void atualizar(const R& e) override
    {
        TTGenericDao::instancia().genericUpdate(QLatin1String(R::tabela), R::campos(), e.valores(),
                                                QStringLiteral("ID=?"), {e.fId});
    }
    void apagar(const QString& id) override
    {
        TTGenericDao::instancia().genericDelete(QLatin1String(R::tabela), id);
    }
    std::optional<R> lerPorId(const QString& id) override
    {
        if constexpr (!R::temLerPorId)
            throw TErroBanco(QStringLiteral("Not available yet!"));
        const auto linhas = TTGenericDao::instancia().genericReadById(QLatin1String(R::tabela), id);
        if (linhas.isEmpty())
            return std::nullopt;
        return R::deRegistro(linhas.first());
    }
    QList<R> lerTodos() override
    {
        QList<R> lista;
        for (const QSqlRecord& r : TTGenericDao::instancia().genericReadAll(QLatin1String(R::tabela)))
            lista << R::deRegistro(r);
        return lista;
    }
};
