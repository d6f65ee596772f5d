#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// Request items (formatted addresses): the data of one read ('d') or write
// ('f') packet. The PABX's item is address high, address low, length and, in
// write lists, the bytes; the condominium centrals put the cabinet in front.
// The condominium-32 write lists end with the finalizer item 'x' 00 01.
namespace TFormatoItem {

inline constexpr int maxBloco = 246; // longest run in one item

enum class TForma { SemBastidor, ComBastidor };

struct TItem
{
    int bastidor = 0;
    int endereco = 0;
    int comprimento = 0;
    QByteArray dados; // write items only
};

// Bytes in front of the data: 3 or 4.
constexpr int cabecalho(TForma f) { return f == TForma::ComBastidor ? 4 : 3; }

QByteArray monta(TForma forma, int bastidor, int endereco, int comprimento, QByteArrayView dados = {});
// The item's fields, or nothing when it is too short or the finalizer.
std::optional<TItem> le(TForma forma, const QByteArray& item);

QByteArray finalizador();
bool eFinalizador(const QByteArray& item);

} // namespace TFormatoItem
