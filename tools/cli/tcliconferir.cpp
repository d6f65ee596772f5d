/*
 * Checks a programming file or readable text with no connection. abreArquivoSemConexao settles the
 * model and cabinet from the options and the file's contents. conferir runs the model's checks on
 * the resulting image and prints the problems. The exit code tells whether any problems were
 * found.
 */
#include "tclirozavorovir.h"

#include "modelos/ttextoprogramacao.h"
#include "tclicomum.h"

using namespace TCliComum;

int TCliRozavorovir::abreArquivoSemConexao(QByteArray& imagem, int& bastidor)
{
    // A usage error prints a hint and returns codigoUso (2).
    auto erroUso = [](const QString& texto) {
        escreve(stderr, texto + QStringLiteral("\nUse --help para ver as opções.\n"));
        return codigoUso;
    };
    if (fOpcoes.arquivo.isEmpty())
        return erroUso(QStringLiteral("Informe --arquivo."));
    QList<const TDescritorModelo*> candidatos;
    if (!fOpcoes.modelo.isEmpty()) {
        const TDescritorModelo* d = TRegistroModelos::porNome(fOpcoes.modelo);
        if (!d)
            return erroUso(QStringLiteral("Modelo não suportado pela linha de comando: \"%1\".").arg(fOpcoes.modelo));
        candidatos << d;
    } else {
        // With no --modelo, every registered model is a candidate, tried in registry order below.
        candidatos = TRegistroModelos::todos();
    }
    // A readable text stands for its values over the model's factory image.
    // Its head tells (an image is read below, as the editor reads it).
    if (QFile f(fOpcoes.arquivo); f.open(QIODevice::ReadOnly) && TTextoProgramacao::eTexto(f.peek(256))) {
        const TTextoProgramacao::TImportacao r =
            TTextoProgramacao::importa(f.readAll(), nullptr, fOpcoes.modelo.isEmpty() ? nullptr : candidatos.first(),
                                       fOpcoes.bastidor);
        if (!r.ok()) {
            escreve(stderr, QStringLiteral("%1: %2\n").arg(fOpcoes.arquivo, r.erro));
            return codigoFalha;
        }
        fModelo = r.modelo;
        imagem = r.imagem;
        bastidor = r.bastidor;
        return 0;
    }
    QString erro;
    // The first model whose format accepts the file is kept. An incompatible model moves on to the
    // next, and a read error stops at once.
    for (const TDescritorModelo* d : candidatos) {
        switch (TArquivoProgramacao::abre(d->arquivo, fOpcoes.arquivo, {}, &imagem, &erro)) {
        case TArquivoProgramacao::TResultado::Ok: fModelo = d; break;
        case TArquivoProgramacao::TResultado::Incompativel: continue;
        case TArquivoProgramacao::TResultado::ErroLeitura:
            escreve(stderr, QStringLiteral("Não foi possível ler o arquivo %1: %2\n").arg(fOpcoes.arquivo, erro));
            return codigoFalha;
        }
        // Reached only on Ok, and ends the search.
        break;
    }
    if (!fModelo) {
        escreve(stderr, linhas(msgArquivoRecusado) + QLatin1Char('\n'));
        return codigoFalha;
    }
    if (fOpcoes.bastidor >= 0 && !fModelo->comBastidores)
        return erroUso(QStringLiteral("--bastidor vale só para centrais com bastidores."));
    bastidor = 0;
    if (fModelo->comBastidores) {
        const int doNome = fModelo->bastidorDoArquivo ? fModelo->bastidorDoArquivo(fOpcoes.arquivo) : -1;
        // --bastidor wins over the cabinet in the file's name. If neither gives one, cabinet 0 is
        // used.
        bastidor = fOpcoes.bastidor >= 0 ? fOpcoes.bastidor : qMax(doNome, 0);
    }
    // For example, with maxBastidores 4, cabinet 4 is refused and the message says 0 to 3.
    if (bastidor >= fModelo->maxBastidores)
        return erroUso(QStringLiteral("O modelo %1 não tem o bastidor %2 (são 0 a %3).")
                           .arg(fModelo->nome)
                           .arg(bastidor)
                           .arg(fModelo->maxBastidores - 1));
    return 0;
}

// conferir: the checks of "Enviar Tudo" on a file or a readable text, off line.
// The model comes from --modelo or from the product the file names.
int TCliRozavorovir::conferir()
{
    QByteArray imagem;
    int bastidor = 0;
    if (const int r = abreArquivoSemConexao(imagem, bastidor); r != 0)
        return r;
    QList<TProblemaCampo> problemas;
    // A model with confereArquivo checks the image directly. Otherwise the image is placed into
    // the model and the write checks run. A model with neither reports no problems.
    if (fModelo->confereArquivo) {
        problemas = fModelo->confereArquivo(bastidor, imagem);
    } else if (fModelo->confereGravacao && fModelo->defineImagem) {
        fModelo->defineImagem(bastidor, imagem);
        problemas = fModelo->confereGravacao();
    }
    escreveProblemas(stdout, bastidor, problemas);
    // Returns -2 when there are no problems and codigoProblemas (4) otherwise.
    return problemas.isEmpty() ? -2 : codigoProblemas;
}
