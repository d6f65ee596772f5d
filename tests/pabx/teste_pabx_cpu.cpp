/*
 * Tests the shared TCpuPabx instance: how it is created and reset, how it decodes the
 * identification answer and the physical numbering answers into firmware and hardware versions,
 * counts and address lists, and how it stamps its identity into its E2Prom image. Each test works
 * on the one instance from getInstance, and the fixture frees it before and after, so no state
 * crosses tests. The counts set by identification, or by the setters, drive both the request items
 * from itensNumeracaoFisica and how many pairs decodificaNumeracaoFisica keeps. SequenciaDaConexao
 * runs the calls in connection order: identification, the two numbering answers, then
 * carimbaImagem.
 */
#include "pabx/tcpupabx.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Spaces are removed before decoding, so payloads can be written byte by byte.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

class CpuPabx : public ::testing::Test
{
protected:
    // The instance is a process-wide singleton. Freeing it on both sides keeps counts and lists
    // from leaking between tests.
    void SetUp() override { TCpuPabx::FreeInstance(); }
    void TearDown() override { TCpuPabx::FreeInstance(); }
    TCpuPabx& cpu() { return *TCpuPabx::getInstance(); }
};

TEST_F(CpuPabx, ConstrutorPadraoRecusado)
{
    // Direct construction throws std::runtime_error with this message, so getInstance is the only
    // route to an instance.
    try {
        TCpuPabx outra;
        FAIL() << "constructed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Não é possível criar a classe usando o construtor padrão!"));
    }
}

TEST_F(CpuPabx, FreeInstanceRecomecaVazio)
{
    TCpuPabx* primeira = TCpuPabx::getInstance();
    EXPECT_EQ(TCpuPabx::getInstance(), primeira);
    // Every kind of state is set before freeing: versions, counts, the three address lists and an
    // image byte. The checks after it then show that each is reset, the image to 262144 zero
    // bytes.
    cpu().decodificaIdentificacao(hex("61 01 00 05 02 00 00 00 0C 00 02 01 07 08"));
    cpu().EndFisicoRamais() << "20";
    cpu().EndFlexivelRamais() << "201-20";
    cpu().EndFisicoTroncos() << "1";
    cpu().E2Prom().escreveNaMatriz(1000, hex("FF"));

    TCpuPabx::FreeInstance();
    TCpuPabx& nova = cpu();
    EXPECT_TRUE(nova.VersaoFw().isEmpty());
    EXPECT_TRUE(nova.VersaoHw().isEmpty());
    EXPECT_EQ(nova.QtdeRamais(), 0);
    EXPECT_EQ(nova.QtdeTroncos(), 0);
    EXPECT_EQ(nova.SdCard() + nova.Barr1() + nova.Barr2(), 0);
    EXPECT_TRUE(nova.EndFisicoRamais().isEmpty());
    EXPECT_TRUE(nova.EndFlexivelRamais().isEmpty());
    EXPECT_TRUE(nova.EndFisicoTroncos().isEmpty());
    EXPECT_EQ(nova.E2Prom().getMatrizProg(), QByteArray(262144, '\0'));

    TCpuPabx::FreeInstance();
    // FreeInstance with no instance alive does nothing.
    TCpuPabx::FreeInstance(); // twice is harmless
}

TEST(BytesParaTexto, DecimalSemZeros)
{
    // Each byte is written in decimal without padding and the results are joined. 02 0A 03 gives
    // "2"+"10"+"3" = "2103", and a zero byte gives "0", so 00 00 00 is "000".
    EXPECT_EQ(TCpuPabx::bytesParaTexto({}), "");
    EXPECT_EQ(TCpuPabx::bytesParaTexto(hex("01 00 05")), "105");
    EXPECT_EQ(TCpuPabx::bytesParaTexto(hex("02 0A 03")), "2103");
    EXPECT_EQ(TCpuPabx::bytesParaTexto(hex("00 00 00")), "000");
    EXPECT_EQ(TCpuPabx::bytesParaTexto(hex("FF 80")), "255128");
}

// ---- identification ('a') -----------------------------------------------------

struct CasoIdentificacao {
    const char* payload;
    const char* fw;
    const char* hw;
    int ramais, troncos, sdCard, barr1, barr2;
};

class Identificacao : public CpuPabx, public ::testing::WithParamInterface<CasoIdentificacao> {};

TEST_P(Identificacao, Decodifica)
{
    const auto& c = GetParam();
    cpu().decodificaIdentificacao(hex(c.payload));
    EXPECT_EQ(cpu().VersaoFw(), c.fw);
    EXPECT_EQ(cpu().VersaoHw(), c.hw);
    EXPECT_EQ(cpu().QtdeRamais(), c.ramais);
    EXPECT_EQ(cpu().QtdeTroncos(), c.troncos);
    EXPECT_EQ(cpu().SdCard(), c.sdCard);
    EXPECT_EQ(cpu().Barr1(), c.barr1);
    EXPECT_EQ(cpu().Barr2(), c.barr2);
}

// First row: bytes 1..3 give fw "105", bytes 4..6 give hw "200", byte 8 (0C) gives 12 extensions,
// byte 10 gives 4 trunks, byte 11 gives sdCard 1, byte 12 (C8) gives 200 and byte 13 (FF) gives
// 255. Bytes 7 and 9 (AA, BB) are ignored. Missing bytes read as zero, so "61 01 00" gives fw
// "100".
INSTANTIATE_TEST_SUITE_P(Tabela, Identificacao, ::testing::Values(
    CasoIdentificacao{"61 01 00 05 02 00 00 AA 0C BB 04 01 C8 FF", "105", "200", 12, 4, 1, 200, 255},
    CasoIdentificacao{"61 01 0A 03 02 00 00 00 0C 00 00 00 00 00", "1103", "200", 12, 0, 0, 0, 0},
    // Bytes after the 14th are not ours.
    CasoIdentificacao{"61 01 00 05 02 00 00 00 08 00 02 00 00 00 63 63", "105", "200", 8, 2, 0, 0, 0},
    // Short answers: what is missing counts as zero.
    CasoIdentificacao{"61 01 00 05 02 00 00 00 0C 00 02", "105", "200", 12, 2, 0, 0, 0},
    CasoIdentificacao{"61 01 00", "100", "000", 0, 0, 0, 0, 0},
    CasoIdentificacao{"61", "000", "000", 0, 0, 0, 0, 0},
    CasoIdentificacao{"", "000", "000", 0, 0, 0, 0, 0}));

// ---- physical numbering ('q' / 'r') -------------------------------------------

TEST_F(CpuPabx, ItensDaNumeracao)
{
    cpu().setQtdeRamais(8);
    const QList<QByteArray> itens = cpu().itensNumeracaoFisica();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0], hex("01 00 01 00 08"));
    EXPECT_EQ(itens[1], hex("02 00 01 00 04"));
    // 0x10C keeps only its low byte 0x0C, so 12 travels.
    cpu().setQtdeRamais(0x10C); // only the low byte travels
    EXPECT_EQ(cpu().itensNumeracaoFisica()[0], hex("01 00 01 00 0C"));
}

struct CasoNumeracao {
    int ramais;
    int troncos;
    const char* payload;
    // The list the answer's selector byte names: 01 is extensions, 02 is trunks, and anything
    // else, or no selector, is Nenhuma.
    TListaNumeracaoPabx lista;
    QStringList fisicoRamais;
    QStringList fisicoTroncos;
    // Expected numeracaoCompleta: true after the trunk list, or after the extension list when the
    // trunk count is 0. It is false for Nenhuma.
    bool completa;
};

class Numeracao : public CpuPabx, public ::testing::WithParamInterface<CasoNumeracao> {};

TEST_P(Numeracao, Decodifica)
{
    const auto& c = GetParam();
    cpu().setQtdeRamais(c.ramais);
    cpu().setQtdeTroncos(c.troncos);
    const TListaNumeracaoPabx lista = cpu().decodificaNumeracaoFisica(hex(c.payload));
    EXPECT_EQ(lista, c.lista);
    EXPECT_EQ(cpu().EndFisicoRamais(), c.fisicoRamais);
    EXPECT_EQ(cpu().EndFisicoTroncos(), c.fisicoTroncos);
    EXPECT_EQ(cpu().numeracaoCompleta(lista), c.completa);
    // Physical numbering answers never fill the flexible list.
    EXPECT_TRUE(cpu().EndFlexivelRamais().isEmpty());
}

using L = TListaNumeracaoPabx;
// After the header and selector come 2-byte big-endian pairs: 00 14 is 20 and 00 15 is 21. The
// second row matches the first except for troncos 0, which alone makes the extension list
// complete.
INSTANTIATE_TEST_SUITE_P(Tabela, Numeracao, ::testing::Values(
    CasoNumeracao{3, 2, "72 01 00 14 00 15 00 16", L::Ramais, {"20", "21", "22"}, {}, false},
    CasoNumeracao{3, 0, "72 01 00 14 00 15 00 16", L::Ramais, {"20", "21", "22"}, {}, true},
    CasoNumeracao{12, 2, "72 02 00 32 00 33", L::Troncos, {}, {"1", "2"}, true},
    // More pairs than the count: the count wins.
    CasoNumeracao{2, 1, "72 01 00 14 00 15 00 16", L::Ramais, {"20", "21"}, {}, false},
    CasoNumeracao{2, 1, "72 02 00 32 00 33", L::Troncos, {}, {"1"}, true},
    // Fewer pairs than the count: the pairs that arrived, a half pair is not one.
    CasoNumeracao{12, 4, "72 01 00 14 00 15 00", L::Ramais, {"20", "21"}, {}, false},
    CasoNumeracao{12, 4, "72 02 00", L::Troncos, {}, {}, true},
    CasoNumeracao{12, 4, "72 01", L::Ramais, {}, {}, false},
    CasoNumeracao{12, 4, "72", L::Nenhuma, {}, {}, false},
    CasoNumeracao{12, 4, "", L::Nenhuma, {}, {}, false},
    CasoNumeracao{12, 4, "72 03 00 14", L::Nenhuma, {}, {}, false}));

TEST_F(CpuPabx, SequenciaDaConexao)
{
    // This answer gives hw "002" from bytes 4..6, 3 extensions from byte 8 and 2 trunks from byte
    // 10. The count 3 then shows up as the last byte of the first numbering item.
    cpu().decodificaIdentificacao(hex("61 01 00 05 00 00 02 00 03 00 02 00 00 00"));
    EXPECT_EQ(cpu().itensNumeracaoFisica()[0], hex("01 00 01 00 03"));
    EXPECT_FALSE(cpu().numeracaoCompleta(cpu().decodificaNumeracaoFisica(hex("72 01 00 14 00 15 00 16"))));
    EXPECT_TRUE(cpu().numeracaoCompleta(cpu().decodificaNumeracaoFisica(hex("72 02 00 32 00 33"))));
    EXPECT_EQ(cpu().EndFisicoRamais(), QStringList({"20", "21", "22"}));
    EXPECT_EQ(cpu().EndFisicoTroncos(), QStringList({"1", "2"}));
    // Read again (a reconnection): the same lists, not twice over.
    cpu().decodificaNumeracaoFisica(hex("72 01 00 14 00 15 00 16"));
    cpu().decodificaNumeracaoFisica(hex("72 02 00 32 00 33"));
    EXPECT_EQ(cpu().EndFisicoRamais(), QStringList({"20", "21", "22"}));
    EXPECT_EQ(cpu().EndFisicoTroncos(), QStringList({"1", "2"}));

    // carimbaImagem writes the product identity and sets the image's base data version to the
    // hardware version read at identification.
    cpu().carimbaImagem();
    EXPECT_EQ(cpu().E2Prom().getIDproduto(), "ZEPH");
    EXPECT_EQ(cpu().E2Prom().leMatriz(7, 3), hex("00 00 02"));
    EXPECT_EQ(cpu().E2Prom().getVersaoBaseDados(), "002");
    EXPECT_EQ(cpu().E2Prom().getVersaoBaseDados(), cpu().VersaoHw());
}

} // namespace
