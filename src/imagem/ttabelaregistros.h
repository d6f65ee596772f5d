#pragma once

// The shape every parameter table of a memory image shares, with the checks
// that catch a mistyped row at compile time. A model describes its record
// kinds (base, stride, width, first port, count; a system area is one record
// of stride 0 whose offsets are absolute addresses) and lists its parameters
// as rows of TCampoTabela; the named accessors are generated over these rows.

#include <array>
#include <cstddef>

struct TDescricaoRegistro
{
    int base = 0;          // address of record 0 (0 for an area of absolute addresses)
    int passo = 0;         // distance between records (0: a single record)
    int largura = 0;       // bytes of one record; for an absolute area, its last address + 1
    int primeiraPorta = 0; // port number of record 0
    int quantidade = 1;    // records
    int inicio = 0;        // absolute area: first address
    int livre = -1;        // an offset no field may cover (-1: none)

    // Record index of a port number, or -1 when it names none.
    constexpr int indice(int porta) const
    {
        const int i = porta - primeiraPorta;
        return (i >= 0 && i < quantidade) ? i : -1;
    }
    constexpr int endereco(int indice, int deslocamento) const { return base + passo * indice + deslocamento; }
    // One past the last byte of the last record.
    constexpr int fim() const { return passo == 0 ? largura : base + passo * (quantidade - 1) + largura; }
};

struct TCampoTabela
{
    const char* nome;
    int registro;     // index into the model's record kinds
    int deslocamento; // inside the record (absolute in an absolute area)
    int largura;      // bytes; a run above one item's block travels in several items
};

namespace TChecagemTabela {

constexpr bool dentroDoRegistro(const TCampoTabela& c, const TDescricaoRegistro& r)
{
    if (c.largura <= 0 || c.deslocamento < 0)
        return false;
    const int fim = c.deslocamento + c.largura;
    if (r.livre >= 0 && c.deslocamento <= r.livre && r.livre < fim)
        return false;
    if (r.passo == 0 && r.base == 0)
        return c.deslocamento >= r.inicio && fim <= r.largura;
    return fim <= r.largura;
}

template <std::size_t N, std::size_t R>
constexpr bool todosDentro(const std::array<TCampoTabela, N>& campos, const std::array<TDescricaoRegistro, R>& regs)
{
    for (const auto& c : campos)
        if (c.registro < 0 || std::size_t(c.registro) >= R || !dentroDoRegistro(c, regs[std::size_t(c.registro)]))
            return false;
    return true;
}

// A mistyped offset usually lands on a neighbour: no two rows of one kind share a byte.
template <std::size_t N>
constexpr bool semSobreposicao(const std::array<TCampoTabela, N>& campos)
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j) {
            const auto& a = campos[i];
            const auto& b = campos[j];
            if (a.registro != b.registro)
                continue;
            if (a.deslocamento < b.deslocamento + b.largura && b.deslocamento < a.deslocamento + a.largura)
                return false;
        }
    return true;
}

// Record kinds do not overlap one another and stay inside the image and the
// 16-bit addresses the items carry.
template <std::size_t R>
constexpr bool registrosSeparados(const std::array<TDescricaoRegistro, R>& regs, int tamanhoImagem)
{
    auto inicio = [](const TDescricaoRegistro& r) { return (r.passo == 0 && r.base == 0) ? r.inicio : r.base; };
    for (std::size_t i = 0; i < R; ++i) {
        if (regs[i].fim() > tamanhoImagem || regs[i].fim() > 65536 || inicio(regs[i]) < 0)
            return false;
        for (std::size_t j = i + 1; j < R; ++j)
            if (inicio(regs[i]) < regs[j].fim() && inicio(regs[j]) < regs[i].fim())
                return false;
    }
    return true;
}

} // namespace TChecagemTabela
