#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// Pictures of the editors' tool buttons and logo page, drawn so that no image
// files are needed.
enum class TIcone { ReceberPagina, EnviarPagina, ReceberTudo, EnviarTudo, Monitor, Conexao, Terminal, Gerar };

namespace TIconesEditor {
QIcon icone(TIcone tipo);
// The logo page: the program's name over the model's name.
QPixmap logo(const QString& modelo);
} // namespace TIconesEditor
