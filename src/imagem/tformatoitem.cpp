/*
 * Builds and parses list items: an optional cabinet byte, a two-byte address with the high byte
 * first, a length byte, then the data. A fixed three-byte finalizer marks the end of a list.
 */
#include "imagem/tformatoitem.h"

namespace TFormatoItem {

QByteArray monta(TForma forma, int bastidor, int endereco, int comprimento, QByteArrayView dados)
{
    QByteArray item;
    item.reserve(cabecalho(forma) + dados.size());
    if (forma == TForma::ComBastidor)
        item.append(char(bastidor));
    // Address 390 becomes bytes 0x01 and 0x86.
    item.append(char((endereco >> 8) & 0xFF));
    item.append(char(endereco & 0xFF));
    item.append(char(comprimento));
    item.append(dados);
    return item;
}

std::optional<TItem> le(TForma forma, const QByteArray& item)
{
    const int c = cabecalho(forma);
    // The finalizer is rejected here, or it would parse as an ordinary header.
    if (item.size() < c || eFinalizador(item))
        return std::nullopt;
    TItem r;
    int i = 0;
    if (forma == TForma::ComBastidor)
        r.bastidor = quint8(item.at(i++));
    r.endereco = (quint8(item.at(i)) << 8) | quint8(item.at(i + 1));
    r.comprimento = quint8(item.at(i + 2));
    // The data is every byte after the header. The length byte is not checked against it.
    r.dados = item.mid(c);
    return r;
}

QByteArray finalizador() { return QByteArrayLiteral("x\x00\x01"); }

bool eFinalizador(const QByteArray& item) { return item == finalizador(); }

} // namespace TFormatoItem
