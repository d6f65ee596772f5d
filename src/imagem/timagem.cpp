#include "imagem/timagem.h"

#include <QtGlobal>
#include <cstring>

TImagem::TImagem(int tamanho, char preenchimento) : fBytes(qMax(0, tamanho), preenchimento) {}

QByteArray TImagem::le(int offset, int comprimento) const
{
    if (comprimento <= 0 || offset < 0 || offset >= tamanho())
        return {};
    return fBytes.mid(offset, qMin(comprimento, tamanho() - offset));
}

QByteArrayView TImagem::vista(int offset, int comprimento) const
{
    if (comprimento <= 0 || offset < 0 || offset >= tamanho())
        return {};
    return QByteArrayView(fBytes).sliced(offset, qMin(comprimento, tamanho() - offset));
}

bool TImagem::escreve(int offset, const QByteArray& dados)
{
    if (dados.isEmpty())
        return true;
    if (offset < 0 || offset >= tamanho())
        return false;
    const int n = int(qMin<qsizetype>(dados.size(), tamanho() - offset));
    // One detach and one copy (`dados` may share this image's bytes).
    std::memmove(fBytes.data() + offset, dados.constData(), size_t(n));
    return n == dados.size();
}

void TImagem::define(const QByteArray& dados, char resto)
{
    const int n = int(qMin<qsizetype>(dados.size(), tamanho()));
    char* d = fBytes.data();
    std::memmove(d, dados.constData(), size_t(n));
    std::memset(d + n, resto, size_t(tamanho() - n));
}
