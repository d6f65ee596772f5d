#pragma once

#include "campos/tcampo.h"
#include "campos/tedicaoimagem.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// What a page knows of its surroundings, handed to it by its editor: the
// working image, the edits not yet sent or saved, the model's fields, and the
// positions of the central (registry entries "flexível-físico").
struct TContextoPagina
{
    std::function<QByteArray()> imagem;
    std::function<void(const QByteArray&)> defineImagem;
    TEdicaoImagem* pendentes = nullptr;
    // The field of parameter `nome` (of a position, or -1 for the system).
    std::function<std::optional<TCampo>(const char* nome, int posicao)> campo;
    std::function<QStringList()> posicoes;
    // A hint at a control for so many ms, titled with the window's caption.
    std::function<void(QWidget* alvo, const QString& texto, int ms)> balao;
};
