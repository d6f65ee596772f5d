/*
 * Adapts TServicoRegistro<R> to IBaseAction: each method builds a temporary service, forwards its
 * arguments and returns the service's answer, so nothing is kept between calls. The atualizar
 * taking an R and the apagar taking a version are not virtual, so only callers holding this
 * concrete type reach them.
 */
#pragma once

#include "register/ibaseaction.h"
#include "register/tservicoregistro.h"

// Action for a record type R: a fresh service for every call.
template <class R>
class TAcaoRegistro : public IBaseAction
{
public:
    bool criar(const TValores& e) override { return TServicoRegistro<R>().criar(e); }
    bool atualizar(const TValores& e) override { return TServicoRegistro<R>().atualizar(e); }
    bool atualizar(const R& e) { return TServicoRegistro<R>().atualizar(e); }
    bool apagar(const QString& id) override { return TServicoRegistro<R>().apagar(id); }
    bool apagar(const QString& id, int versao) { return TServicoRegistro<R>().apagar(id, versao); }
    std::optional<TValores> lerPorId(const QString& id) override { return TServicoRegistro<R>().lerPorId(id); }
    QList<TValores> lerTodos() override { return TServicoRegistro<R>().lerTodos(); }
};
