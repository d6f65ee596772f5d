#pragma once

#include "imodelocentral.h"
#include "topcoessimulador.h"

// The PABX: one memory, items "address high, address low, length [data]",
// extensions numbered from 20 and trunks 1..4.
class TModeloPabx : public IModeloCentral
{
public:
    static constexpr int tamanho = 262144;
    static constexpr int primeiroRamal = 20;
    // Extension records in the image: one per physical extension 20..31.
    static constexpr int ramaisDaImagem = 12;
    static constexpr int inicioRegistroRamal = 256;
    static constexpr int passoRegistroRamal = 512;
    static constexpr int primeiroFlexivel = 201;
    // Trunk n is reported as the byte n + 49 (the console subtracts 49).
    static constexpr int baseTronco = 49;

    explicit TModeloPabx(const TOpcoesSimulador& opcoes);

    int tamanhoImagem() const override { return tamanho; }
    QByteArray imagemDeFabrica() const override;
    quint8 byteLogin() const override { return 0x01; }
    std::optional<int> enderecoSenha() const override { return std::nullopt; }
    QByteArray identificacao() const override;
    QList<QByteArray> numeracao(const QByteArray& pedido) const override;
    std::optional<TItemMemoria> decodificarItem(const QByteArray& item, bool escrita) const override;

private:
    QByteArray fFw, fHw, fProduto;
    int fRamais, fTroncos;
};
