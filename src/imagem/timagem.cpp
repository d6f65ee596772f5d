/*
 * Bounds every read and write by the size fixed at construction, and stamps each change with a
 * fresh generation. All images draw generations from one process-wide counter, so two images at
 * the same generation hold the same bytes.
 */
#include "imagem/timagem.h"

#include <QtGlobal>
#include <atomic>
#include <cstring>

quint64 TImagem::novaGeracao()
{
    // The counter is shared by every image and incremented atomically, so no two calls return the
    // same number. The first image's member initialiser takes 1.
    static std::atomic<quint64> ultima{0};
    return ++ultima;
}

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
    // n is how many bytes fit. With size 10, offset 8 and 5 bytes of dados, n = 2: those 2 are
    // stored and the call returns false.
    const int n = int(qMin<qsizetype>(dados.size(), tamanho() - offset));
    // Bytes already there (a stamp written again) change nothing: no copy of
    // shared bytes, no new generation.
    if (std::memcmp(fBytes.constData() + offset, dados.constData(), size_t(n)) == 0)
        return n == dados.size();
    // One detach and one copy (`dados` may share this image's bytes).
    std::memmove(fBytes.data() + offset, dados.constData(), size_t(n));
    fGeracao = novaGeracao();
    return n == dados.size();
}

void TImagem::define(const QByteArray& dados, char resto)
{
    const int n = int(qMin<qsizetype>(dados.size(), tamanho()));
    char* d = fBytes.data();
    std::memmove(d, dados.constData(), size_t(n));
    std::memset(d + n, resto, size_t(tamanho() - n));
    fGeracao = novaGeracao();
}

void TImagem::preenche(char valor)
{
    fBytes.fill(valor);
    fGeracao = novaGeracao();
}
