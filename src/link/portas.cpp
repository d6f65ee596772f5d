/*
 * Keeps one file-scope slot per port kind, holding a do-nothing default and an optional installed
 * pointer. get prefers the installed one, defining null restores the default, and the slot never
 * deletes what it holds.
 */
#include "link/portas.h"

namespace {
template <class I>
struct Porta {
    I padrao;
    I* atual = nullptr;
    I& get() { return atual ? *atual : padrao; }
};
Porta<IPortaShell> shell_;
Porta<IPortaProgresso> progresso_;
Porta<IPortaMonitor> monitor_;
} // namespace

IPortaShell& TPortas::shell() { return shell_.get(); }
IPortaProgresso& TPortas::progresso() { return progresso_.get(); }
IPortaMonitor& TPortas::monitor() { return monitor_.get(); }
void TPortas::define(IPortaShell* p) { shell_.atual = p; }
void TPortas::define(IPortaProgresso* p) { progresso_.atual = p; }
void TPortas::define(IPortaMonitor* p) { monitor_.atual = p; }

