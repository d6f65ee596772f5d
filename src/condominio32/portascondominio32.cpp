/*
 * Keeps one editor port and one monitor port for the condominium-32 commands: define stores a raw
 * pointer it does not own, and each accessor returns that object, or a built-in default while the
 * pointer is null.
 */
#include "condominio32/portascondominio32.h"

namespace {
IPortaEditorCondominio32 editorPadrao;
IPortaMonitorCondominio32 monitorPadrao;
IPortaEditorCondominio32* editorAtual = nullptr;
IPortaMonitorCondominio32* monitorAtual = nullptr;
} // namespace

IPortaEditorCondominio32& TPortasCondominio32::editor() { return editorAtual ? *editorAtual : editorPadrao; }
IPortaMonitorCondominio32& TPortasCondominio32::monitor() { return monitorAtual ? *monitorAtual : monitorPadrao; }
void TPortasCondominio32::define(IPortaEditorCondominio32* p) { editorAtual = p; }
void TPortasCondominio32::define(IPortaMonitorCondominio32* p) { monitorAtual = p; }
