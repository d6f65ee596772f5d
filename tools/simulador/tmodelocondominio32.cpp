#include "tmodelocondominio32.h"

namespace {
// Eight boards of four extensions in slots 0..7: positions 0..31.
const QByteArray oitoPlacas = QByteArray::fromHex("0616263646566676" "8F9FAF");
constexpr int registroPosicao = 64;
constexpr int offsetTempoFlash = 7;
constexpr quint8 flashPadrao = 2; // 200 ms
} // namespace

TModeloCondominio32::TModeloCondominio32(const TOpcoesSimulador& o)
    : TModeloCondominioBase(o, QStringLiteral("132"),
                            o.modelo == TModeloSimulado::Condominio32Lite ? QStringLiteral("001")
                                                                           : QStringLiteral("002"),
                            oitoPlacas, 0)
    , fLite(o.modelo == TModeloSimulado::Condominio32Lite)
{
    // The Lite central carries its own identifier, the one its programming files must hold.
    fProduto = !o.produto.isEmpty() ? o.produto.toLatin1() : QByteArray(fLite ? "TRVL" : "TRV2");
    for (QChar c : o.senha)
        fSenha.append(char(c.digitValue()));
}

QByteArray TModeloCondominio32::imagemDeFabrica() const
{
    QByteArray img(tamanho, char(0xFF));
    img.replace(0, 4, fProduto);
    img.replace(7, 3, fHw);
    img.replace(enderecoSenhaProgramador, 4, fSenha);
    for (int p = 0; p < 32; ++p)
        img[registroPosicao + registroPosicao * p + offsetTempoFlash] = char(flashPadrao);
    return img;
}
