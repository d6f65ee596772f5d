#include "tclirozavorovir.h"

#include "link/icomandos.h"
#include "link/tcontrole.h"
#include "modelos/thistorico.h"
#include "tclicomum.h"

using namespace TCliComum;

// gravar: the file checked as "Abrir" and "Enviar Tudo" check it, then the
// whole programming sent (every file's cabinet in turn for centrals with
// cabinets; only what differs with --somente-diferencas, and always for a
// readable text, which says only the values it names).
void TCliRozavorovir::gravar()
{
    if (fOpcoes.somenteDiferencas || !fTexto.isEmpty()) {
        iniciaDiferencas();
        return;
    }
    if (fModelo->comBastidores) {
        identificadoBastidores();
        return;
    }
    // Checked as the editor's "Abrir" does, now against the connected central.
    QByteArray imagem;
    if (TArquivoProgramacao::confere(fModelo->arquivo, fImagemArquivo, fModelo->versaoBaseDados(), &imagem)
        != TArquivoProgramacao::TResultado::Ok) {
        falha(msgArquivoRecusado);
        return;
    }
    fModelo->defineImagem(0, imagem);
    if (!confereAntesDeGravar(0))
        return;
    // A write the history can undo needs the image it replaces: when neither
    // this run nor the history knows the central's, it is read first.
    if (fHistorico && fHistorico->conhecida(0).isEmpty()
        && !THistorico::ultimaImagem(fHistorico->raiz(), clienteDoHistorico(), fModelo->nome, 0)) {
        fImagemAGravar = imagem;
        escreve(stderr, QStringLiteral("Lendo a programação da central antes de gravar, para o histórico.\n"));
        fControle->execute(tcLerTudo);
        return;
    }
    fControle->execute(tcGravarTudo);
}

void TCliRozavorovir::lidoAntesDeGravar()
{
    if (fTerminal && fTotal > 0)
        escreve(stderr, QStringLiteral("\n"));
    fModelo->defineImagem(0, std::exchange(fImagemAGravar, QByteArray()));
    fControle->execute(tcGravarTudo);
}

void TCliRozavorovir::escreveProblemas(FILE* f, int bastidor, const QList<TProblemaCampo>& problemas,
                                       const QString& prefixo)
{
    QString texto;
    for (const TProblemaCampo& p : problemas)
        texto += prefixo + linhaDoProblema(*fModelo, bastidor, p) + QLatin1Char('\n');
    if (fTerminal && fTotal > 0 && f == stderr)
        texto.prepend(QLatin1Char('\n'));
    escreve(f, texto);
}

bool TCliRozavorovir::confereAntesDeGravar(int bastidor, const QString& arquivo)
{
    const QList<TProblemaCampo> problemas = fModelo->confereGravacao ? fModelo->confereGravacao() : QList<TProblemaCampo>{};
    if (!problemas.isEmpty()) {
        if (!arquivo.isEmpty())
            escreve(stderr, arquivo + QStringLiteral(":\n"));
        if (!fOpcoes.forcar) {
            escreveProblemas(stderr, bastidor, problemas);
            escreve(stderr, QStringLiteral("Nada foi enviado. Use --forcar para enviar assim mesmo.\n"));
            encerra(codigoProblemas);
            return false;
        }
        escreveProblemas(stderr, bastidor, problemas, QStringLiteral("Aviso: "));
    }
    // A file's programmer password becomes the central's: only on purpose,
    // and then the client follows it once the central has confirmed it.
    const QString senhaArquivo = fModelo->senhaDaImagem ? fModelo->senhaDaImagem() : QString();
    if (senhaArquivo.isEmpty() || senhaArquivo == TPortas::shell().senhaSistema())
        return true;
    if (senhaArquivo != fOpcoes.novaSenha) {
        escreve(stderr, (arquivo.isEmpty() ? QString() : arquivo + QStringLiteral(":\n"))
                            + QStringLiteral("A senha de sistema do arquivo é diferente da senha do cliente.\n"
                                             "Para trocá-la na central, confirme com --nova-senha e a senha do arquivo.\n"));
        encerra(codigoProblemas);
        return false;
    }
    if (fModelo->senhaAConfirmar)
        fModelo->senhaAConfirmar(senhaArquivo);
    return true;
}
