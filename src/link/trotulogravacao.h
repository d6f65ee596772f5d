#pragma once

#include <QString>

// What the next write to a central is, in the user's words ("Enviar Página",
// "Enviar Tudo", "Enviar selecionados"…), for the record of writes: set by
// whoever starts it, taken when its list goes out.
namespace TRotuloGravacao {
void define(const QString& rotulo);
// The label set since the last write list, else the command's own name.
QString toma(char comando);
// What the last toma() gave: the label of the write now going out, for whoever
// listens to the same list after the record of writes took it.
QString ultimo();
} // namespace TRotuloGravacao
