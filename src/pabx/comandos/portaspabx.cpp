/*
 * Keeps the editor and monitor ports the PABX commands talk to. A set pointer wins; otherwise a
 * do-nothing default object is returned, so callers always get a usable reference. Defining
 * nullptr goes back to the default.
 */
#include "pabx/comandos/portaspabx.h"

namespace {
IPortaEditorPabx editorPadrao;
IPortaMonitorPabx monitorPadrao;
IPortaEditorPabx* editorAtual = nullptr;
IPortaMonitorPabx* monitorAtual = nullptr;
} // namespace

IPortaEditorPabx& TPortasPabx::editor() { return editorAtual ? *editorAtual : editorPadrao; }
IPortaMonitorPabx& TPortasPabx::monitor() { return monitorAtual ? *monitorAtual : monitorPadrao; }
void TPortasPabx::define(IPortaEditorPabx* p) { editorAtual = p; }
void TPortasPabx::define(IPortaMonitorPabx* p) { monitorAtual = p; }
