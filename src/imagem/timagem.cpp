#include "imagem/timagem.h"

#include <QtGlobal>

TImagem::TImagem(int tamanho, char preenchimento) : fBytes(qMax(0, tamanho), preenchimento) {}

QByteArray TImagem::le(int offset, int comprimento) const
{
    if (comprimento <= 0 || offset < 0 || offset >= tamanho())
        return {};
    return fBytes.mid(offset, qMin(comprimento, tamanho() - offset));
}

bool TImagem::escreve(int offset, const QByteArray& dados)
{
    if (dados.isEmpty())
        return true;
    if (offset < 0 || offset >= tamanho())
        return false;
    const int n = int(qMin<qsizetype>(dados.size(), tamanho() - offset));
    for (int i = 0; i < n; ++i)
        fBytes[offset + i] = dados.at(i);
    return n == dados.size();
}

void TImagem::define(const QByteArray& dados, char resto)
{
    const int n = int(qMin<qsizetype>(dados.size(), tamanho()));
    for (int i = 0; i < n; ++i)
        fBytes[i] = dados.at(i);
    for (int i = n; i < tamanho(); ++i)
        fBytes[i] = resto;
}
