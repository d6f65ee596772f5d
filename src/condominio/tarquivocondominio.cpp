/*
 * Describes the single-cabinet file to the shared programming-file checker, builds suggested file
 * names with a cabinet label, reads a cabinet back from a name, and loads a checked file into the
 * working image.
 */
#include "condominio/tarquivocondominio.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace TArquivoCondominio {

TFormatoArquivo formato()
{
    TFormatoArquivo f;
    // Only TRVN is accepted; the size comes from the E2PROM image and the version field from the
    // geometry.
    f.produtos = {QByteArray(produto)};
    f.tamanho = TE2PromCondominio::tamanho;
    f.offsetVersao = TGeometriaCondominio::addrVersaoBaseDados;
    f.larguraVersao = TGeometriaCondominio::larguraVersaoBaseDados;
    return f;
}

QString rotuloBastidor(int bastidor, int qtdeBastidores)
{
    // A central with no further cabinet gets no label, so its file names carry none.
    if (qtdeBastidores == 0)
        return {};
    return bastidor == 0 ? QStringLiteral("Bastidor Principal ") : QStringLiteral("Bastidor %1 ").arg(bastidor);
}

QString nomeSugerido(const QString& cliente, const TE2PromCondominio& e2prom, int bastidor, int qtdeBastidores)
{
    QString rotulo = rotuloBastidor(bastidor, qtdeBastidores);
    // "Bastidor 2 " becomes "Bastidor2", the form bastidorDoNome looks for.
    rotulo.remove(QLatin1Char(' '));
    return TArquivoProgramacao::nomeSeguro(cliente + QString::fromLatin1(e2prom.getIDproduto()) + rotulo
                                           + QStringLiteral("_v") + e2prom.getVersaoBaseDados()
                                           + QStringLiteral(".txt"));
}

std::optional<int> bastidorDoNome(const QString& caminho)
{
    static const QRegularExpression re(QStringLiteral("Bastidor(Principal|[1-4])"),
                                       QRegularExpression::CaseInsensitiveOption);
    std::optional<int> r;
    auto it = re.globalMatch(QFileInfo(caminho).fileName());
    // Each match overwrites the last, so the final one in the name wins:
    // "Bastidor1_BastidorPrincipal.txt" gives 0. A captured digit gives its value and "Principal"
    // gives 0, in any letter case.
    while (it.hasNext()) {
        const QString g = it.next().captured(1);
        r = g.size() == 1 ? g.toInt() : 0;
    }
    return r;
}

TCarga carrega(TE2PromCondominio& e2prom, const QByteArray& dados, const QString& versaoConectada)
{
    QByteArray imagem;
    // The image is handed over only on Ok, and any other result becomes Recusado.
    if (TArquivoProgramacao::confere(formato(), dados, versaoConectada, &imagem) != TArquivoProgramacao::TResultado::Ok)
        return TCarga::Recusado;
    e2prom.setMatrizProq(imagem);
    return TCarga::Ok;
}

} // namespace TArquivoCondominio
