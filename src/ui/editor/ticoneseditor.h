#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;

// Pictures of the editors' tool buttons and logo page, drawn so that no image
// files are needed.
enum class TIcone { ReceberPagina, EnviarPagina, ReceberTudo, EnviarTudo, Monitor, Conexao, Terminal, Gerar };

namespace TIconesEditor {
QIcon icone(TIcone tipo);
// The logo page: the program's name over the model's name, in a 520 x 220 area
// from the painter's origin.
inline constexpr int larguraLogo = 520;
inline constexpr int alturaLogo = 220;
void desenhaLogo(QPainter& p, const QString& modelo);
} // namespace TIconesEditor
