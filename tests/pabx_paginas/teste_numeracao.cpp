/*
 * Tests the helpers that convert extension numbering and per-extension settings, as well as the
 * lookup from menu tags to editor pages. Flexible-numbering entries have the form
 * "flexible-physical", and the helpers split them, search them and replace them.
 * TConversoesRamalPabx stores and reads an extension's flexible number, password and secretary in
 * a TE2PromPabx image. TTabelaPaginasPabx maps each tag to a main page, a sub-page and a table
 * name.
 */
#include "comum/impressao_qt.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/paginas/ttabelapaginaspabx.h"
#include "pabx/te2prompabx.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

TEST(NumeracaoPabx, PartesDaEntradaEBuscas)
{
    EXPECT_EQ(TNumeracaoPabx::retornaNumFlexivel("201-20"), "201");
    EXPECT_EQ(TNumeracaoPabx::retornaNumFisico("201-20"), "20");
    // An entry without a dash has no physical part, so the result is empty.
    EXPECT_EQ(TNumeracaoPabx::retornaNumFisico("20"), "");
    const QStringList lista = {"200-20", "201-21", "23-23", "201-24"};
    // The match is on the whole flexible number, and the first match wins: "201" gives 21, not 24.
    // When nothing matches, the result is 0.
    EXPECT_EQ(TNumeracaoPabx::retornaNumFisicoCorrespondente(lista, "201"), 21); // the first one
    EXPECT_EQ(TNumeracaoPabx::retornaNumFisicoCorrespondente(lista, "2010"), 0);
    EXPECT_EQ(TNumeracaoPabx::retornaNumFisicoCorrespondente({}, "201"), 0);
    EXPECT_EQ(TNumeracaoPabx::retornaNumFlexivelCorrespondente(lista, 23), "23");
    EXPECT_EQ(TNumeracaoPabx::retornaNumFlexivelCorrespondente(lista, 25), "");
}

TEST(NumeracaoPabx, ZerosADigitosEBytes)
{
    struct Caso { const char* entrada; const char* saida; };
    // Leading zeros are removed, but a number made only of zeros keeps a single "0".
    for (const Caso& c : {Caso{"0201", "201"}, Caso{"0000", "0"}, Caso{"", ""}, Caso{"100", "100"},
                          Caso{"0", "0"}})
        EXPECT_EQ(TNumeracaoPabx::suprimeZerosEsquerda(c.entrada), c.saida) << c.entrada;
    EXPECT_EQ(TNumeracaoPabx::bytesParaDigitos(hex("00 02 00 01")), "0201");
    // Unlike suprimeZerosEsquerda, reading bytes keeps leading zeros, while 0xFF fillers are
    // skipped.
    EXPECT_EQ(TNumeracaoPabx::bytesParaDigitos(hex("01 FF 02 FF")), "12");
    EXPECT_EQ(TNumeracaoPabx::digitosParaBytes("12*#"), hex("01 02 2A 23"));
    EXPECT_TRUE(TNumeracaoPabx::digitosParaBytes("1a").isEmpty());
}

TEST(NumeracaoPabx, ListaFlexivelTrocaSoAEntradaDoRamal)
{
    QStringList l = {"200-20", "201-21", "202-22"};
    // The old entry for extension 21 is removed and the new one is appended at the end, so the
    // list order changes.
    TNumeracaoPabx::atualizaListaNumFlexivel(l, "300", 21);
    EXPECT_EQ(l, QStringList({"200-20", "202-22", "300-21"}));
    // A number already in the list changes nothing.
    TNumeracaoPabx::atualizaListaNumFlexivel(l, "200", 22);
    EXPECT_EQ(l, QStringList({"200-20", "202-22", "300-21"}));
}

TEST(ConversoesRamalPabx, NumeroFlexivel)
{
    TE2PromPabx e2;
    struct Caso { int ramal; const char* texto; const char* bytes; const char* lista; };
    // Stores four bytes, right-aligned and padded with 00. Empty text stores the physical number
    // (23 gives 00 00 02 03). The returned list form has its leading zeros suppressed, so "0201"
    // comes back as "201".
    for (const Caso& c : {Caso{23, "", "00 00 02 03", "23"}, Caso{20, "0201", "00 02 00 01", "201"},
                          Caso{21, "201", "00 02 00 01", "201"}, Caso{22, "7", "00 00 00 07", "7"}}) {
        EXPECT_EQ(TConversoesRamalPabx::gravaNumFlexivel(e2, c.ramal, c.texto), c.lista) << c.texto;
        EXPECT_EQ(e2.getNumFlexivel(c.ramal), hex(c.bytes)) << c.texto;
        EXPECT_EQ(TConversoesRamalPabx::leNumFlexivel(e2, c.ramal), c.lista);
    }
    // Rubbish stores nothing.
    EXPECT_EQ(TConversoesRamalPabx::gravaNumFlexivel(e2, 22, "12a"), "");
    // More than four digits or an invalid character leaves the previous value, 00 00 00 07, in
    // place.
    EXPECT_EQ(TConversoesRamalPabx::gravaNumFlexivel(e2, 22, "12345"), "");
    EXPECT_EQ(e2.getNumFlexivel(22), hex("00 00 00 07"));
}

TEST(ConversoesRamalPabx, SenhaSoComQuatroDigitos)
{
    TE2PromPabx e2;
    e2.setNumSenha(20, hex("01 02 03 04"));
    // Only exactly four digits are stored. A rejected password leaves the old one readable as
    // "1234".
    EXPECT_FALSE(TConversoesRamalPabx::gravaSenha(e2, 20, "567"));
    EXPECT_FALSE(TConversoesRamalPabx::gravaSenha(e2, 20, ""));
    EXPECT_EQ(TConversoesRamalPabx::leSenha(e2, 20), "1234");
    EXPECT_TRUE(TConversoesRamalPabx::gravaSenha(e2, 20, "0905"));
    EXPECT_EQ(e2.getNumSenha(20), hex("00 09 00 05"));
    EXPECT_TRUE(TConversoesRamalPabx::senhaIncompleta("123"));
    // An empty password does not count as incomplete, only a non-empty one shorter than four
    // digits.
    EXPECT_FALSE(TConversoesRamalPabx::senhaIncompleta(""));
    EXPECT_FALSE(TConversoesRamalPabx::senhaIncompleta("1234"));
}

TEST(ConversoesRamalPabx, ChefeSecretariaEAcessoDireto)
{
    TE2PromPabx e2;
    const QStringList ramais = {"20", "21", "22", "23"};
    TConversoesRamalPabx::gravaChefeSecretaria(e2, 20, 21);
    TConversoesRamalPabx::gravaChefeSecretaria(e2, 22, 0);
    // Both 0 and 99 store the 0xFF "none" byte, and 0xFF reads back as 0.
    TConversoesRamalPabx::gravaChefeSecretaria(e2, 23, 99);
    EXPECT_EQ(e2.getNumChefeSecretaria(20), hex("15"));
    EXPECT_EQ(e2.getNumChefeSecretaria(22), hex("FF"));
    EXPECT_EQ(e2.getNumChefeSecretaria(23), hex("FF"));
    EXPECT_EQ(TConversoesRamalPabx::leChefeSecretaria(e2, 20), 21);
    EXPECT_EQ(TConversoesRamalPabx::leChefeSecretaria(e2, 22), 0);
    TConversoesRamalPabx::gravaChefeSecretaria(e2, 21, 0);
    // At this point only extension 20 names a secretary (21). Every other extension in the list
    // gets 0x01, and extension 21 gets 0x00.
    TConversoesRamalPabx::atualizaAcessoDiretoChefe(e2, ramais);
    for (int r : {20, 22, 23})
        EXPECT_EQ(e2.getBloqAcessoDiretoChefe(r), hex("01")) << r;
    EXPECT_EQ(e2.getBloqAcessoDiretoChefe(21), hex("00"));
}

TEST(TabelaPaginasPabx, TagsAbremAsPaginasDasTabelas)
{
    struct Caso { int tag; int principal; int sub; const char* nome; };
    for (const Caso& c : {Caso{0, 0, 0, "tbsFlexivel"}, Caso{21, 0, 21, "tbsRamalIndividual"},
                          Caso{26, 1, 0, "tbsCapacidade"}, Caso{36, 1, 10, "tbsTroncoIndividual"},
                          Caso{60, 1, 11, "tbsNumTempoLoopChamadaCobrar"},
                          Caso{61, 1, 12, "tbsTempoEsperaLoopChamadaCobrar"},
                          Caso{37, 2, 1, "tbsAgendaColetiva"}, Caso{50, 2, 14, "tbsPrefixosProgramaveis"}}) {
        const auto p = TTabelaPaginasPabx::paginaDaTag(c.tag);
        ASSERT_TRUE(p) << c.tag;
        EXPECT_EQ(p->principal, c.principal) << c.tag;
        EXPECT_EQ(p->sub, c.sub) << c.tag;
        EXPECT_STREQ(p->nome, c.nome);
        // Tags 60 and 61 open rows whose own tag differs from the requested one, so only their
        // page and name are checked.
        if (c.tag != 60 && c.tag != 61) {
            EXPECT_EQ(p->tag, c.tag);
        }
    }
    // The save tag maps to no page.
    EXPECT_FALSE(TTabelaPaginasPabx::paginaDaTag(TTabelaPaginasPabx::tagSalvar));
    // Every menu item's tag opens a page whose row names that tag.
    for (const TMenuPabx& m : TTabelaPaginasPabx::menus())
        for (const TItemMenuPabx& i : m.itens)
            if (i.tag >= 0 && i.tag != TTabelaPaginasPabx::tagSalvar && i.tag != TTabelaPaginasPabx::tagAbrir
                && !comandoDoEditor(i.tag)) {
                const auto p = TTabelaPaginasPabx::paginaDaTag(i.tag);
                ASSERT_TRUE(p) << i.texto;
                EXPECT_EQ(p->tag, i.tag) << i.texto;
            }
}

} // namespace
