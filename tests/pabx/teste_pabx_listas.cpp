/*
 * Tests how the PABX memory image becomes address lists. A read item is three bytes: a big-endian
 * address and a length. A write item is the same three bytes followed by the image bytes at that
 * address. A fixture fills the image with a non-repeating pattern and builds both full lists once.
 * The tests then check counts, order, where each group sits, and that write lists follow the
 * image. Page lists from TSimpleAddressPabxFactory are also checked, both over a given image and
 * over the TCpuPabx singleton's.
 */
#include "pabx/tcpupabx.h"
#include "pabx/te2prompabx.h"
#include "pabx/tsimpleaddresspabxfactory.h"

#include <gtest/gtest.h>

namespace {

// Uppercase hex with spaces, so items compare as readable strings such as "01 00 04".
QByteArray emHex(const QByteArray& b) { return b.toHex(' ').toUpper(); }
// First two bytes, high byte first: "36 99 04" gives 0x3699 = 13977.
int enderecoDoItem(const QByteArray& it) { return (quint8(it[0]) << 8) | quint8(it[1]); }

QByteArray padrao(int n)
{
    QByteArray b(n, '\0');
    // The i/241 term stops the pattern repeating every 256 bytes, so a misplaced copy shows. For
    // example i=241 gives 3133+1 = 3134, and 3134 & 0xFF = 62.
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 13 + i / 241) & 0xFF);
    return b;
}

class ListaGeral : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The image must be set before the lists are built, since write items copy its bytes.
        e2.setMatrizProq(padrao(TE2PromPabx::tamanho));
        e2.getFormatedAddrAll(leitura, false);
        e2.getFormatedAddrAll(escrita, true);
    }
    TE2PromPabx e2;
    QList<QByteArray> leitura;
    QList<QByteArray> escrita;
};

TEST_F(ListaGeral, ComecoEFim)
{
    // The five-item gap is the network settings, which the write list leaves out (see the next
    // test).
    ASSERT_EQ(leitura.size(), 352);
    ASSERT_EQ(escrita.size(), 347);
    EXPECT_EQ(emHex(leitura[0]), "01 00 04");
    EXPECT_EQ(emHex(leitura[1]), "03 00 04");
    EXPECT_EQ(emHex(leitura[2]), "05 00 04");
    // 0x3699 lies in the network range, which is why the write list ends at a different item.
    EXPECT_EQ(emHex(leitura.last()), "36 99 04");
    // For address 0x0100 with length 4, the payload must equal extension 20's flexible number.
    EXPECT_EQ(emHex(escrita[0]), "01 00 04 " + emHex(e2.getNumFlexivel(20)));
    // Last write item: address 0x3A88, length 0xC8 = 200 bytes.
    EXPECT_EQ(emHex(escrita.last().left(3)), "3A 88 C8");
    EXPECT_EQ(escrita.last().mid(3), e2.getNumPrefixosProgramaveisTabela6());
}

// The write list is the read list less the network settings, each item with
// the image bytes of its run; items only append, so the list is not emptied.
TEST_F(ListaGeral, EscritaEAMesmaOrdemSemARede)
{
    QList<QByteArray> semRede;
    for (const auto& it : leitura) {
        const int a = enderecoDoItem(it);
        // 13963..13980 is 0x368B..0x369C, the range of the five network items of page 2/2.
        if (a < 13963 || a > 13980)
            semRede.append(it);
    }
    ASSERT_EQ(semRede.size(), escrita.size());
    for (qsizetype i = 0; i < escrita.size(); ++i) {
        EXPECT_EQ(escrita[i].left(3), semRede[i]) << i;
        // The payload is exactly the image read at the item's address, for the length in its third
        // byte.
        EXPECT_EQ(escrita[i].mid(3), e2.leMatriz(enderecoDoItem(escrita[i]), quint8(escrita[i][2]))) << i;
    }

    QList<QByteArray> dupla = leitura;
    // A second call appends to the list instead of replacing it: 352 * 2 = 704.
    e2.getFormatedAddrAll(dupla, false);
    EXPECT_EQ(dupla.size(), 704);
}

// A whole write list made again carries the image as it is now, whichever way
// it was changed since the last one, and a copy of the image keeps its own.
TEST_F(ListaGeral, EscritaSegueAImagem)
{
    const int primeiro = enderecoDoItem(escrita[0]);
    const int ultimo = enderecoDoItem(escrita.last());
    const QByteArray novos("\x09\x08\x07\x06", 4);
    // This copy is taken before any change; the end of the test checks it kept the original bytes.
    const TE2PromPabx antes = e2;

    // The same bytes written again change nothing.
    ASSERT_TRUE(e2.escreveNaMatriz(primeiro, e2.leMatriz(primeiro, 4)));
    QList<QByteArray> mesma;
    e2.getFormatedAddrAll(mesma, true);
    EXPECT_EQ(mesma, escrita);

    // Only the first item's payload may change, so every later item must stay equal.
    ASSERT_TRUE(e2.escreveNaMatriz(primeiro, novos));
    QList<QByteArray> depois;
    e2.getFormatedAddrAll(depois, true);
    ASSERT_EQ(depois.size(), escrita.size());
    EXPECT_EQ(depois[0].mid(3), novos);
    EXPECT_EQ(depois.mid(1), escrita.mid(1));

    // The whole image is replaced, and the last item must now carry only 0x55 bytes at the same
    // address.
    e2.setMatrizProq(QByteArray(TE2PromPabx::tamanho, '\x55'));
    QList<QByteArray> inteira;
    e2.getFormatedAddrAll(inteira, true);
    EXPECT_EQ(inteira.last().mid(3), QByteArray(inteira.last().size() - 3, '\x55'));
    EXPECT_EQ(enderecoDoItem(inteira.last()), ultimo);

    QList<QByteArray> daCopia;
    antes.getFormatedAddrAll(daCopia, true);
    EXPECT_EQ(daCopia, escrita);
}

TEST_F(ListaGeral, GruposNaOrdem)
{
    // Item index of some groups: 21 extension groups of 12, then 10 trunk groups of 4 ...
    EXPECT_EQ(emHex(leitura[12]), "01 04 04");              // NumSenha, extension 20
    // Index 251 = 21 * 12 - 1 is the last extension item. Extension 31's record begins at 0x1700 =
    // 256 + 11 * 512.
    EXPECT_EQ(emHex(leitura[251]), "17 48 AB");             // NumAgendaParticular, extension 31
    // Trunk items start at index 252, in the record at 0x1900 = 6400.
    EXPECT_EQ(emHex(leitura[252]), "19 00 02");             // ConfigCapacidade, trunk 1
    // 252 + 10 * 4 - 1 = 291 is the last trunk item; system items follow from 292.
    EXPECT_EQ(emHex(leitura[291]), "1C 13 01");             // NumTempoEspera..., trunk 4
    EXPECT_EQ(emHex(leitura[292]), "1D 08 F6");             // NumAgendaColetiva
    EXPECT_EQ(emHex(leitura[299]), "28 84 F6");             // NumEncAutoChamadasExternas
    // BloqModoNoturnoAuto twice: groups 43 and 58.
    int vezes = 0;
    for (const auto& it : leitura)
        vezes += emHex(it) == "36 9E 01";
    EXPECT_EQ(vezes, 2);
    vezes = 0;
    for (const auto& it : escrita)
        vezes += emHex(it.left(3)) == "36 9E 01";
    EXPECT_EQ(vezes, 2);
    // Parameters outside the lists never travel.
    for (const auto& it : leitura) {
        // Extension records start at 256 with a 512-byte stride; trunk records start at 6400.
        const int a = enderecoDoItem(it);
        EXPECT_NE(a, 6400 + 8);      // ConfigIdentificacaoChamadas, trunk 1
        EXPECT_NE(a, 6400 + 9);      // BloqRotaEspecialTronco
        EXPECT_NE(a, 256 + 23);      // BloqConferencia
        EXPECT_NE(a, 11050);         // NumRamalVirtual
        EXPECT_NE(a, 11011);         // NumTransbordoPorteiroRamal
    }
}

// ---- page lists --------------------------------------------------------------

struct CasoPagina {
    int arg1;
    int arg2;
    // Port chosen for an individual page (an extension or trunk number); 0 where the page has
    // none.
    int escolhido;
    int itens;
    const char* primeiro;
    const char* ultimo;
};

class Paginas : public ::testing::TestWithParam<CasoPagina> {};

TEST_P(Paginas, Itens)
{
    const auto& c = GetParam();
    TE2PromPabx e2;
    QList<QByteArray> l;
    // Static overload over an explicit image; the last argument is the chosen port.
    TSimpleAddressPabxFactory::FormatedAddress(e2, c.arg1, c.arg2, l, false, c.escolhido);
    ASSERT_EQ(l.size(), c.itens);
    // Empty pages have no first or last item to compare.
    if (c.itens > 0) {
        EXPECT_EQ(emHex(l.first()), QByteArray(c.primeiro));
        EXPECT_EQ(emHex(l.last()), QByteArray(c.ultimo));
    }
}

// Most extension sub-pages hold one item per extension (12), or two per extension (24). Sub-page
// 21 is the chosen extension's own page.
INSTANTIATE_TEST_SUITE_P(Ramais, Paginas, ::testing::Values(
    CasoPagina{0, 0, 0, 12, "01 00 04", "17 00 04"},
    CasoPagina{0, 2, 0, 24, "01 09 01", "17 32 01"},
    CasoPagina{0, 4, 0, 24, "01 1F 13", "17 11 04"},
    CasoPagina{0, 10, 0, 12, "01 48 AB", "17 48 AB"},
    CasoPagina{0, 20, 0, 12, "01 F5 01", "17 F5 01"},
    CasoPagina{0, 21, 23, 32, "07 00 04", "07 48 AB"},
    CasoPagina{0, 21, 31, 32, "17 00 04", "17 48 AB"}));

// One item per trunk (4), or two per trunk (8). Sub-page 10 is the page of the trunk chosen, here
// trunk 2 at 0x1A00.
INSTANTIATE_TEST_SUITE_P(Troncos, Paginas, ::testing::Values(
    CasoPagina{1, 0, 0, 4, "19 00 02", "1C 00 02"},
    CasoPagina{1, 2, 0, 8, "19 06 01", "1C 07 01"},
    CasoPagina{1, 10, 2, 10, "1A 12 01", "1A 0A 01"},
    CasoPagina{1, 12, 0, 4, "19 13 01", "1C 13 01"}));

INSTANTIATE_TEST_SUITE_P(Sistema, Paginas, ::testing::Values(
    CasoPagina{2, 1, 0, 7, "1D 08 F6", "22 CC EA"},
    CasoPagina{2, 2, 0, 5, "36 8B 01", "36 99 04"},
    CasoPagina{2, 4, 0, 4, "2A DC 1E", "2A 70 6C"},
    CasoPagina{2, 5, 0, 23, "24 0B 01", "3B 50 01"},
    CasoPagina{2, 6, 0, 2, "2A FA 08", "2B 02 01"},
    CasoPagina{2, 8, 0, 1, "2B 24 06", "2B 24 06"},
    CasoPagina{2, 12, 0, 3, "32 14 F6", "34 00 4E"},
    CasoPagina{2, 14, 0, 6, "36 A0 C8", "3A 88 C8"}));

// Sub-pages with no list, sub-pages past the end of each group, and main pages 3 and -1 all yield
// no items.
INSTANTIATE_TEST_SUITE_P(Vazias, Paginas, ::testing::Values(
    CasoPagina{0, 19, 0, 0, "", ""},
    CasoPagina{1, 3, 0, 0, "", ""},
    CasoPagina{1, 7, 0, 0, "", ""},
    CasoPagina{1, 9, 0, 0, "", ""},
    CasoPagina{2, 0, 0, 0, "", ""},
    CasoPagina{2, 3, 0, 0, "", ""},
    CasoPagina{2, 7, 0, 0, "", ""},
    CasoPagina{2, 9, 0, 0, "", ""},
    CasoPagina{2, 10, 0, 0, "", ""},
    CasoPagina{2, 15, 0, 0, "", ""},
    CasoPagina{0, 22, 0, 0, "", ""},
    CasoPagina{1, 13, 0, 0, "", ""},
    CasoPagina{2, 16, 0, 0, "", ""},
    CasoPagina{3, 0, 0, 0, "", ""},
    CasoPagina{-1, 0, 0, 0, "", ""},
    // An individual page without a valid choice sends nothing rather than half a page.
    CasoPagina{0, 21, 0, 0, "", ""},
    CasoPagina{0, 21, 32, 0, "", ""},
    CasoPagina{1, 10, 5, 0, "", ""}));

// 32 = 3 items at extension 23's base 0x0700, then 12 items at offset 306 of every extension, then
// 17 more in extension 23's record.
TEST(PaginaRamalIndividual, Extensao23)
{
    TE2PromPabx e2;
    QList<QByteArray> l;
    TSimpleAddressPabxFactory::FormatedAddress(e2, 0, 21, l, false, 23);
    ASSERT_EQ(l.size(), 32);
    EXPECT_EQ(emHex(l[0]), "07 00 04");
    EXPECT_EQ(emHex(l[1]), "07 04 04");
    EXPECT_EQ(emHex(l[2]), "07 09 01");
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(enderecoDoItem(l[3 + i]), 306 + 512 * i) << i;
    EXPECT_EQ(emHex(l[3]), "01 32 01");
    EXPECT_EQ(emHex(l[14]), "17 32 01");
    // The rest is extension 23's own record.
    for (int i = 15; i < 32; ++i) {
        const int a = enderecoDoItem(l[i]);
        // Extension 23's record starts at 256 + 3 * 512 = 1792; 246 is its span.
        EXPECT_TRUE(a >= 1792 && a < 1792 + 246) << i;
    }
}

TEST(PaginaRede, EscritaLevaARede)
{
    TE2PromPabx e2;
    e2.setConfigEthernetIp(QByteArray::fromHex("C0A80164"));
    QList<QByteArray> l;
    // Unlike the full write list, a write of page 2/2 does carry the network items.
    TSimpleAddressPabxFactory::FormatedAddress(e2, 2, 2, l, true);
    ASSERT_EQ(l.size(), 5);
    // Item at 0x3691, length 4, carries the four IP bytes just set.
    EXPECT_EQ(emHex(l[1]), "36 91 04 C0 A8 01 64");
}

TEST(PaginaPeloEstado, UsaAImagemDoEstado)
{
    // The singleton is freed before and after, so no other test sees or leaves this password.
    TCpuPabx::FreeInstance();
    TCpuPabx::getInstance()->E2Prom().setNumSenha(25, QByteArray::fromHex("01020304"));
    QList<QByteArray> l;
    TSimpleAddressPabxFactory().FormatedAddress(0, 1, l, true);
    ASSERT_EQ(l.size(), 12);
    // 0x0B04 is offset 4 (the password, as at "01 04 04") in extension 25's record 0x0B00 = 256 +
    // 5 * 512.
    EXPECT_EQ(emHex(l[5]), "0B 04 04 01 02 03 04");
    TCpuPabx::FreeInstance();
}

TEST(PaginasPabx, TodasDistintas)
{
    const auto ps = TSimpleAddressPabxFactory::paginas();
    for (const auto& p : ps)
        EXPECT_EQ(TSimpleAddressPabxFactory::pagina(p.principal, p.subPagina), &p) << p.nome;
}

} // namespace
