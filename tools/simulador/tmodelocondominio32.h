#pragma once

#include "tmodelocondominiobase.h"

// The 32-extension condominium central (and its Lite variant): one 32 KiB
// memory, boards of type 6 with four extensions each.
class TModeloCondominio32 : public TModeloCondominioBase
{
public:
    static constexpr int tamanho = 32768;
    static constexpr int enderecoSenhaProgramador = 32;

    explicit TModeloCondominio32(const TOpcoesSimulador& opcoes);

    int tamanhoImagem() const override { return tamanho; }
    QByteArray imagemDeFabrica() const override;
    quint8 byteLogin() const override { return fLite ? 0x2C : 0x1D; }
    std::optional<int> enderecoSenha() const override { return enderecoSenhaProgramador; }

private:
    bool fLite;
};
