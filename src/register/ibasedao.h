#pragma once

#include <QList>
#include <QString>
#include <optional>

// Data access of one record type; throws TErroBanco on failure.
template <class R>
class IBaseDao
{
public:
    virtual ~IBaseDao() = default;
    virtual void criar(const R& e) = 0;
    virtual void atualizar(const R& e) = 0;
    virtual void apagar(const QString& id) = 0;
    virtual std::optional<R> lerPorId(const QString& id) = 0;
    virtual QList<R> lerTodos() = 0;
};
