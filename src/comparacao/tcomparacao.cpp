/*
 * Compares two images field by field and builds what closes each difference: the values as shown,
 * the write items that carry the file's bytes and the read items that check them back. aplica
 * copies the differing fields' bytes from one image into the other, and itensDeEnvio joins the
 * write items into one list.
 */
#include "comparacao/tcomparacao.h"

#include <algorithm>

namespace {

QByteArray trecho(const QByteArray& imagem, int endereco, int largura)
{
    // An empty span or one starting outside the image gives an empty array, and mid clips a span
    // running past the end, so a field beyond a shorter image compares as empty or partial.
    if (endereco < 0 || largura <= 0 || endereco >= imagem.size())
        return {};
    return imagem.mid(endereco, largura);
}

QString mostra(const TCampoComparavel& c, const QByteArray& bytes) { return c.mostra(bytes); }

} // namespace

QList<QByteArray> TComparacao::itensDoCampo(const TCampoComparavel& c, const QByteArray& imagem, bool comDados)
{
    QList<QByteArray> itens;
    // Writes go to every cabinet in bastidoresEscrita; reads, and writes without that list, go to
    // bastidor only.
    const QList<int> destinos = comDados && !c.bastidoresEscrita.isEmpty() ? c.bastidoresEscrita : QList<int>{c.bastidor};
    for (int b : destinos)
        for (int inicio = 0; inicio < c.largura; inicio += TFormatoItem::maxBloco) {
            const int n = std::min(TFormatoItem::maxBloco, c.largura - inicio);
            const int addr = c.endereco + inicio;
            itens.append(TFormatoItem::monta(c.forma, b, addr, n, comDados ? trecho(imagem, addr, n) : QByteArray()));
        }
    return itens;
}

QList<TDiferenca> TComparacao::compara(const QList<TCampoComparavel>& campos, const QByteArray& central,
                                       const QByteArray& arquivo)
{
    QList<TDiferenca> lista;
    for (const TCampoComparavel& c : campos) {
        // Fields kept only in files are never reported, whatever their bytes.
        if (!c.transferido)
            continue;
        const QByteArray a = trecho(central, c.endereco, c.largura);
        const QByteArray b = trecho(arquivo, c.endereco, c.largura);
        if (a == b)
            continue;
        TDiferenca d;
        d.pagina = c.pagina;
        d.linha = c.linha;
        d.parametro = c.parametro;
        d.central = mostra(c, a);
        d.arquivo = mostra(c, b);
        if (d.central == d.arquivo) {
            // Bytes the page shows alike (an unknown code): the bytes tell them apart.
            d.central += QStringLiteral(" [%1]").arg(QString::fromLatin1(a.toHex(' ').toUpper()));
            d.arquivo += QStringLiteral(" [%1]").arg(QString::fromLatin1(b.toHex(' ').toUpper()));
        }
        d.endereco = c.endereco;
        d.largura = c.largura;
        d.itens = itensDoCampo(c, arquivo, true);
        d.itensLeitura = itensDoCampo(c, arquivo, false);
        lista.append(d);
    }
    return lista;
}

QString TComparacao::linhaTexto(const TDiferenca& d)
{
    return QStringList{d.pagina, d.linha, d.parametro, d.central, d.arquivo}.join(QStringLiteral(" | "));
}

QByteArray TComparacao::aplica(const QByteArray& destino, const QByteArray& origem,
                               const QList<TDiferenca>& diferencas)
{
    QByteArray r = destino;
    for (const TDiferenca& d : diferencas) {
        // Only the bytes both images hold: a shorter image never grows nor takes a part.
        if (d.endereco < 0 || d.largura <= 0 || d.endereco + d.largura > r.size()
            || d.endereco + d.largura > origem.size())
            continue;
        r.replace(d.endereco, d.largura, origem.mid(d.endereco, d.largura));
    }
    return r;
}

QList<QByteArray> TComparacao::itensDeEnvio(const QList<TDiferenca>& diferencas, const QList<TCampoComparavel>& campos)
{
    QList<QByteArray> itens;
    for (const TDiferenca& d : diferencas)
        itens += d.itens;
    const bool finalizador = std::any_of(campos.cbegin(), campos.cend(), [](const TCampoComparavel& c) {
        return c.finalizador;
    });
    // The finalizer is added once, and only when some field has finalizador set and there is at
    // least one item to send.
    if (finalizador && !itens.isEmpty())
        itens << TFormatoItem::finalizador();
    return itens;
}

bool TComparacao::contem(const TDiferenca& d, const QString& filtro)
{
    const QString f = filtro.trimmed();
    if (f.isEmpty())
        return true;
    for (const QString* s : {&d.pagina, &d.linha, &d.parametro, &d.central, &d.arquivo})
        if (s->contains(f, Qt::CaseInsensitive))
            return true;
    return false;
}
