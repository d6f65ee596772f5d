#include "tmodelocondominio.h"

namespace {
// Three extension boards, a mixed board (4 extensions + 4 trunks), the rest empty.
const QByteArray placasPadrao = QByteArray::fromHex("011121354F5F6F7F8F9FAF");
} // namespace

TModeloCondominio::TModeloCondominio(const TOpcoesSimulador& o)
    : TModeloCondominioBase(o, QStringLiteral("132"), QStringLiteral("003"), placasPadrao, o.bastidores)
    , fProduto(o.produto.isEmpty() ? QByteArray("TRVN") : o.produto.toLatin1())
{
    for (QChar c : o.senha)
        fSenha.append(char(c.digitValue()));
}

QByteArray TModeloCondominio::imagemDeFabrica() const
{
    QByteArray img(tamanho, char(0xFF));
    img.replace(0, 4, fProduto);
    img.replace(7, 3, fHw);
    img.replace(enderecoSenhaProgramador, 4, fSenha);
    return img;
}
