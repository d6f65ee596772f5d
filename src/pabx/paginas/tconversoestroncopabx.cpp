/*
 * Converts the trunk page controls (list indexes, check boxes and loop-time fields) to and from
 * the trunk records of TE2PromPabx. Most writers ignore an out-of-range or negative item and leave
 * the stored bytes as they are. Readers use byte0, so an empty record reads 0. The one-byte
 * switches go through tabelaChaves, which holds for each parameter the byte a ticked box writes.
 */
#include "pabx/paginas/tconversoestroncopabx.h"

#include "pabx/te2prompabx.h"

#include <algorithm>

namespace {

// The row index is the capacity list item, and each row is the two bytes stored.
constexpr char capacidades[4][2] = {{0, 0}, {1, 1}, {0, 1}, {1, 0}};

// BloqChamadaCobrar writes 01 when ticked; the other two switches write 00 when ticked.
constexpr std::array<TConversoesTroncoPabx::TChave, 3> tabelaChaves = {{
    {TIdParametroPabx::BloqAtendimentoAutomatico, 0x00},
    {TIdParametroPabx::BloqChamadaCobrar, 0x01},
    {TIdParametroPabx::BloqRotaExecutivaTronco, 0x00},
}};

quint8 byte0(const QByteArray& b) { return b.isEmpty() ? 0 : quint8(b.at(0)); }

} // namespace

void TConversoesTroncoPabx::gravaCapacidade(TE2PromPabx& e2, int tronco, int item)
{
    // An item outside 0..3 leaves the record untouched.
    if (item < 0 || item > 3)
        return;
    e2.setConfigCapacidade(tronco, QByteArray(capacidades[item], 2));
}

std::optional<int> TConversoesTroncoPabx::carregaCapacidade(const TE2PromPabx& e2, int tronco)
{
    const QByteArray b = e2.getConfigCapacidade(tronco);
    // The whole record is compared, so any other pair or length gives no item.
    for (int i = 0; i < 4; ++i)
        if (b == QByteArray(capacidades[i], 2))
            return i;
    return std::nullopt;
}

void TConversoesTroncoPabx::gravaDiscagem(TE2PromPabx& e2, int tronco, int item)
{
    // A negative item (nothing selected) writes nothing.
    if (item >= 0)
        e2.setConfigDecadicoDtmf(tronco, QByteArray(1, char(item)));
}

int TConversoesTroncoPabx::carregaDiscagem(const TE2PromPabx& e2, int tronco)
{
    return byte0(e2.getConfigDecadicoDtmf(tronco));
}

void TConversoesTroncoPabx::gravaMoneySave(TE2PromPabx& e2, int tronco, int item)
{
    if (item < 0)
        return;
    // Item 0 only sets the block byte and leaves the stored mode, so a later item can restore a
    // mode. Item 3 writes block 00 and mode 02.
    if (item == 0) {
        e2.setBloqMoneySave(tronco, QByteArray(1, '\x01'));
        return;
    }
    e2.setBloqMoneySave(tronco, QByteArray(1, '\x00'));
    e2.setConfigMoneySave(tronco, QByteArray(1, char(item - 1)));
}

int TConversoesTroncoPabx::carregaMoneySave(const TE2PromPabx& e2, int tronco)
{
    // The reverse mapping: block 01 reads item 0, and otherwise the item is the mode plus 1.
    if (byte0(e2.getBloqMoneySave(tronco)) == 1)
        return 0;
    return byte0(e2.getConfigMoneySave(tronco)) + 1;
}

void TConversoesTroncoPabx::gravaRotasInteligentes(TE2PromPabx& e2, int tronco, quint8 selecao,
                                                   const std::array<bool, 6>& tabelas)
{
    QByteArray b(1, char(selecao));
    // The record is the selection byte followed by one 00/01 byte per table, seven bytes in all.
    for (bool t : tabelas)
        b.append(t ? '\x01' : '\x00');
    e2.setConfigRotasInteligentes(tronco, b);
}

TConversoesTroncoPabx::TRotas TConversoesTroncoPabx::carregaRotasInteligentes(const TE2PromPabx& e2, int tronco)
{
    const QByteArray b = e2.getConfigRotasInteligentes(tronco);
    TRotas r;
    r.selecao = byte0(b);
    // Only a byte of exactly 01 counts as a set table; missing bytes read false.
    for (int i = 0; i < 6; ++i)
        r.tabelas[i] = b.size() > i + 1 && b.at(i + 1) == 1;
    return r;
}

std::span<const TConversoesTroncoPabx::TChave> TConversoesTroncoPabx::chaves() { return tabelaChaves; }

std::optional<TConversoesTroncoPabx::TChave> TConversoesTroncoPabx::chave(TIdParametroPabx id)
{
    for (const TChave& c : tabelaChaves)
        if (c.id == id)
            return c;
    return std::nullopt;
}

void TConversoesTroncoPabx::gravaChave(TE2PromPabx& e2, TIdParametroPabx id, int tronco, bool marcado)
{
    // An id that is not in the table writes nothing. A clear box writes 1 - ligado, so the two
    // states are always 00 and 01.
    if (const auto c = chave(id))
        e2.setParametro(id, tronco, QByteArray(1, char(marcado ? c->ligado : 1 - c->ligado)));
}

bool TConversoesTroncoPabx::carregaChave(const TE2PromPabx& e2, TIdParametroPabx id, int tronco)
{
    const auto c = chave(id);
    // Any byte other than ligado reads as unticked, and so does an id that is not in the table.
    return c && byte0(e2.getParametro(id, tronco)) == c->ligado;
}

quint8 TConversoesTroncoPabx::tempoLoopParaByte(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    // Stored in 10 ms units, with integer division: "255" stores 25 and reads back 250. The
    // maximum, 2000, stores 200 and fits in one byte.
    if (!ok || v < 100 || v > 2000)
        return 100;
    return quint8(v / 10);
}

int TConversoesTroncoPabx::ajustaTempoLoop(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return 1000;
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return 1000;
    // "50" becomes 100 and "5000" becomes 2000. Parsing as a long value lets very long digit
    // strings clamp instead of falling back to 1000.
    return int(std::clamp<qlonglong>(v, 100, 2000));
}

void TConversoesTroncoPabx::gravaTempoLoop(TE2PromPabx& e2, int tronco, const QString& texto)
{
    // Both loop fields share tempoLoopParaByte, so they have the same range and default.
    e2.setNumTempoLoopChamadaCobrarTronco(tronco, QByteArray(1, char(tempoLoopParaByte(texto))));
}

void TConversoesTroncoPabx::gravaTempoEsperaLoop(TE2PromPabx& e2, int tronco, const QString& texto)
{
    e2.setNumTempoEsperaLoopChamadaCobrarTronco(tronco, QByteArray(1, char(tempoLoopParaByte(texto))));
}

int TConversoesTroncoPabx::carregaTempoLoop(const TE2PromPabx& e2, int tronco)
{
    return byteParaTempoLoop(byte0(e2.getNumTempoLoopChamadaCobrarTronco(tronco)));
}

int TConversoesTroncoPabx::carregaTempoEsperaLoop(const TE2PromPabx& e2, int tronco)
{
    return byteParaTempoLoop(byte0(e2.getNumTempoEsperaLoopChamadaCobrarTronco(tronco)));
}
