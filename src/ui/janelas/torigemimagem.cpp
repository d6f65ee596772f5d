/*
 * Keeps process-wide state: one flag per cabinet saying whether its image may be sent, the current
 * cabinet, and the cabinet whose whole read is running. novaConexao clears every flag. A whole
 * read sets its cabinet's flag only when the download window closes without a failure or a cancel.
 * Opening a file sets the current cabinet's flag.
 */
#include "ui/janelas/torigemimagem.h"

#include "link/tnotificador.h"

namespace {
// Nothing to protect until a connection replaces the images (the shell tells).
bool imagemCarregada[TOrigemImagem::maxPartes] = {true, true, true, true, true, true, true, true};
int parteAtual = 0;
// The cabinet whose whole read is running, or -1.
int leituraTotalDe = -1;

bool valida(int p) { return p >= 0 && p < TOrigemImagem::maxPartes; }
} // namespace

void TOrigemImagem::novaConexao()
{
    for (bool& c : imagemCarregada)
        c = false;
    parteAtual = 0;
    leituraTotalDe = -1;
}

void TOrigemImagem::defineParte(int p)
{
    // Out-of-range cabinets fall back to 0, so every index taken from parteAtual stays inside the
    // array.
    parteAtual = valida(p) ? p : 0;
}

int TOrigemImagem::parte() { return parteAtual; }

void TOrigemImagem::leituraTotalIniciada()
{
    // Records the cabinet at the moment of the request, so a defineParte during the read does not
    // move the result.
    leituraTotalDe = parteAtual;
}

void TOrigemImagem::downloadFechado(bool falhou, bool cancelou)
{
    if (valida(leituraTotalDe) && !falhou && !cancelou)
        imagemCarregada[leituraTotalDe] = true;
    // Cleared either way, so a later close without a new read changes nothing.
    leituraTotalDe = -1;
}

void TOrigemImagem::arquivoAberto()
{
    imagemCarregada[parteAtual] = true;
}

bool TOrigemImagem::carregada()
{
    return imagemCarregada[parteAtual];
}

bool TOrigemImagem::permiteEnvio()
{
    if (carregada())
        return true;
    TNotificador::mensagem(QString::fromUtf8(msgImagemNaoCarregada));
    return false;
}
