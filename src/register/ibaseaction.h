#pragma once

#include "register/ibaseservice.h"

// Action layer: what the windows call; a fresh service per call.
class IBaseAction
{
public:
    virtual ~IBaseAction() = default;
    virtual bool criar(const TValores& e) = 0;
    virtual bool atualizar(const TValores& e) = 0;
    virtual bool apagar(const QString& id) = 0;
    virtual std::optional<TValores> lerPorId(const QString& id) = 0;
    virtual QList<TValores> lerTodos() = 0;
};
