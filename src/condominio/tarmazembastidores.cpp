/*
 * Keeps each of five cabinets' extension and trunk lists, version bytes and a full-size image copy
 * in fixed arrays. Every per-cabinet accessor checks the cabinet index first, so a bad index does
 * nothing, or returns empty or zeros. Lists grow one entry at a time through the set methods. A
 * saved image feeds programacaoNaoFoiBaixada together with the first entry of that cabinet's
 * extension list. One process-wide instance is reached through instancia.
 */
#include "condominio/tarmazembastidores.h"

#include "condominio/tparametroscondominio.h"
#include "condominio/te2promcondominio.h"

// Starts as eight 'F' characters; configuraStrRamaisVinculoRotaDeSaida flips single characters and
// stays within this length.
TArmazemBastidores::TArmazemBastidores() : fStrRamaisVinculadosRotaDeSaida(QStringLiteral("FFFFFFFF"))
{
    // Zero-filled at full size, so writes and reads by address stay in range, and a cabinet whose
    // image was never saved counts as not read.
    for (QByteArray& m : fmatAuxProgBast)
        m = QByteArray(tamanhoMatriz, '\0');
}

TArmazemBastidores& TArmazemBastidores::instancia()
{
    // A function-local static, built on first use.
    static TArmazemBastidores a;
    return a;
}

bool TArmazemBastidores::programacaoNaoFoiBaixada(int bastidor) const
{
    if (!valido(bastidor) || fListaRamaisBast[bastidor].isEmpty())
        return true;
    // A position that is negative or past the geometry also counts as not read.
    const int p = TE2PromCondominio::posicaoDaEntrada(fListaRamaisBast[bastidor].first());
    if (p < 0 || p >= TGeometriaCondominio::posicoes)
        return true;
    const int a = enderecoCondominio(TIdParametroCondominio::NumFlexivel, p);
    // Compares the three flexible-number bytes at that position's address in the saved image.
    return fmatAuxProgBast[bastidor].mid(a, 3) == QByteArray(3, '\0');
}

void TArmazemBastidores::zeraListaRamaisBastidores(int bastidor)
{
    if (valido(bastidor))
        fListaRamaisBast[bastidor].clear();
}

void TArmazemBastidores::zeraListaTroncosBastidores(int bastidor)
{
    if (valido(bastidor))
        fListaTroncosBast[bastidor].clear();
}

void TArmazemBastidores::setListaRamaisBastidores(const QString& numFlexivel, const QString& numFisico,
                                                  int bastidor)
{
    if (valido(bastidor))
        fListaRamaisBast[bastidor] << numFlexivel + QLatin1Char('-') + numFisico;
}

void TArmazemBastidores::setListaTroncosBastidores(const QString& numFisico, int bastidor)
{
    if (valido(bastidor))
        fListaTroncosBast[bastidor] << numFisico;
}

QStringList TArmazemBastidores::retornaListaRamaisBastidor(int bastidor) const
{
    return valido(bastidor) ? fListaRamaisBast[bastidor] : QStringList{};
}

QStringList TArmazemBastidores::retornaListaTroncosBastidor(int bastidor) const
{
    return valido(bastidor) ? fListaTroncosBast[bastidor] : QStringList{};
}

void TArmazemBastidores::zeraTodasAsListas()
{
    for (int b = 0; b < quantidade; ++b) {
        fListaRamaisBast[b].clear();
        fListaTroncosBast[b].clear();
    }
}

QByteArray TArmazemBastidores::versao(int bastidor) const
{
    return valido(bastidor) ? fVersaoBast[bastidor] : QByteArray{};
}

void TArmazemBastidores::setVersao(int bastidor, const QByteArray& versao)
{
    if (valido(bastidor))
        fVersaoBast[bastidor] = versao;
}

void TArmazemBastidores::escreveNaMatProgramacao(int bastidor, int endereco, const QByteArray& dados)
{
    if (!valido(bastidor) || endereco < 0 || endereco >= tamanhoMatriz)
        return;
    QByteArray& m = fmatAuxProgBast[bastidor];
    if (m.size() != tamanhoMatriz)
        salvaMatProgramacao(bastidor, m);
    // A run near the end is cut: at address tamanhoMatriz-2, only 2 of 5 bytes are written.
    const qsizetype n = qMin<qsizetype>(dados.size(), tamanhoMatriz - endereco);
    m.replace(endereco, n, dados.left(n));
}

QByteArray TArmazemBastidores::retornaMatProgramacao(int bastidor) const
{
    // An invalid cabinet gets an all-zero image of full size, not an empty array.
    return valido(bastidor) ? fmatAuxProgBast[bastidor] : QByteArray(tamanhoMatriz, '\0');
}

void TArmazemBastidores::salvaMatProgramacao(int bastidor, const QByteArray& matriz)
{
    if (!valido(bastidor))
        return;
    // A 100-byte input keeps its 100 bytes followed by 295132 zeros.
    QByteArray m = matriz.left(tamanhoMatriz);
    if (m.size() < tamanhoMatriz)
        m.append(QByteArray(tamanhoMatriz - m.size(), '\0'));
    fmatAuxProgBast[bastidor] = m;
}

void TArmazemBastidores::setaListaRamaisComMaximo(const QString& produto)
{
    QStringList& lista = fListaRamaisBast[0];
    lista.clear();
    // TRVN gets "-0".."-143", TRV2 gets "-0".."-31", and any other product leaves cabinet 0's list
    // empty.
    const int n = produto == QLatin1String("TRVN") ? 144 : produto == QLatin1String("TRV2") ? 32 : 0;
    for (int i = 0; i < n; ++i)
        lista << QLatin1Char('-') + QString::number(i);
}

void TArmazemBastidores::setaListaTroncosComMaximo()
{
    QStringList& lista = fListaTroncosBast[0];
    lista.clear();
    for (int i = 0; i < 144; ++i)
        lista << QString::number(i);
}

// In every cabinet image, clears three bytes at each of eleven offsets, 4520 plus 2944 times
// 0..10; the last byte cleared is at 33962.
void TArmazemBastidores::zeraMatrizesAuxProgramacao()
{
    for (QByteArray& m : fmatAuxProgBast)
        for (int j = 0; j <= 10; ++j)
            for (int i = 0; i <= 2; ++i)
                m[4520 + 2944 * j + i] = '\0';
}

bool TArmazemBastidores::BaixoProgramacaoDosBastidores() const
{
    // A first entry without its flexible number means that cabinet was never read.
    for (const QStringList& lista : fListaRamaisBast)
        if (!lista.isEmpty() && lista.first().startsWith(QLatin1Char('-')))
            return false;
    return true;
}

bool TArmazemBastidores::existeNumNosBastidores(const QString& numPesquisar, int bastidorAtual) const
{
    for (int b = 0; b < quantidade; ++b) {
        // A bastidorAtual outside 0..4 skips no cabinet.
        if (b == bastidorAtual)
            continue;
        for (const QString& entrada : fListaRamaisBast[b])
            if (entrada.section(QLatin1Char('-'), 0, 0) == numPesquisar)
                return true;
    }
    return false;
}

void TArmazemBastidores::configuraStrRamaisVinculoRotaDeSaida(int tag, const QString& dado)
{
    if (tag < 0 || tag >= fStrRamaisVinculadosRotaDeSaida.size())
        return;
    // An empty dado stores 'F', any other text stores 'T'.
    fStrRamaisVinculadosRotaDeSaida[tag] = dado.isEmpty() ? QLatin1Char('F') : QLatin1Char('T');
}
