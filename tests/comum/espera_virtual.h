#pragma once

// Waiting in a test whose windows and link share a virtual clock while a real
// simulator answers: time moves only while the link has no request out (its
// answer comes in real time), straight to the next timer within `passoMs`.
#include "comum/aguarda.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"

#include <functional>

inline bool esperaVirtual(TRelogioVirtual& relogio, const TTComunicacao& comunicacao,
                          const std::function<bool()>& f, int ms, qint64 passoMs = 2000)
{
    return aguarda([&] {
        if (!f() && !comunicacao.enviandoLista())
            relogio.avancarAteProximo(passoMs);
        return f();
    }, ms);
}
