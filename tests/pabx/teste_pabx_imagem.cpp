/*
 * Tests TE2PromPabx, a 262144-byte programming image, together with the parameter table behind
 * parametroPabx, indicePortaPabx and parametroPabxPorNome. The tests check where each parameter
 * lands for each port, how request items are cut from parameter slices, how generic reads and
 * writes are bounded, and the identity fields at the start of the image. A read item is a 2-byte
 * big-endian address plus a length byte, and a write item adds the image bytes of that range.
 * Named setters and getters taking a port work out the same addresses as the generic calls with an
 * id, and a port the parameter lacks touches nothing.
 */
#include "pabx/te2prompabx.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }
QByteArray emHex(const QByteArray& b) { return b.toHex(' ').toUpper(); }

// Every byte different from its neighbours, so a slice taken from the wrong place shows.
QByteArray padrao(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

using I = TIdParametroPabx;

// ---- addresses ------------------------------------------------------------

struct CasoEndereco {
    I id;
    int porta; // ramal, tronco, or 0 for the system area
    int endereco;
};

class Enderecos : public ::testing::TestWithParam<CasoEndereco> {};

TEST_P(Enderecos, DaTabela)
{
    const auto& c = GetParam();
    const auto& p = parametroPabx(c.id);
    // The port number is turned into the record index of the parameter's register kind. A negative
    // result means the parameter has no such port.
    const int indice = indicePortaPabx(p.registro, c.porta);
    ASSERT_GE(indice, 0);
    EXPECT_EQ(TE2PromPabx::getAddrParametro(c.id, indice), c.endereco) << p.nome;
}

// Extension records are 512 bytes apart from port 20: port 23 is 256+3*512 = 1792 and port 31 is
// 5888. Trunk records follow at 6400 and are 256 bytes apart, and port 0 rows are single addresses
// in the system area.
INSTANTIATE_TEST_SUITE_P(Trabalhados, Enderecos, ::testing::Values(
    CasoEndereco{I::NumFlexivel, 20, 256},
    CasoEndereco{I::NumGrupo, 20, 499},
    CasoEndereco{I::BloqAcessoDiretoChefe, 20, 306},
    CasoEndereco{I::NumFlexivel, 23, 1792},
    CasoEndereco{I::NumFlexivel, 31, 5888},
    CasoEndereco{I::BloqRotaEspecial, 31, 6133},
    CasoEndereco{I::ConfigCapacidade, 1, 6400},
    CasoEndereco{I::ConfigCapacidade, 2, 6656},
    CasoEndereco{I::NumTempoEsperaLoopChamadaCobrarTronco, 4, 7187},
    CasoEndereco{I::NumSenhaRozavorovir, 0, 7424},
    CasoEndereco{I::NumAgendaColetiva, 0, 7432},
    CasoEndereco{I::ConfigTipoAtendimentoGrupo, 0, 11044},
    CasoEndereco{I::NumCallBlock, 0, 12820},
    CasoEndereco{I::ConfigEthernetGateway, 0, 13977},
    CasoEndereco{I::NumPrefixosProgramaveisTabela2, 0, 14184},
    CasoEndereco{I::NumPrefixosProgramaveisTabela6, 0, 14984},
    CasoEndereco{I::TempTimeoutMoneysave, 0, 15184}));

TEST(ParametrosPabx, MembrosNomeadosSaoOsDaTabela)
{
    TE2PromPabx e2;
    // getAddr members take a zero-based index, not a port: index 11 is extension 31 (5888), and
    // index 3 is trunk 4, at 6400+3*256+18 = 7186.
    EXPECT_EQ(e2.getAddrNumFlexivel(11), 5888);
    EXPECT_EQ(e2.getAddrBloqAcessoDiretoChefe(0), 306);
    EXPECT_EQ(e2.getAddrConfigRotasInteligentes(0), 6411);
    EXPECT_EQ(e2.getAddrNumTempoLoopChamadaCobrarTronco(3), 7186);
    EXPECT_EQ(e2.getAddrNumCallBlock(), 12820);
    EXPECT_EQ(e2.getAddrBloqModoNoturnoAuto(), 13982);

    // The irregular names reach the same bytes as the plain ones.
    e2.setConfigeNumTempoLoopChamadaCobrar(2, hex("64"));
    e2.setConfigeNumTempoEsperaLoopChamadaCobrar(2, hex("0F"));
    EXPECT_EQ(e2.leMatriz(6656 + 18, 2), hex("64 0F"));
    EXPECT_EQ(e2.getConfigNumTempoLoopChamadaCobrarTronco(2), hex("64"));
    EXPECT_EQ(e2.getConfigNumTempoEsperaLoopChamadaCobrarTronco(2), hex("0F"));
    QList<QByteArray> l;
    e2.getFormatedNumTempoEsperaLoopChamadaCobrarTronco(2, l, true);
    e2.getFormatedAddrConfigRotasInterligentes(4, l, false);
    e2.getFormatedAddrConfigRotasInterligentes(l, false);
    e2.getFormatedAddrNumTempoLoopChamadaCobrarTronco(l, false);
    // A call with a port adds one item. The calls without a port add one item per trunk, four
    // here, in port order: l[2] is trunk 1 at 0x190B = 6411 and l[9] is trunk 4 at 0x1C12 = 7186.
    ASSERT_EQ(l.size(), 1 + 1 + 4 + 4);
    EXPECT_EQ(emHex(l[0]), "1A 13 01 0F");
    EXPECT_EQ(emHex(l[1]), "1C 0B 07");
    EXPECT_EQ(emHex(l[2]), "19 0B 07");
    EXPECT_EQ(emHex(l[9]), "1C 12 01");
}

TEST(ParametrosPabx, PorNome)
{
    // The match is exact and case-sensitive, a prefix is not enough, and every table entry must
    // find itself by its own name.
    EXPECT_EQ(parametroPabxPorNome(u"NumCallBlock"), I::NumCallBlock);
    EXPECT_EQ(parametroPabxPorNome(u"NumTempoEsperaLoopChamadaCobrarTronco"),
              I::NumTempoEsperaLoopChamadaCobrarTronco);
    EXPECT_EQ(parametroPabxPorNome(u"numcallblock"), std::nullopt);
    EXPECT_EQ(parametroPabxPorNome(u"NumCallBloc"), std::nullopt);
    for (const auto& p : parametrosPabx)
        EXPECT_EQ(parametroPabxPorNome(QString::fromLatin1(p.nome)), p.id) << p.nome;
}

// ---- request items ----------------------------------------------------------

struct CasoItens {
    I id;
    int porta;
    std::vector<const char*> itens; // read items
};

class ItensDeLeitura : public ::testing::TestWithParam<CasoItens> {};

TEST_P(ItensDeLeitura, CortadosEmBlocos)
{
    const auto& c = GetParam();
    TE2PromPabx e2;
    QList<QByteArray> l;
    e2.getFormatedAddrParametro(c.id, c.porta, l, false);
    ASSERT_EQ(l.size(), qsizetype(c.itens.size()));
    for (size_t i = 0; i < c.itens.size(); ++i)
        EXPECT_EQ(emHex(l[i]), QByteArray(c.itens[i])) << i;
}

// NumCallBlock starts at 0x3214 = 12820 and is cut into blocks of 0xF6 = 246: the next one starts
// at 12820+246 = 0x330A, and the last holds 0x4E = 78, which makes 570 bytes in all.
INSTANTIATE_TEST_SUITE_P(Trabalhados, ItensDeLeitura, ::testing::Values(
    CasoItens{I::BloqAcessoDiretoChefe, 20, {"01 32 01"}},
    CasoItens{I::NumAgendaParticular, 31, {"17 48 AB"}},
    CasoItens{I::NumCallBlock, 0, {"32 14 F6", "33 0A F6", "34 00 4E"}},
    CasoItens{I::NumEncAutoChamadasExternas, 0, {"28 84 F6", "29 7A F6", "2A 70 6C"}},
    CasoItens{I::NumAgendaColetiva, 0,
              {"1D 08 F6", "1D FE F6", "1E F4 F6", "1F EA F6", "20 E0 F6", "21 D6 F6", "22 CC EA"}},
    CasoItens{I::NumPrefixosProgramaveisTabela6, 0, {"3A 88 C8"}}));

TEST(ItensPabx, EscritaLevaOsBytesDaImagem)
{
    TE2PromPabx e2;
    e2.setBloqAcessoDiretoChefe(20, hex("01"));
    QList<QByteArray> l;
    e2.getFormatedAddrBloqAcessoDiretoChefe(20, l, true);
    ASSERT_EQ(l.size(), 1);
    // The read item 01 32 01 (address 306, one byte) is followed by the byte from the image.
    EXPECT_EQ(emHex(l[0]), "01 32 01 01");
}

// The blocks of a long table cover it exactly, in address order, each with its own slice.
TEST(ItensPabx, BlocosCobremATabelaLonga)
{
    struct Caso { I id; std::vector<int> blocos; };
    const Caso casos[] = {
        {I::NumAgendaColetiva, {246, 246, 246, 246, 246, 246, 234}},
        {I::NumCallBack, {246, 246, 108}},
        {I::NumEncAutoChamadasExternas, {246, 246, 108}},
        {I::NumCallOpen, {246, 246, 78}},
        {I::NumCallBlock, {246, 246, 78}},
    };
    TE2PromPabx e2;
    e2.setMatrizProq(padrao(TE2PromPabx::tamanho));
    for (const auto& c : casos) {
        SCOPED_TRACE(parametroPabx(c.id).nome);
        QList<QByteArray> l;
        // The calls without a port give the parameter's full slice. Each block must start where
        // the previous one ended, carry its length in byte 2, and together the blocks must rebuild
        // getParametro.
        e2.getFormatedAddrParametro(c.id, l, true);
        ASSERT_EQ(l.size(), qsizetype(c.blocos.size()));
        int endereco = e2.getAddrParametro(c.id);
        QByteArray junto;
        for (qsizetype i = 0; i < l.size(); ++i) {
            const QByteArray& it = l[i];
            EXPECT_EQ((quint8(it[0]) << 8) | quint8(it[1]), endereco);
            EXPECT_EQ(quint8(it[2]), c.blocos[i]);
            EXPECT_EQ(it.size(), 3 + c.blocos[i]);
            junto += it.mid(3);
            endereco += c.blocos[i];
        }
        EXPECT_EQ(junto, e2.getParametro(c.id));
    }
}

// ---- generic access, bounds --------------------------------------------------

TEST(ImagemPabx, LeituraEEscritaGenericas)
{
    TE2PromPabx e2;
    EXPECT_EQ(e2.getMatrizProg(), QByteArray(262144, '\0'));
    e2.escreveNaMatriz(5, hex("01 02 03 04 05 06"));
    EXPECT_EQ(e2.leMatriz(5, 6), hex("01 02 03 04 05 06")); // crosses a row of 8
    EXPECT_EQ(e2.leMatriz(4, 8), hex("00 01 02 03 04 05 06 00"));
    // A zero or negative length returns nothing rather than failing.
    EXPECT_TRUE(e2.leMatriz(5, 0).isEmpty());
    EXPECT_TRUE(e2.leMatriz(5, -3).isEmpty());

    const QByteArray antes = e2.getMatrizProg();
    // An empty write counts as success and leaves the image as it was.
    EXPECT_TRUE(e2.escreveNaMatriz(100, QByteArray()));
    EXPECT_EQ(e2.getMatrizProg(), antes);
}

TEST(ImagemPabx, AcessoForaDaImagemNaoToca)
{
    TE2PromPabx e2;
    const QByteArray zero(262144, '\0');
    // A write that starts outside the image returns false and changes no byte.
    EXPECT_FALSE(e2.escreveNaMatriz(-1, hex("FF FF")));
    EXPECT_FALSE(e2.escreveNaMatriz(262144, hex("FF")));
    EXPECT_FALSE(e2.escreveNaMatriz(1 << 30, hex("FF")));
    EXPECT_EQ(e2.getMatrizProg(), zero);

    // The tail that would pass the end is dropped.
    EXPECT_FALSE(e2.escreveNaMatriz(262142, hex("11 22 33 44")));
    EXPECT_EQ(e2.getMatrizProg().size(), 262144);
    EXPECT_EQ(e2.leMatriz(262140, 100), hex("00 00 11 22"));

    EXPECT_TRUE(e2.leMatriz(-1, 4).isEmpty());
    EXPECT_TRUE(e2.leMatriz(262144, 4).isEmpty());
    // A length past the end is clipped to what remains, one byte here.
    EXPECT_EQ(e2.leMatriz(262143, 1 << 30), hex("22"));
}

TEST(ImagemPabx, PortaInexistenteNaoTocaOsVizinhos)
{
    TE2PromPabx e2;
    const QByteArray zero(262144, '\0');
    // Extension 32 would be trunk 1's record, trunk 5 the system area.
    e2.setNumSenha(32, hex("01 02 03 04"));
    e2.setNumSenha(19, hex("01 02 03 04"));
    e2.setConfigCapacidade(5, hex("01 01"));
    e2.setConfigCapacidade(0, hex("01 01"));
    // None of the four writes reached the image, because extension 19 and trunk 0 do not exist
    // either.
    EXPECT_EQ(e2.getMatrizProg(), zero);
    EXPECT_TRUE(e2.getNumSenha(32).isEmpty());
    EXPECT_TRUE(e2.getConfigCapacidade(5).isEmpty());
    QList<QByteArray> l;
    e2.getFormatedAddrNumSenha(32, l, true);
    e2.getFormatedAddrConfigCapacidade(0, l, false);
    // getFormated calls for a port that does not exist add no item.
    EXPECT_TRUE(l.isEmpty());
}

TEST(ImagemPabx, ValorMaiorQueOParametroNaoInvadeOProximo)
{
    TE2PromPabx e2;
    e2.setConfigTipoRamal(20, hex("07"));
    e2.setNumSenha(20, hex("01 02 03 04 05 06"));
    // The six bytes are cut to NumSenha's four, and ConfigTipoRamal beside it keeps 07.
    EXPECT_EQ(e2.getNumSenha(20), hex("01 02 03 04"));
    EXPECT_EQ(e2.getConfigTipoRamal(20), hex("07"));
    // A shorter value leaves the rest of the table as it was.
    e2.setNumCallBlock(QByteArray(570, '\x05'));
    e2.setNumCallBlock(hex("01 02"));
    EXPECT_EQ(e2.getNumCallBlock().left(3), hex("01 02 05"));
    // 570 bytes fill NumCallBlock exactly, so NumCallOpen stays zero.
    EXPECT_EQ(e2.getNumCallOpen(), QByteArray(570, '\0'));
}

TEST(ImagemPabx, MatrizInteira)
{
    TE2PromPabx e2;
    const QByteArray p = padrao(TE2PromPabx::tamanho);
    e2.setMatrizProq(p);
    EXPECT_EQ(e2.getMatrizProg(), p);
    // Extension 21's record starts at 256+512, and NumSenha sits 4 bytes into it, four bytes long.
    EXPECT_EQ(e2.getNumSenha(21), p.mid(256 + 512 + 4, 4));

    // A short file leaves the rest zero, a long one is cut.
    e2.setMatrizProq(hex("5A 45 50 48"));
    EXPECT_EQ(e2.getMatrizProg(), hex("5A 45 50 48") + QByteArray(262140, '\0'));
    e2.setMatrizProq(p + hex("AA BB"));
    EXPECT_EQ(e2.getMatrizProg(), p);

    // The copy handed out is the caller's.
    QByteArray copia = e2.getMatrizProg();
    // Changing the returned copy does not reach the image.
    copia[300] = char(~copia[300]);
    EXPECT_EQ(e2.getMatrizProg(), p);
}

// ---- identity ----------------------------------------------------------------

TEST(IdentidadePabx, ImagemNova)
{
    TE2PromPabx e2;
    // A new image has a 4-byte zero product id and reads back version "000".
    EXPECT_EQ(e2.getIDproduto(), QByteArray(4, '\0'));
    EXPECT_EQ(e2.getVersaoBaseDados(), "000");
}

struct CasoVersao {
    const char* texto;
    const char* bytes; // at 7..
    const char* lido;
};

class VersaoBaseDados : public ::testing::TestWithParam<CasoVersao> {};

TEST_P(VersaoBaseDados, GravaELe)
{
    const auto& c = GetParam();
    TE2PromPabx e2;
    ASSERT_TRUE(e2.setVersaoBaseDados(QString::fromUtf8(c.texto)));
    const QByteArray esperado = hex(c.bytes);
    // Each digit becomes one byte, right-aligned in three bytes from address 7. A four-digit text
    // writes four bytes, but reading takes only bytes 7..9, so "2103" reads back as "210".
    EXPECT_EQ(emHex(e2.leMatriz(7, esperado.size())), emHex(esperado));
    EXPECT_EQ(e2.getVersaoBaseDados(), QString::fromUtf8(c.lido));
}

INSTANTIATE_TEST_SUITE_P(Regras, VersaoBaseDados, ::testing::Values(
    CasoVersao{"2", "00 00 02", "002"},
    CasoVersao{"105", "01 00 05", "105"},
    CasoVersao{"", "00 00 00", "000"},
    CasoVersao{"2103", "02 01 00 03", "210"})); // longer texts go whole

TEST(IdentidadePabx, VersaoComNaoDigitoNaoGrava)
{
    TE2PromPabx e2;
    e2.setVersaoBaseDados("2");
    // A text with any non-digit is refused and leaves the stored "002" untouched.
    EXPECT_FALSE(e2.setVersaoBaseDados("1a"));
    EXPECT_FALSE(e2.setVersaoBaseDados("-1"));
    EXPECT_EQ(e2.getVersaoBaseDados(), "002");
}

TEST(IdentidadePabx, ProdutoOcupaSoQuatroBytes)
{
    TE2PromPabx e2;
    e2.setVersaoBaseDados("2");
    e2.setIDproduto("ZEPH");
    EXPECT_EQ(e2.getIDproduto(), "ZEPH");
    EXPECT_EQ(e2.leMatriz(0, 4), "ZEPH");
    e2.setIDproduto("ABCDEFGHIJ");
    EXPECT_EQ(e2.getIDproduto(), "ABCD");
    // A longer id is cut to four bytes, so bytes 4..9 keep their zeros and the version 00 00 02 at
    // 7..9.
    EXPECT_EQ(e2.leMatriz(4, 6), hex("00 00 00 00 00 02"));
}

} // namespace
