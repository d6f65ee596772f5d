// Any byte stream, cut anywhere, comes out of the framer as whole packets
// with a valid CRC, each starting with 0xF0 and exactly LEN + 3 bytes long.
#include "link/tcontrole.h"
#include "link/tenquadrador.h"
#include "link/tpacote.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    TEnquadrador enquadrador;
    size_t pos = 0;
    // Chunks: a length byte, then the chunk.
    while (pos < tamanho) {
        const size_t n = qMin<size_t>(dados[pos], tamanho - pos - 1);
        // A view of the input (the framer copies what it keeps): no allocation per chunk.
        const QByteArray bloco = QByteArray::fromRawData(reinterpret_cast<const char*>(dados + pos + 1), qsizetype(n));
        pos += n + 1;
        for (const QByteArray& p : enquadrador.alimentar(bloco)) {
            if (p.size() < 4 || quint8(p.at(0)) != TPacote::inicio || p.size() != quint8(p.at(1)) + 3
                || !TPacote::pacoteEValido(p))
                __builtin_trap();
            const auto partes = TControle::separaPacotes(p + p);
            if (partes.size() != 2 || partes.at(0) != p)
                __builtin_trap();
        }
    }
    return 0;
}
