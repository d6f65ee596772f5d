/*
 * Turns a programming text back into a programming file without a connection. The text and the
 * optional base are read whole, checked, and handed to TTextoProgramacao::importa with the
 * --modelo and --bastidor given. The result is saved to --saida only once every check has passed.
 */
#include "tclirozavorovir.h"

#include "modelos/ttextoprogramacao.h"
#include "tclicomum.h"

using namespace TCliComum;

namespace {

// Reports its own error on stderr, so a false return lets the caller end with codigoFalha without
// writing anything more.
bool leTudo(const QString& caminho, QByteArray& dados)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        escreve(stderr, QStringLiteral("Não foi possível ler o arquivo %1: %2\n").arg(caminho, f.errorString()));
        return false;
    }
    dados = f.readAll();
    return true;
}

} // namespace

// importar: a readable text back into a programming file, over --base (or the
// model's factory image), all or nothing.
int TCliRozavorovir::importar()
{
    auto erroUso = [](const QString& texto) {
        escreve(stderr, texto + QStringLiteral("\nUse --help para ver as opções.\n"));
        return codigoUso;
    };
    if (fOpcoes.texto.isEmpty() || fOpcoes.saida.isEmpty())
        return erroUso(QStringLiteral("Informe --texto e --saida."));
    QByteArray texto;
    QByteArray base;
    // The base is read only when --base was given; without it, base stays empty and importa gets a
    // null pointer instead.
    if (!leTudo(fOpcoes.texto, texto) || (!fOpcoes.base.isEmpty() && !leTudo(fOpcoes.base, base)))
        return codigoFalha;
    if (!TTextoProgramacao::eTexto(texto)) {
        escreve(stderr, QStringLiteral("%1: linha 1: o arquivo não é um texto de programação.\n").arg(fOpcoes.texto));
        return codigoFalha;
    }
    const TDescritorModelo* esperado = nullptr;
    // Without --modelo, esperado stays null; with it, an unknown name is a usage error rather than
    // a failure.
    if (!fOpcoes.modelo.isEmpty() && !(esperado = TRegistroModelos::porNome(fOpcoes.modelo)))
        return erroUso(QStringLiteral("Modelo não suportado pela linha de comando: \"%1\".").arg(fOpcoes.modelo));
    const TTextoProgramacao::TImportacao r =
        TTextoProgramacao::importa(texto, fOpcoes.base.isEmpty() ? nullptr : &base, esperado, fOpcoes.bastidor);
    if (!r.ok()) {
        escreve(stderr, QStringLiteral("%1: %2\nNada foi gravado.\n").arg(fOpcoes.texto, r.erro));
        return codigoFalha;
    }
    // A base whose name says another cabinet would get the wrong cabinet's values.
    if (!fOpcoes.base.isEmpty() && r.modelo->bastidorDoArquivo) {
        const int doNome = r.modelo->bastidorDoArquivo(fOpcoes.base);
        // A negative result means the name indicates no cabinet. For example, a text for cabinet 1
        // over a base whose name says cabinet 2 stops here unless --forcar is given.
        if (doNome >= 0 && doNome != r.bastidor && !fOpcoes.forcar) {
            escreve(stderr, QStringLiteral("O texto é do bastidor %1 e o nome de %2 indica o bastidor %3.\n"
                                           "Use --forcar para importá-lo assim mesmo.\nNada foi gravado.\n")
                                .arg(r.bastidor)
                                .arg(fOpcoes.base)
                                .arg(doNome));
            return codigoFalha;
        }
    }
    QString erro;
    if (!TArquivoProgramacao::salva(fOpcoes.saida, r.imagem, &erro)) {
        escreve(stderr, QStringLiteral("Não foi possível gravar %1: %2\n").arg(fOpcoes.saida, erro));
        return codigoFalha;
    }
    escreve(stderr, QStringLiteral("%1 parâmetro(s) do texto em %2.\n").arg(r.edicoes.size()).arg(fOpcoes.saida));
    return -2;
}
