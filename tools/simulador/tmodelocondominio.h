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
    // With a flexible number on every extension position, distinct across
    // cabinets: 100 + 200 x cabinet + position (cabinet 0 from 100, cabinet 1 from 300...).
    QByteArray imagemDeFabricaBastidor(int bastidor) const override;
    static constexpr int registroPosicao = 4520;
    static constexpr int passoPosicao = 184;
    quint8 byteLogin() const override { return 0x0E; }
    std::optional<int> enderecoSenha() const override { return enderecoSenhaProgramador; }
};
