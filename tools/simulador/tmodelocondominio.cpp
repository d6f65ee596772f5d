/*
 * Builds the factory memory of the multi-cabinet condominium central. It uses the shared base
 * image and, for each cabinet, adds a copy with a packed flexible number in every extension
 * position that its board descriptors name.
 */
#include "tmodelocondominio.h"

namespace {
// Three extension boards, a mixed board (4 extensions + 4 trunks), the rest empty.
const QByteArray placasPadrao = QByteArray::fromHex("011121354F5F6F7F8F9FAF");
} // namespace

TModeloCondominio::TModeloCondominio(const TOpcoesSimulador& o)
    : TModeloCondominioBase(o, QStringLiteral("132"), QStringLiteral("003"), placasPadrao, o.bastidores,
                            QByteArrayLiteral("TRVN"))
{
}

QByteArray TModeloCondominio::imagemDeFabrica() const
{
    return imagemBase(tamanho, enderecoSenhaProgramador);
}

QByteArray TModeloCondominio::imagemDeFabricaBastidor(int bastidor) const
{
    QByteArray img = imagemDeFabrica();
    // Each descriptor byte gives a board type in its low nibble and a first position in its high
    // nibble times 16. Type 1 or 3 gives 16 positions, type 5 gives 4, and any other type gives
    // none. For example, 0x41 covers positions 64..79.
    for (char d : fPlacas.value(bastidor)) {
        const int tipo = quint8(d) & 0x0F;
        const int ramais = (tipo == 1 || tipo == 3) ? 16 : tipo == 5 ? 4 : 0;
        const int base = (quint8(d) >> 4) * 16;
        // Positions stop at 176, which is 11 slots of 16. Example: cabinet 1, position 5 gives
        // 305, stored as bytes 00 03 05 at 4520 + 184 × 5 = 5440.
        for (int p = base; p < base + ramais && p < 176; ++p) {
            // Six digits packed two per byte, right-aligned and zero-filled.
            const QByteArray num = QByteArray::number(100 + 200 * bastidor + p).rightJustified(6, '0');
            QByteArray packed;
            for (int i = 0; i < 6; i += 2)
                packed.append(char(((num[i] - '0') << 4) | (num[i + 1] - '0')));
            img.replace(registroPosicao + passoPosicao * p, 3, packed);
        }
    }
    return img;
}
