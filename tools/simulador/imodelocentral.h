#pragma once

#include <QByteArray>
#include <QList>
#include <memory>
#include <optional>

struct TOpcoesSimulador;

// One read or write item of a 'd'/'f' request, decoded.
struct TItemMemoria
{
    int bastidor = 0;
    int endereco = 0;
    int comprimento = 0;
    QByteArray dados; // write items only
};

// What differs between the central models: the log-in byte, the identification
// and numbering answers, the memory geometry and the item layout.
class IModeloCentral
{
public:
    virtual ~IModeloCentral() = default;

    virtual int tamanhoImagem() const = 0;
    // Cabinets that hold a memory (0 is always there).
    virtual QList<int> bastidores() const { return {0}; }
    virtual QByteArray imagemDeFabrica() const = 0;
    // Factory memory of one cabinet (the same for every cabinet unless a model says otherwise).
    virtual QByteArray imagemDeFabricaBastidor(int bastidor) const { return imagemDeFabrica(); }
    // First data byte of a log-in request for this model.
    virtual quint8 byteLogin() const = 0;
    // Address of the 4-digit access password inside the image, when the
    // central keeps it there (so a written password takes effect at the next log-in).
    virtual std::optional<int> enderecoSenha() const = 0;
    // Data of the 'a' answer (after the letter).
    virtual QByteArray identificacao() const = 0;
    // Data of the 'r' answers to one 'q' request; empty list = no answer.
    virtual QList<QByteArray> numeracao(const QByteArray& pedido) const = 0;
    // Decodes a 'd' (escrita false) or 'f' item; nothing when it is malformed
    // or names a cabinet or range the central does not have.
    virtual std::optional<TItemMemoria> decodificarItem(const QByteArray& item, bool escrita) const = 0;
};

std::unique_ptr<IModeloCentral> criarModeloCentral(const TOpcoesSimulador& opcoes);
