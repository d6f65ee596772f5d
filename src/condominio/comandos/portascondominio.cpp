/*
 * Hands out the current editor and monitor ports: each accessor returns the one last given to
 * define, or a built-in default instance while none was given or after nullptr was given.
 */
#include "condominio/comandos/portascondominio.h"

namespace {
IPortaEditorCondominio editorPadrao;
IPortaMonitorCondominio monitorPadrao;
IPortaEditorCondominio* editorAtual = nullptr;
IPortaMonitorCondominio* monitorAtual = nullptr;
} // namespace

IPortaEditorCondominio& TPortasCondominio::editor() { return editorAtual ? *editorAtual : editorPadrao; }
IPortaMonitorCondominio& TPortasCondominio::monitor() { return monitorAtual ? *monitorAtual : monitorPadrao; }
void TPortasCondominio::define(IPortaEditorCondominio* p) { editorAtual = p; }
void TPortasCondominio::define(IPortaMonitorCondominio* p) { monitorAtual = p; }
