#include "tclirozavorovir.h"

#include "link/icomandos.h"
#include "link/tcontrole.h"
#include "tclicomum.h"

using namespace TCliComum;

// ler: the whole programming into a file, as the editor's "Salvar" writes it
// (every cabinet in turn for centrals with cabinets).
void TCliRozavorovir::ler()
{
    if (fModelo->comBastidores) {
        identificadoBastidores();
        return;
    }
    fControle->execute(tcLerTudo);
}

bool TCliRozavorovir::gravaArquivo()
{
    if (fModelo->carimbaIdentidade)
        fModelo->carimbaIdentidade(true);
    QString erro;
    if (TArquivoProgramacao::salva(fOpcoes.arquivo, fModelo->imagem(0), &erro))
        return true;
    escreve(stderr, QStringLiteral("Não foi possível gravar o arquivo %1: %2\n").arg(fOpcoes.arquivo, erro));
    return false;
}
