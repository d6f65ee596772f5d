/*
 * Checks TArmazemBastidores, the per-cabinet store of extension and trunk lists, programming
 * matrices and the outgoing-route link string. Each case builds its own store, so no state passes
 * between them. Cabinet indexes outside the store are expected to be ignored, not to fail.
 */
#include "condominio/tarmazembastidores.h"

#include <gtest/gtest.h>

namespace {

TEST(TArmazemBastidores, ListaDeRamaisComMaximoPorProduto)
{
    const struct
    {
        const char* produto;
        int quantidade;
    } casos[] = {{"TRVN", 144}, {"TRV2", 32}, {"ZEPH", 0}, {"", 0}};
    for (const auto& c : casos) {
        TArmazemBastidores a;
        a.setListaRamaisBastidores("201", "0", 0); // replaced, not appended to
        a.setaListaRamaisComMaximo(c.produto);
        const QStringList l = a.retornaListaRamaisBastidor(0);
        ASSERT_EQ(l.size(), c.quantidade) << c.produto;
        if (c.quantidade) {
            EXPECT_EQ(l.first(), "-0");
            EXPECT_EQ(l.last(), QStringLiteral("-%1").arg(c.quantidade - 1));
        }
    }
    TArmazemBastidores a;
    a.setaListaTroncosComMaximo();
    const QStringList t = a.retornaListaTroncosBastidor(0);
    ASSERT_EQ(t.size(), 144);
    EXPECT_EQ(t.first(), "0");
    EXPECT_EQ(t.last(), "143");
}

TEST(TArmazemBastidores, ZeraSoOsTresBytesDeCadaBloco)
{
    TArmazemBastidores a;
    // Every byte starts at 0x55, so any zero found afterwards was written by the reset.
    for (int b = 0; b < TArmazemBastidores::quantidade; ++b)
        a.salvaMatProgramacao(b, QByteArray(TArmazemBastidores::tamanhoMatriz, '\x55'));
    a.zeraMatrizesAuxProgramacao();
    for (int b = 0; b < TArmazemBastidores::quantidade; ++b) {
        const QByteArray m = a.retornaMatProgramacao(b);
        ASSERT_EQ(m.size(), TArmazemBastidores::tamanhoMatriz);
        int zeros = 0;
        for (char c : m)
            zeros += c == 0;
        // 33 is 11 blocks (j from 0 to 10) times 3 bytes, so no byte outside those blocks may be
        // zeroed.
        EXPECT_EQ(zeros, 33) << "bastidor " << b;
        for (int j = 0; j <= 10; ++j) {
            // Blocks start 2944 bytes apart from offset 4520; for j = 10 the base is 4520 + 29440
            // = 33960. The byte just before the base and the one three after it must keep 0x55.
            const int base = 4520 + 2944 * j;
            EXPECT_EQ(m[base], 0);
            EXPECT_EQ(m[base + 2], 0);
            EXPECT_EQ(m[base + 3], '\x55');
            EXPECT_EQ(m[base - 1], '\x55');
        }
    }
}

TEST(TArmazemBastidores, ProgramacaoBaixadaENumerosNosOutrosBastidores)
{
    TArmazemBastidores a;
    // With no list filled, every cabinet counts as downloaded.
    EXPECT_TRUE(a.BaixoProgramacaoDosBastidores()) << "empty lists";
    a.setListaRamaisBastidores("201", "0", 0);
    a.setListaRamaisBastidores("", "0", 2); // cabinet 2 not read yet
    // An empty flexible number in a cabinet's first entry marks that cabinet as not yet read.
    EXPECT_FALSE(a.BaixoProgramacaoDosBastidores());
    a.zeraListaRamaisBastidores(2);
    a.setListaRamaisBastidores("1201", "0", 2);
    a.setListaRamaisBastidores("", "1", 2); // only the first entry counts
    EXPECT_TRUE(a.BaixoProgramacaoDosBastidores());

    EXPECT_TRUE(a.existeNumNosBastidores("1201", 0));
    EXPECT_FALSE(a.existeNumNosBastidores("1201", 2)) << "its own cabinet is not searched";
    EXPECT_FALSE(a.existeNumNosBastidores("120", 0)) << "whole flexible number only";
    EXPECT_FALSE(a.existeNumNosBastidores("0", 1)) << "the physical part does not count";

    a.setListaRamaisBastidores("5", "5", 7); // no such cabinet: ignored
    EXPECT_TRUE(a.retornaListaRamaisBastidor(7).isEmpty());
    a.zeraTodasAsListas();
    EXPECT_TRUE(a.retornaListaRamaisBastidor(0).isEmpty());
}

TEST(TArmazemBastidores, VinculoDaRotaDeSaida)
{
    TArmazemBastidores a;
    // Eight flags, all F until set. Non-empty text sets its index to T and empty text sets it back
    // to F, so index 3 ends F after "9" and then "".
    EXPECT_EQ(a.strRamaisVinculadosRotaDeSaida(), "FFFFFFFF");
    a.configuraStrRamaisVinculoRotaDeSaida(0, "201");
    a.configuraStrRamaisVinculoRotaDeSaida(7, "x");
    a.configuraStrRamaisVinculoRotaDeSaida(3, "9");
    a.configuraStrRamaisVinculoRotaDeSaida(3, "");
    a.configuraStrRamaisVinculoRotaDeSaida(8, "x");  // outside the string: ignored
    a.configuraStrRamaisVinculoRotaDeSaida(-1, "x");
    EXPECT_EQ(a.strRamaisVinculadosRotaDeSaida(), "TFFFFFFT");
}

} // namespace
