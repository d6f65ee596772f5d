#pragma once

#include <QByteArray>

// A central's configuration memory mirrored byte for byte, of a size fixed at
// construction. Every access stays inside it: reads past the end are clipped,
// writes outside it store nothing and writes that would pass the end are cut.
class TImagem
{
public:
    explicit TImagem(int tamanho, char preenchimento = '\0');

    int tamanho() const { return int(fBytes.size()); }
    // `comprimento` bytes from `offset`; empty when comprimento <= 0 or the
    // offset is outside the image; clipped at the end.
    QByteArray le(int offset, int comprimento) const;
    // The same bytes in place, valid while the image is not written.
    QByteArrayView vista(int offset, int comprimento) const;
    // Stores `dados` from `offset` on; true when every byte was stored (an
    // empty `dados` stores nothing and succeeds).
    bool escreve(int offset, const QByteArray& dados);
    const QByteArray& bytes() const { return fBytes; }
    // Replaces the whole image: a longer `dados` is cut, a shorter one leaves
    // the rest filled with `resto`.
    void define(const QByteArray& dados, char resto = '\0');
    void preenche(char valor);
    // Renewed by every write that changes a byte: an image (or a copy of it)
    // found at the same generation holds the same bytes.
    quint64 geracao() const { return fGeracao; }

private:
    static quint64 novaGeracao();

    QByteArray fBytes;
    quint64 fGeracao = novaGeracao();
};
