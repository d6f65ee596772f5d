/*
 * Unit tests of the condominium-32 image and its helpers, with no link: each model's factory
 * image, parameter addresses and the request items built from them, page lists from the address
 * factory, decoding of the boards' physical numbering and the version check, extension entries,
 * text conversions, and the field codecs. Items are a three-byte address and a length, followed by
 * the data on writes. The Cpu32 fixture calls FreeInstance after each test on the instance that
 * cpu() hands out.
 */
#include "comum/impressao_qt.h"
#include "condominio32/tconversoescondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "condominio32/te2promcondominio32.h"
#include "condominio32/tsimpleaddresscondominio32factory.h"

#include "campos/tedicaoimagem.h"
#include "condominio32/comparacao/tcamposcomparaveiscondominio32.h"

#include <gtest/gtest.h>

namespace {

// Spaces are removed before fromHex, so byte strings can be written in groups.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// Builds n extension entries with no flexible bytes, for physical positions 0 to n-1. The list
// builders take this list of positions.
QStringList posicoes(int n)
{
    QStringList l;
    for (int p = 0; p < n; ++p)
        l << TEntradaRamal::monta({}, p);
    return l;
}

TEST(Condominio32Imagem, FabricaSegueOModelo)
{
    struct Caso { bool lite; const char* versao; };
    // The model is set before zeraMatriz, and the checks below read the factory values it loads
    // for that model.
    for (const Caso c : {Caso{false, "002"}, Caso{true, "001"}}) {
        TE2PromCondominio32 e;
        e.setTRIVANO32Lite(c.lite);
        e.zeraMatriz();
        EXPECT_EQ(e.leMatriz(0, 4), "TRV2");
        EXPECT_EQ(e.getVersaoBaseDados(), c.versao);
        // Each position has a 64-byte block, and the flash byte is at 71 + 64·p. Position 31 is at
        // 2055 and holds the factory 02. Position 32 would be at 2119, which is past the 32
        // positions, so it stays FF.
        EXPECT_EQ(e.leMatriz(71, 1), hex("02"));   // flash time of position 0
        EXPECT_EQ(e.leMatriz(2055, 1), hex("02")); // position 31
        EXPECT_EQ(e.leMatriz(2119, 1), hex("FF")); // position 32
        EXPECT_EQ(e.getSenhaRozavorovir(), hex("07 02 04 08"));
        EXPECT_EQ(e.getNoturnoPortaria(), hex("FF"));
        EXPECT_EQ(e.produtoEsperado(), c.lite ? "TRVL" : "TRV2");
    }
}

TEST(Condominio32Imagem, EnderecosEItens)
{
    TE2PromCondominio32 e;
    // The blocks start at 64, with the flexible number at +0, the password at +3, the type at +5,
    // the category at +6 and the flash at +7. For example, position 3 gives 256, 259, 261 and 263,
    // and position 5's category is 70 + 320 = 390.
    EXPECT_EQ(e.getAddrNumFlexivel(3), 256);
    EXPECT_EQ(e.getAddrNumSenha(3), 259);
    EXPECT_EQ(e.getAddrConfigTipo(3), 261);
    EXPECT_EQ(e.getAddrConfigCategoria(5), 390);
    EXPECT_EQ(e.getAddrTempFlash(3), 263);
    EXPECT_EQ(e.getAddrSenhaRozavorovir(), 32);
    EXPECT_EQ(e.getAddrNumPortaria(), 36);
    EXPECT_EQ(e.getAddrMusicaEspera(), 38);
    EXPECT_EQ(e.getAddrNoturnoPortaria(), 39);

    QList<QByteArray> l;
    e.getFormatedAddrConfigCategoria(5, l, 0, false);
    e.setNoturnoPortaria(hex("01"));
    e.getFormatedAddrNoturnoPortaria(l, 0, true);
    e.setNumPortaria(17);
    e.getFormatedAddrNumPortaria(l, 0, true, true);
    // A read item is 00 01 86 01, which is address 390 with length 1. A write item adds the value,
    // as in 00 00 27 01 01 for the night mode at 39. The doorman call, with its extra flag, also
    // adds the closing item 78 00 01.
    EXPECT_EQ(l, (QList<QByteArray>{hex("00 01 86 01"), hex("00 00 27 01 01"), hex("00 00 24 02 00 11"), hex("78 00 01")}));

    // Writes stay inside the image and inside the parameter's width.
    e.setMusicaEspera(hex("05 06 07"));
    // Only the parameter's one byte at 38 is written, and the 01 at 39 comes from
    // setNoturnoPortaria above.
    EXPECT_EQ(e.leMatriz(38, 2), hex("05 01"));
    EXPECT_FALSE(e.escreveNaMatriz(32767, hex("01 02")));
    EXPECT_EQ(e.getMatrizProg().size(), TE2PromCondominio32::tamanho);
}

TEST(Condominio32Imagem, ListasDaProgramacaoToda)
{
    TE2PromCondominio32 e;
    QList<QByteArray> leitura, escrita;
    e.getFormatedAddrAll(leitura, posicoes(32), 0, false);
    e.getFormatedAddrAll(escrita, posicoes(32), 0, true);
    // The read list has the two header items at addresses 0 and 7, then 32 flexible, 32 category
    // and 32 flash items, then password, doorman, music and night mode. The write list leaves out
    // the two header items and ends with the closing item.
    ASSERT_EQ(leitura.size(), 2 + 96 + 4);
    ASSERT_EQ(escrita.size(), 32 + 32 + 32 + 4 + 1);
    EXPECT_EQ(leitura.mid(0, 3), (QList<QByteArray>{hex("00 00 00 04"), hex("00 00 07 03"), hex("00 00 40 03")}));
    EXPECT_EQ(leitura.at(2 + 32), hex("00 00 46 01")); // first category
    EXPECT_EQ(leitura.at(2 + 64), hex("00 00 47 01")); // first flash time
    EXPECT_EQ(leitura.mid(98), (QList<QByteArray>{hex("00 00 20 04"), hex("00 00 24 02"), hex("00 00 26 01"), hex("00 00 27 01")}));
    EXPECT_EQ(escrita.at(64), hex("00 00 47 01 02"));
    EXPECT_EQ(escrita.at(96), hex("00 00 20 04 07 02 04 08"));
    EXPECT_EQ(escrita.last(), hex("78 00 01"));
}

TEST(Condominio32Imagem, ListasDasPaginas)
{
    TE2PromCondominio32 e;
    struct Caso { int principal, sub; int leitura, escrita; };
    // Each case gives read and write counts per page. Where a page has items, the write list is
    // one longer than the read list because of the closing item. The pages with no list give
    // nothing either way.
    for (const Caso c : {Caso{1, 0, 32, 33}, Caso{1, 1, 0, 0}, Caso{1, 2, 32, 33}, Caso{1, 3, 32, 33},
                         Caso{1, 4, 3, 4}, Caso{3, 0, 4, 5}, Caso{0, 0, 0, 0}, Caso{2, 0, 0, 0}, Caso{3, 1, 0, 0}}) {
        QList<QByteArray> l, g;
        TSimpleAddressCondominio32Factory::FormatedAddress(e, posicoes(32), 0, c.principal, c.sub, l, false, false, 7);
        TSimpleAddressCondominio32Factory::FormatedAddress(e, posicoes(32), 0, c.principal, c.sub, g, true, true, 7);
        EXPECT_EQ(l.size(), c.leitura) << c.principal << "," << c.sub;
        EXPECT_EQ(g.size(), c.escrita) << c.principal << "," << c.sub;
        if (c.escrita) {
            EXPECT_EQ(g.last(), hex("78 00 01"));
        }
    }
    QList<QByteArray> ind;
    TSimpleAddressCondominio32Factory::FormatedAddress(e, posicoes(32), 0, 1, 4, ind, false, false, 7);
    // Individual page for position 7: the block at 64 + 7·64 = 512 (0x200), with its category at
    // 0x206 and its flash at 0x207.
    EXPECT_EQ(ind, (QList<QByteArray>{hex("00 02 00 03"), hex("00 02 06 01"), hex("00 02 07 01")}));
    // No position chosen on the individual page: nothing.
    ind.clear();
    TSimpleAddressCondominio32Factory::FormatedAddress(e, posicoes(32), 0, 1, 4, ind, true, true, -1);
    EXPECT_TRUE(ind.isEmpty());
}

class Cpu32 : public ::testing::Test
{
protected:
    void TearDown() override { TCpuCondominio32::FreeInstance(); }
    TCpuCondominio32& cpu() { return *TCpuCondominio32::getInstance(); }
};

TEST_F(Cpu32, NumeracaoFisicaDasPlacas)
{
    // The good reply is decoded first, so that the refused short reply can be shown to leave its
    // version and extension list as they were.
    ASSERT_TRUE(cpu().decodificaNumeracaoFisica(hex("72 00 01 03 02 00 00 02 26 25 2F 06 FF FF FF FF FF FF FF")));
    EXPECT_EQ(cpu().fVersaoFw, "132");
    EXPECT_EQ(cpu().fVersaoHw, "002");
    EXPECT_EQ(cpu().fVersaoBast00, "132002");
    EXPECT_EQ(cpu().fListaRamaisBast00, (QStringList{"-8", "-9", "-10", "-11", "-0", "-1", "-2", "-3"}));
    // Too short to hold the descriptors: nothing changes.
    EXPECT_FALSE(cpu().decodificaNumeracaoFisica(hex("72 00 01 03 02 00 00 01 06")));
    EXPECT_EQ(cpu().fVersaoHw, "002");
    EXPECT_EQ(cpu().fListaRamaisBast00.size(), 8);
}

TEST_F(Cpu32, VersaoCompativelPorModelo)
{
    struct Caso { const char* versao; bool lite; bool compativel; };
    // The lite model accepts only hardware 001 and the full model only 002. An empty version
    // passes for either model.
    for (const Caso c : {Caso{"002", true, false}, Caso{"001", true, true}, Caso{"002", false, true},
                         Caso{"003", false, false}, Caso{"", true, true}}) {
        cpu().fVersaoHw = c.versao;
        cpu().E2Prom().setTRIVANO32Lite(c.lite);
        EXPECT_EQ(cpu().versaoCompativel(), c.compativel) << c.versao << c.lite;
    }
}

TEST(Condominio32Entradas, NumFisicoEFlexivel)
{
    // The physical number must come out right even when a 2D byte sits among the flexible bytes.
    // "-17" has no flexible part, and "x" has no number, so it gives -1.
    const QString e = TEntradaRamal::monta(hex("00 01 2D"), 17); // a '-' byte inside the packed part
    EXPECT_EQ(TEntradaRamal::numFisico(e), 17);
    EXPECT_EQ(TEntradaRamal::flexivel(e), hex("00 01 2D"));
    EXPECT_EQ(TEntradaRamal::flexivel("-17"), QByteArray());
    EXPECT_EQ(TEntradaRamal::numFisico("x"), -1);
}

TEST(Condominio32Conversoes, TextosEConversoes)
{
    using namespace TConversoesCond32;
    // Flash text is the stored value times 100. corrigeFlash moves values below 100 or above 900
    // into that range and turns an empty text into 100, but it keeps 150 as typed.
    EXPECT_EQ(textoFlash(2), "200");
    EXPECT_EQ(textoFlash(10), "1000");
    EXPECT_EQ(corrigeFlash("950"), "900");
    EXPECT_EQ(corrigeFlash("50"), "100");
    EXPECT_EQ(corrigeFlash(""), "100");
    EXPECT_EQ(corrigeFlash("150"), "150");
    EXPECT_EQ(indiceCategoria(0xFF), 0);
    EXPECT_EQ(indiceCategoria(0x23), 1);
    // A typed password is right-aligned with one digit per byte. A flexible number is zero-padded
    // and packed two digits per byte, and an empty one becomes FF FF FF.
    EXPECT_EQ(senhaSistemaParaBytes("12"), hex("00 00 01 02"));
    EXPECT_EQ(flexivelParaBytes("101"), hex("00 01 01"));
    EXPECT_EQ(flexivelParaBytes(""), hex("FF FF FF"));
    EXPECT_EQ(textoFlexivel(hex("00 00 07")), "7");
    EXPECT_EQ(textoFlexivel(hex("FF FF FF")), "");
    EXPECT_EQ(suprimeZerosEsquerda("000120", false), "120");
    EXPECT_EQ(suprimeZerosEsquerda("000", false), "0");
    EXPECT_EQ(suprimeZerosEsquerda("000", true), "");
    EXPECT_EQ(numFisicoPortaria(hex("00 11")), 17);
    EXPECT_EQ(numFisicoPortaria(hex("FF FF")), -1);
    EXPECT_EQ(numFisicoPortaria(hex("00 FF")), -1);
}

// Bytes -> text -> bytes gives the bytes back, or the field says it cannot show them.
TEST(Condominio32Campos, CodecIdaEVolta)
{
    // For every text it can show, encoding it against the original bytes must give those same
    // bytes back.
    struct Caso { const char* campo; const char* bytes; const char* texto; }; // texto null: cannot be shown
    const Caso casos[] = {
        {"NumFlexivel", "00 01 01", "101"},     {"NumFlexivel", "FF FF FF", ""},
        {"NumFlexivel", "FF 01 01", nullptr},   {"NumFlexivel", "AB CD EF", nullptr},
        {"NumFlexivel", "00 00 00", nullptr},   {"NumFlexivel", "00 01 2D", nullptr},
        {"NumSenha", "12 34", "1234"},          {"NumSenha", "FF FF", ""},
        {"NumSenha", "12 FF", nullptr},         {"NumSenha", "1A 34", nullptr},
        {"ConfigCategoria", "02", "2-Normal"},  {"ConfigCategoria", "04", "4-Hot Line"},
        {"ConfigCategoria", "23", nullptr},     {"ConfigCategoria", "FF", nullptr},
        {"TempFlash", "01", "100"},             {"TempFlash", "09", "900"},
        {"TempFlash", "0A", nullptr},           {"TempFlash", "FF", nullptr},
        {"SenhaRozavorovir", "07 02 04 08", "7248"}, {"SenhaRozavorovir", "0A 02 04 08", nullptr},
        {"NoturnoPortaria", "01", "Ativado"},   {"NoturnoPortaria", "00", "Desativado"},
        {"NoturnoPortaria", "FF", nullptr},
    };
    for (const Caso& c : casos) {
        // Fields are looked up by name for position 5, and the bytes are decoded without going
        // through an image.
        const std::optional<TCampo> campo = campoCondominio32(c.campo, 5);
        ASSERT_TRUE(campo) << c.campo;
        const std::optional<QString> t = campo->codec->textoFiel(hex(c.bytes));
        if (!c.texto) {
            EXPECT_FALSE(t) << c.campo << " " << c.bytes << " -> " << t.value_or("").toStdString();
            continue;
        }
        ASSERT_TRUE(t) << c.campo << " " << c.bytes;
        EXPECT_EQ(*t, QString::fromUtf8(c.texto)) << c.campo << " " << c.bytes;
        EXPECT_EQ(campo->codec->bytes(*t, hex(c.bytes)).bytes, hex(c.bytes)) << c.campo << " " << c.bytes;
    }
}

// What a typed text stores, after the field's exit rule (the editor commits it so).
TEST(Condominio32Campos, TextoDigitadoComARegraDeSaida)
{
    struct Caso { const char* campo; const char* texto; const char* bytes; }; // bytes null: refused
    const Caso casos[] = {
        {"TempFlash", "50", "01"},      {"TempFlash", "950", "09"},   {"TempFlash", "150", "01"},
        {"TempFlash", "", "01"},        {"NumFlexivel", "0101", "00 01 01"}, {"NumFlexivel", "", "FF FF FF"},
        {"NumSenha", "12", nullptr},    {"NumSenha", "", "FF FF"},    {"NumSenha", "4321", "43 21"},
        {"SenhaRozavorovir", "12", "00 00 01 02"}, {"ConfigCategoria", "3-Porteiro", "03"},
        {"ConfigCategoria", "9-Outra", nullptr},
    };
    // An image filled with FF, and every field in these cases is for position 3.
    const QByteArray imagem(TE2PromCondominio32::tamanho, char(0xFF));
    for (const Caso& c : casos) {
        const std::optional<TCampo> campo = campoCondominio32(c.campo, 3);
        ASSERT_TRUE(campo);
        TEdicaoImagem edicao;
        // A refused text reports a problem and leaves the edit empty. An accepted one is read back
        // through previa, which applies the pending edit to the image. For example, TempFlash
        // "150" stores 01, so the exit rule keeps only whole hundreds, even though corrigeFlash
        // keeps "150" as text.
        const auto problema = edicao.editaTexto(*campo, QString::fromUtf8(c.texto), imagem);
        if (!c.bytes) {
            EXPECT_TRUE(problema) << c.campo << " " << c.texto;
            EXPECT_TRUE(edicao.vazia());
            continue;
        }
        ASSERT_FALSE(problema) << c.campo << " " << c.texto << ": " << problema->mensagem.toStdString();
        EXPECT_EQ(campo->de(edicao.previa(imagem)), hex(c.bytes)) << c.campo << " " << c.texto;
    }
}

} // namespace
