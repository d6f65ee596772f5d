#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// A record as column name -> text value.
using TValores = QMap<QString, QString>;

// Service layer of a record type: text in, text out; reports its own errors and
// answers whether the operation took effect.
class IBaseService
{
public:
    virtual ~IBaseService() = default;
    virtual bool criar(const TValores& e) = 0;
    virtual bool atualizar(const TValores& e) = 0;
    virtual bool apagar(const QString& id) = 0;
    virtual std::optional<TValores> lerPorId(const QString& id) = 0;
    virtual QList<TValores> lerTodos() = 0;
};
