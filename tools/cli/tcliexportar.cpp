#include "tclirozavorovir.h"

#include "modelos/ttextoprogramacao.h"
#include "tclicomum.h"

using namespace TCliComum;

// exportar: a programming file as readable text, off line. The model comes from
// --modelo or from the product the file names; the cabinet from --bastidor or
// from the file's name. --somente-diferencas: only what differs from the
// factory programming, which the text imports over when given no base.
int TCliRozavorovir::exportar()
{
    QByteArray imagem;
    int bastidor = 0;
    if (const int r = abreArquivoSemConexao(imagem, bastidor); r != 0)
        return r;
    const QByteArray texto = (fOpcoes.somenteDiferencas ? TTextoProgramacao::exportaAlteracoes(*fModelo, bastidor, imagem)
                                                        : TTextoProgramacao::exporta(*fModelo, bastidor, imagem))
                                 .toUtf8();
    if (fOpcoes.saida.isEmpty()) {
        std::fwrite(texto.constData(), 1, size_t(texto.size()), stdout);
        std::fflush(stdout);
        return -2;
    }
    QString erro;
    if (!TArquivoProgramacao::salva(fOpcoes.saida, texto, &erro)) {
        escreve(stderr, QStringLiteral("Não foi possível gravar %1: %2\n").arg(fOpcoes.saida, erro));
        return codigoFalha;
    }
    return -2;
}
