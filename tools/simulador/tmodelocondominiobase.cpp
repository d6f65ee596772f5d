/*
 * Holds what both condominium centrals share: versions, the cabinet list, board descriptors per
 * cabinet, the product and the password. All of these are fixed at construction from the options
 * or from the subclass defaults. identificacao and numeracao build their answers from those
 * fields. decodificarItem checks a memory item against the cabinet list and the subclass's image
 * size. imagemBase starts a factory image that each subclass then fills in.
 */
#include "tmodelocondominiobase.h"

TModeloCondominioBase::TModeloCondominioBase(const TOpcoesSimulador& o, const QString& fwPadrao,
                                             const QString& hwPadrao, const QByteArray& placasPadrao,
                                             quint8 mascara, const QByteArray& produtoPadrao)
    : fFw(digitosParaBytes(o.versaoFw.isEmpty() ? fwPadrao : o.versaoFw))
    , fHw(digitosParaBytes(o.versaoHw.isEmpty() ? hwPadrao : o.versaoHw))
    , fMascara(mascara)
    , fProduto(o.produto.isEmpty() ? produtoPadrao : o.produto.toLatin1())
{
    // Each password character becomes its digit value, so a password of "7248" is stored as bytes
    // 07 02 04 08.
    for (QChar c : o.senha)
        fSenha.append(char(c.digitValue()));
    // Cabinet 0 is always present, and bit k-1 of the mask adds cabinet k. For example, mask 5
    // gives cabinets 0, 1 and 3.
    fBastidores.append(0);
    for (int k = 1; k <= 4; ++k)
        if (mascara & (1 << (k - 1)))
            fBastidores.append(k);
    // A cabinet without its own entry in the options takes the model's default descriptors.
    for (int b : fBastidores)
        fPlacas[b] = o.placas.value(b, placasPadrao);
}

QByteArray TModeloCondominioBase::identificacao() const
{
    // fw(3) database version(3) cabinet mask, then reserved bytes
    QByteArray d = fFw + fHw;
    d.append(char(fMascara));
    d.append(6, '\0');
    return d;
}

QList<QByteArray> TModeloCondominioBase::numeracao(const QByteArray& pedido) const
{
    // The request must be exactly one byte naming a present cabinet; anything else gets no answer
    // at all.
    if (pedido.size() != 1 || !fBastidores.contains(quint8(pedido[0])))
        return {};
    const int b = quint8(pedido[0]);
    QByteArray r;
    r.append(char(b));
    r.append(fFw);
    r.append(fHw);
    r.append(fPlacas.value(b));
    return {r};
}

std::optional<TItemMemoria> TModeloCondominioBase::decodificarItem(const QByteArray& item, bool escrita) const
{
    if (item.size() < 4)
        return std::nullopt;
    TItemMemoria it;
    it.bastidor = quint8(item[0]);
    it.endereco = (quint8(item[1]) << 8) | quint8(item[2]);
    it.comprimento = quint8(item[3]);
    // Rejects unknown cabinets, zero lengths and ranges past the image end. For example, on a
    // 32768-byte image, address 32760 with length 10 ends at 32770 and is refused.
    if (!fBastidores.contains(it.bastidor) || it.comprimento == 0
        || it.endereco + it.comprimento > tamanhoImagem())
        return std::nullopt;
    // A write must carry exactly comprimento data bytes, and a read must carry nothing after the
    // four header bytes.
    if (escrita) {
        it.dados = item.mid(4);
        if (it.dados.size() != it.comprimento)
            return std::nullopt;
    } else if (item.size() != 4) {
        return std::nullopt;
    }
    return it;
}

QByteArray TModeloCondominioBase::imagemBase(int tamanho, int enderecoSenhaProgramador) const
{
    QByteArray img(tamanho, char(0xFF));
    img.replace(0, 4, fProduto);
    img.replace(7, 3, fHw);
    img.replace(enderecoSenhaProgramador, 4, fSenha);
    return img;
}
