/*
 * Holds one cabinet's image and turns parameter ids into reads, writes and transfer items. The
 * parameter table gives each entry's address and width, TImagem keeps the bytes, and
 * TFormatoItem::monta builds each item, with data only for write lists. The whole programming list
 * is assembled by formataTudo in a fixed order and kept per kind in fListasGerais, so repeated
 * calls with the same arguments (and, for writes, the same image generation) hand back the earlier
 * list.
 */
#include "condominio/te2promcondominio.h"

#include "imagem/tformatoitem.h"

using namespace TGeometriaCondominio;
using Id = TIdParametroCondominio;

TE2PromCondominio::TE2PromCondominio() : fMatriz(tamanho) {}

void TE2PromCondominio::zeraMatriz()
{
    // The fill comes first because it would overwrite the identifier, version and password written
    // after it.
    fMatriz.preenche(char(0xFF));
    setIDproduto(QByteArrayLiteral("TRVN"));
    setVersaoBaseDados(QStringLiteral("3"));
    setSenhaRozavorovir(QByteArray::fromHex("07020408"));
}

void TE2PromCondominio::setMatrizProq(const QByteArray& mat)
{
    fMatriz.escreve(0, mat.left(tamanho));
}

QByteArray TE2PromCondominio::getIDproduto() const
{
    return leMatriz(addrIDproduto, larguraIDproduto);
}

void TE2PromCondominio::setIDproduto(const QByteArray& dado)
{
    escreveNaMatriz(addrIDproduto, dado.left(larguraIDproduto));
}

QString TE2PromCondominio::getVersaoBaseDados() const
{
    QString r;
    for (char c : leMatriz(addrVersaoBaseDados, larguraVersaoBaseDados))
        r += QString::number(quint8(c));
    return r;
}

bool TE2PromCondominio::setVersaoBaseDados(const QString& versao)
{
    if (versao.isEmpty() || versao.size() > larguraVersaoBaseDados)
        return false;
    // Every character is checked before anything is written, so "12a" returns false and leaves the
    // image as it was; "3" becomes "003" and is stored as bytes 00 00 03.
    QByteArray b;
    for (QChar c : versao.rightJustified(larguraVersaoBaseDados, QLatin1Char('0'))) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        b.append(char(c.digitValue()));
    }
    return escreveNaMatriz(addrVersaoBaseDados, b);
}

QList<int> TE2PromCondominio::bastidoresPresentes(const QString& strBastidores)
{
    QList<int> r;
    const int n = int(strBastidores.size());
    // Only the last characters up to the cabinet count matter; for "0101", k=1 and k=3 find '1',
    // giving {1, 3}.
    for (int k = 1; k < bastidores && k <= n; ++k)
        if (strBastidores.at(n - k) == QLatin1Char('1'))
            r << k;
    return r;
}

QList<int> TE2PromCondominio::bastidoresDoSistema(const QString& strBastidores, int bastidorAtual, bool withData)
{
    // A read goes to the current cabinet even when it is not 0; a write always goes to cabinet 0
    // first, then to each present one, whatever cabinet is open.
    if (!withData)
        return {bastidorAtual};
    return QList<int>{0} + bastidoresPresentes(strBastidores);
}

QList<int> TE2PromCondominio::indices(Id id)
{
    QList<int> r;
    const TDescricaoRegistro& reg = registroCondominio(id);
    // Indices the table marks invalid are left out, so the list may have gaps.
    for (int i = 0; i < reg.quantidade; ++i)
        if (indiceValidoCondominio(id, i))
            r << i;
    return r;
}

int TE2PromCondominio::posicaoDaEntrada(const QString& entrada)
{
    bool ok = false;
    // The text after the last '-': "3001-17" gives 17, "25" gives 25, and "3001-" or "abc" gives
    // -1, which formataItem later turns into no item.
    const int p = entrada.section(QLatin1Char('-'), -1).toInt(&ok);
    return ok ? p : -1;
}

QByteArray TE2PromCondominio::getParametro(Id id, int indice) const
{
    if (!indiceValidoCondominio(id, indice))
        return {};
    return leMatriz(enderecoCondominio(id, indice), parametroCondominio(id).largura);
}

bool TE2PromCondominio::setParametro(Id id, int indice, const QByteArray& dado)
{
    if (!indiceValidoCondominio(id, indice))
        return false;
    return escreveNaMatriz(enderecoCondominio(id, indice), dado.left(parametroCondominio(id).largura));
}

QByteArray TE2PromCondominio::formataItem(Id id, int indice, int bastidor, bool withData) const
{
    if (!indiceValidoCondominio(id, indice) || bastidor < 0 || bastidor >= bastidores)
        return {};
    const int endereco = enderecoCondominio(id, indice);
    const int largura = parametroCondominio(id).largura;
    // Read items carry an empty view, so only cabinet, address and length go out; write items take
    // the parameter's width of bytes straight from the image at that address.
    return TFormatoItem::monta(TFormatoItem::TForma::ComBastidor, bastidor, endereco, largura,
                               withData ? fMatriz.vista(endereco, largura) : QByteArrayView());
}

void TE2PromCondominio::getFormatedAddrParametro(Id id, const QList<int>& indices, QList<QByteArray>& lista,
                                                 const QString& strBastidores, int bastidor, bool withData) const
{
    // System parameters fan out over bastidoresDoSistema; the others go only to `bastidor`. Items
    // are grouped by cabinet, each cabinet getting all the indices in order, and the empty item of
    // an invalid index is dropped.
    const QList<int> destinos = parametroCondominio(id).escopo == TEscopoCondominio::Sistema
                                    ? bastidoresDoSistema(strBastidores, bastidor, withData)
                                    : QList<int>{bastidor};
    for (int b : destinos)
        for (int i : indices) {
            const QByteArray item = formataItem(id, i, b, withData);
            if (!item.isEmpty())
                lista << item;
        }
}

void TE2PromCondominio::getFormatedAddrParametro(Id id, QList<QByteArray>& lista, const QStringList& entradas,
                                                 const QString& strBastidores, int bastidor, bool withData) const
{
    QList<int> idx;
    idx.reserve(entradas.size());
    // An entry with no position becomes -1, which yields no item.
    for (const QString& e : entradas)
        idx << posicaoDaEntrada(e);
    getFormatedAddrParametro(id, idx, lista, strBastidores, bastidor, withData);
}

void TE2PromCondominio::getFormatedAddrIDproduto_VersaoBaseDados(QList<QByteArray>& lista, int bastidor) const
{
    using TFormatoItem::TForma;
    lista << TFormatoItem::monta(TForma::ComBastidor, bastidor, addrIDproduto, larguraIDproduto)
          << TFormatoItem::monta(TForma::ComBastidor, bastidor, addrVersaoBaseDados, larguraVersaoBaseDados);
}

void TE2PromCondominio::getFormatedAddrAll(QList<QByteArray>& lista, const QStringList& endFisicoRamais,
                                           const QStringList& endFisicoTroncos,
                                           const QStringList& ramaisVinculadosRotaSaida, int bastidorAtual,
                                           const QString& strBast, bool envSenha, bool withData,
                                           bool versao003) const
{
    // The last whole list of each kind is kept with what it was made from: a
    // read list follows the arguments alone, a write list the image as well.
    TListaGeral& feita = fListasGerais[withData ? 1 : 0];
    if (!feita.feita || feita.bastidor != bastidorAtual || feita.envSenha != envSenha
        || feita.versao003 != versao003 || feita.strBast != strBast || feita.ramais != endFisicoRamais
        || feita.troncos != endFisicoTroncos || feita.vinculados != ramaisVinculadosRotaSaida
        || (withData && feita.geracao != fMatriz.geracao())) {
        // The assignment also empties itens, so formataTudo starts from nothing; a read list
        // records generation 0 because image changes do not alter its items.
        feita = {endFisicoRamais, endFisicoTroncos, ramaisVinculadosRotaSaida, bastidorAtual, strBast, envSenha,
                 versao003, withData ? fMatriz.geracao() : 0, {}, true};
        formataTudo(feita.itens, endFisicoRamais, endFisicoTroncos, ramaisVinculadosRotaSaida, bastidorAtual,
                    strBast, envSenha, withData, versao003);
    }
    // Appending keeps whatever the caller already gathered in front of the whole list.
    if (lista.isEmpty())
        lista = feita.itens; // shared, not copied item by item
    else
        lista += feita.itens;
}

void TE2PromCondominio::formataTudo(QList<QByteArray>& lista, const QStringList& endFisicoRamais,
                                    const QStringList& endFisicoTroncos, const QStringList& ramaisVinculadosRotaSaida,
                                    int bastidorAtual, const QString& strBast, bool envSenha, bool withData,
                                    bool versao003) const
{
    const int b = bastidorAtual;
    // Only read lists start with the product identifier and database version.
    if (!withData)
        getFormatedAddrIDproduto_VersaoBaseDados(lista, b);
    getFormatedAddrNumFlexivel(lista, endFisicoRamais, strBast, b, withData);
    getFormatedAddrNumSenha(lista, endFisicoRamais, strBast, b, withData);
    // Categories go out for the extension positions and then the trunk positions; trunk blocking
    // and the panic option appear only with the version-3 features, and the programmer password
    // only when envSenha is set.
    getFormatedAddrConfigCategoria(lista, endFisicoRamais, strBast, b, withData);
    getFormatedAddrConfigCategoria(lista, endFisicoTroncos, strBast, b, withData);
    if (versao003)
        getFormatedAddrBloqTronco(lista, endFisicoTroncos, strBast, b, withData);
    getFormatedAddrTabPermissoes(lista, strBast, b, withData);
    if (envSenha)
        getFormatedAddrSenhaRozavorovir(lista, strBast, b, withData);
    getFormatedAddrTempFlash(lista, strBast, b, withData);
    getFormatedAddrRamaisAtendRamalNumPortaria(lista, strBast, b, withData);
    if (versao003)
        getFormatedAddrHabilitaPanico(lista, strBast, b, withData);
    getFormatedAddrTabelaNumRotaSaida(lista, strBast, b, withData);
    // Both route-link parameters take the slot indices of ramaisVinculadosRotaSaida rather than
    // every entry.
    getFormatedAddrTabelaVinculoRotaSaida(lista, ramaisVinculadosRotaSaida, strBast, b, withData);
    getFormatedAddrVinculoElementoRota(lista, ramaisVinculadosRotaSaida, strBast, b, withData);
}
