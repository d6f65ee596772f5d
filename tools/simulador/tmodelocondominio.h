#pragma once

#include "tmodelocondominiobase.h"

// The multi-cabinet condominium central: a memory per cabinet, cabinets 1..4
// present after the mask, 11 slots of 16 positions per cabinet.
class TModeloCondominio : public TModeloCondominioBase
{
public:
    static constexpr int tamanho = 295232;
    static constexpr int enderecoSenhaProgramador = 16;

    explicit TModeloCondominio(const TOpcoesSimulador& opcoes);

    int tamanhoImagem() const override { return tamanho; }
    QByteArray imagemDeFabrica() const override;
    quint8 byteLogin() const override { return 0x0E; }
    std::optional<int> enderecoSenha() const override { return enderecoSenhaProgramador; }
};
