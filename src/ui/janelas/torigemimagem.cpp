#include "ui/janelas/torigemimagem.h"

#include "link/tnotificador.h"

namespace {
// Nothing to protect until a connection replaces the image (the shell tells).
bool imagemCarregada = true;
bool leituraTotalEmCurso = false;
} // namespace

void TOrigemImagem::novaConexao()
{
    imagemCarregada = false;
    leituraTotalEmCurso = false;
}

void TOrigemImagem::leituraTotalIniciada()
{
    leituraTotalEmCurso = true;
}

void TOrigemImagem::downloadFechado(bool falhou, bool cancelou)
{
    if (leituraTotalEmCurso && !falhou && !cancelou)
        imagemCarregada = true;
    leituraTotalEmCurso = false;
}

void TOrigemImagem::arquivoAberto()
{
    imagemCarregada = true;
}

bool TOrigemImagem::carregada()
{
    return imagemCarregada;
}

bool TOrigemImagem::permiteEnvio()
{
    if (imagemCarregada)
        return true;
    TNotificador::mensagem(QString::fromUtf8(msgImagemNaoCarregada));
    return false;
}
