#include "tmodelocondominio32.h"

namespace {
// Eight boards of four extensions in slots 0..7: positions 0..31.
const QByteArray oitoPlacas = QByteArray::fromHex("0616263646566676" "8F9FAF");
constexpr int registroPosicao = 64;
constexpr int offsetTempoFlash = 7;
constexpr quint8 flashPadrao = 2; // 200 ms
constexpr int primeiroFlexivel = 201;

bool ehLite(const TOpcoesSimulador& o)
{
    return o.modelo == TModeloSimulado::Condominio32Lite;
}
} // namespace

TModeloCondominio32::TModeloCondominio32(const TOpcoesSimulador& o)
    : TModeloCondominioBase(o, QStringLiteral("132"), ehLite(o) ? QStringLiteral("001") : QStringLiteral("002"),
                            oitoPlacas, 0,
                            // The Lite central carries its own identifier, the one its files must hold.
                            ehLite(o) ? QByteArrayLiteral("TRVL") : QByteArrayLiteral("TRV2"))
    , fLite(ehLite(o))
{
}

QByteArray TModeloCondominio32::imagemDeFabrica() const
{
    QByteArray img = imagemBase(tamanho, enderecoSenhaProgramador);
    for (int p = 0; p < 32; ++p) {
        const int registro = registroPosicao + registroPosicao * p;
        img[registro + offsetTempoFlash] = char(flashPadrao);
        // Flexible numbers 201..232, packed digits right-aligned (00 02 01).
        const int n = primeiroFlexivel + p;
        img[registro] = 0;
        img[registro + 1] = char(n / 100);
        img[registro + 2] = char((((n / 10) % 10) << 4) | (n % 10));
    }
    return img;
}
