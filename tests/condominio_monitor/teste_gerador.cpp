/*
 * Tests TGeradorNumeracao::gera, which checks the typed start position, quantity and first
 * flexible number against a cabinet's list of extensions. It returns either an error message or
 * the position-and-number assignments for the run. One test feeds one bad input per case and
 * expects a given message; the other checks the assignments, including a start that falls between
 * two boards.
 */
#include "condominio/paginas/tgeradornumeracao.h"

#include <gtest/gtest.h>

namespace {

using G = TGeradorNumeracao;

// Builds one "-N" extension entry per physical position, in the order given.
QStringList ramais(QList<int> fisicos)
{
    QStringList l;
    for (int f : fisicos)
        l << QStringLiteral("-%1").arg(f);
    return l;
}

// Inclusive range, so faixa(0, 31) gives the 32 positions 0..31.
QStringList faixa(int de, int ate)
{
    QList<int> f;
    for (int i = de; i <= ate; ++i)
        f << i;
    return ramais(f);
}

TEST(GeradorNumeracao, MensagensNaOrdem)
{
    const QStringList l = faixa(0, 31);
    struct Caso
    {
        QString fisico, qtde, flex;
        int bastidor;
        QString erro;
    };
    // On cabinet 1 the typed position has 176 subtracted, so 180 is position 4, and 29 positions
    // from 4 would reach 32, one past the last extension.
    const Caso casos[] = {
        {"", "", "", 1, G::msgFisicoVazio},
        {"175", "", "", 1, G::msgFisicoMenor}, // 175 - 176 < 0
        {"208", "", "", 1, G::msgFisicoMaior}, // position 32
        {"180", "", "", 1, G::msgQuantidadeVazia},
        {"180", "3", "", 1, G::msgFlexivelVazio},
        {"180", "29", "101", 1, G::msgQuantidadeExcede}, // positions 4..32
        {"180", "3", "000", 1, G::msgFlexivelZero},
        {"32", "1", "1", 0, G::msgFisicoMaior}, // without the cabinet offset
        {"4", "29", "101", 0, G::msgQuantidadeExcede},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(G::gera(c.fisico, c.qtde, c.flex, l, c.bastidor).erro, c.erro)
            << c.fisico.toStdString() << "/" << c.qtde.toStdString();
    // With an empty extension list, even position 0 reports msgFisicoMenor.
    EXPECT_EQ(G::gera("0", "1", "1", {}, 0).erro, G::msgFisicoMenor);
}

TEST(GeradorNumeracao, PreencheARun)
{
    // 180 on cabinet 1 is position 4, so numbers 101, 102 and 103 land on positions 4, 5 and 6.
    const auto r = G::gera("180", "3", "101", faixa(0, 31), 1);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.atribuicoes, (QList<G::TAtribuicao>{{4, "101"}, {5, "102"}, {6, "103"}}));
    EXPECT_TRUE(G::gera("180", "0", "101", faixa(0, 31), 1).atribuicoes.isEmpty());

    // Two boards with a gap: a start in the gap begins at the next extension and
    // the run skips the gap.
    const QStringList doisPlacas = ramais({0, 1, 2, 3, 32, 33, 34, 35});
    // Start 10 falls in the gap 4..31, so the run begins at 32, the next extension.
    const auto g = G::gera("10", "3", "500", doisPlacas, 0);
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(g.atribuicoes, (QList<G::TAtribuicao>{{32, "500"}, {33, "501"}, {34, "502"}}));
    // Starting at 2 with four numbers covers 2, 3, 32 and 33, so the last one gets 7 + 3 = 10.
    EXPECT_EQ(G::gera("2", "4", "7", doisPlacas, 0).atribuicoes.last(), (G::TAtribuicao{33, "10"}));
}

} // namespace
