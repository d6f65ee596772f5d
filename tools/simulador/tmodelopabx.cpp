/*
 * Creates the simulated central for the chosen model and implements the PABX. The PABX has a
 * single zero-filled memory, an identification built from its versions and its extension and trunk
 * counts, number lists per request kind, and memory items addressed by 16 bits with no cabinet
 * byte. criarModeloCentral maps each TModeloSimulado to a class. Both 32-extension variants share
 * TModeloCondominio32, which reads the Lite flag from the options itself.
 */
#include "tmodelopabx.h"

#include "tmodelocondominio.h"
#include "tmodelocondominio32.h"

std::unique_ptr<IModeloCentral> criarModeloCentral(const TOpcoesSimulador& opcoes)
{
    switch (opcoes.modelo) {
    case TModeloSimulado::Pabx:
        return std::make_unique<TModeloPabx>(opcoes);
    case TModeloSimulado::Condominio:
        return std::make_unique<TModeloCondominio>(opcoes);
    case TModeloSimulado::Condominio32:
    case TModeloSimulado::Condominio32Lite:
        return std::make_unique<TModeloCondominio32>(opcoes);
    }
    // Reached only for an enum value not listed in the switch; the caller then receives a null
    // pointer.
    return nullptr;
}

TModeloPabx::TModeloPabx(const TOpcoesSimulador& o)
    : fFw(digitosParaBytes(o.versaoFw.isEmpty() ? QStringLiteral("105") : o.versaoFw))
    , fHw(digitosParaBytes(o.versaoHw.isEmpty() ? QStringLiteral("002") : o.versaoHw))
    , fProduto(o.produto.isEmpty() ? QByteArray("ZEPH") : o.produto.toLatin1())
    , fRamais(o.ramais)
    , fTroncos(o.troncos)
{
}

QByteArray TModeloPabx::imagemDeFabrica() const
{
    QByteArray img(tamanho, '\0');
    img.replace(0, 4, fProduto);
    img.replace(7, 3, fHw);
    // Flexible numbers 201..212 on extensions 20..31, four digit values each
    // (0201 as 00 02 00 01): a fresh central takes a whole send as it stands.
    for (int i = 0; i < ramaisDaImagem; ++i) {
        // Example: i = 3 gives 204 and the text "0204", stored as bytes 00 02 00 04 at 256 + 512 ×
        // 3 = 1792.
        const QByteArray num = QByteArray::number(primeiroFlexivel + i).rightJustified(4, '0');
        QByteArray digitos;
        for (char c : num)
            digitos.append(char(c - '0'));
        img.replace(inicioRegistroRamal + passoRegistroRamal * i, 4, digitos);
    }
    return img;
}

QByteArray TModeloPabx::identificacao() const
{
    // fw(3) hw(3) -, extensions, -, trunks, SD card, barr 1, barr 2
    QByteArray d = fFw + fHw;
    // The two zero bytes around the extension count and the three at the end are constant here.
    // The answer is therefore always 11 bytes long once both versions hold three bytes.
    d.append('\0');
    d.append(char(fRamais));
    d.append('\0');
    d.append(char(fTroncos));
    d.append(3, '\0');
    return d;
}

QList<QByteArray> TModeloPabx::numeracao(const QByteArray& pedido) const
{
    if (pedido.isEmpty())
        return {};
    QByteArray r;
    r.append(pedido[0]);
    // Request 1 lists extensions and request 2 lists trunks, each entry as a zero byte followed by
    // the number. With two trunks the answer is 02 00 32 00 33. Any other first byte gets no
    // answer.
    if (pedido[0] == 1) {
        for (int i = 0; i < fRamais; ++i) {
            r.append('\0');
            r.append(char(primeiroRamal + i));
        }
    } else if (pedido[0] == 2) {
        for (int j = 1; j <= fTroncos; ++j) {
            r.append('\0');
            r.append(char(baseTronco + j));
        }
    } else {
        return {};
    }
    return {r};
}

std::optional<TItemMemoria> TModeloPabx::decodificarItem(const QByteArray& item, bool escrita) const
{
    if (item.size() < 3)
        return std::nullopt;
    TItemMemoria it;
    it.endereco = (quint8(item[0]) << 8) | quint8(item[1]);
    it.comprimento = quint8(item[2]);
    // These are the same checks as for condominium items, minus the cabinet. For example, address
    // 262140 with length 8 ends past 262144 and is refused.
    if (it.comprimento == 0 || it.endereco + it.comprimento > tamanho)
        return std::nullopt;
    if (escrita) {
        it.dados = item.mid(3);
        if (it.dados.size() != it.comprimento)
            return std::nullopt;
    } else if (item.size() != 3) {
        return std::nullopt;
    }
    return it;
}
