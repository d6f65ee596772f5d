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
