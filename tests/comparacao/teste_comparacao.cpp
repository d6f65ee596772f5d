/*
 * Checks TComparacao::compara over the field lists of the PABX, condominium-32 and condominium
 * images, and TComparacao::aplica. Each test builds a central image and a file image through the
 * E2Prom setters and compares them. It then checks the TDiferenca list: how many entries there
 * are, the text from linhaTexto, and the item packets used to send (itens) and to read back
 * (itensLeitura). The limits covered are identical images, fields no page edits, a long table
 * split into blocks, a truncated image and copying only chosen ranges between images.
 */
#include "comparacao/tcomparacao.h"
#include "condominio/comparacao/tcamposcomparaveiscondominio.h"
#include "condominio/te2promcondominio.h"
#include "condominio32/comparacao/tcamposcomparaveiscondominio32.h"
#include "condominio32/te2promcondominio32.h"
#include "pabx/modelo/tcamposcomparaveispabx.h"
#include "pabx/te2prompabx.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Spaced upper-case hex, so bytes 0x1B 0x0C become "1B 0C".
QByteArray emHex(const QByteArray& b) { return b.toHex(' ').toUpper(); }

QStringList emHex(const QList<QByteArray>& l)
{
    QStringList s;
    for (const QByteArray& b : l)
        s << QString::fromLatin1(emHex(b));
    return s;
}

// A PABX image as a central would hold it after a factory reset: digit fields
// empty (FF), switches off.
TE2PromPabx imagemBase()
{
    TE2PromPabx e;
    QByteArray b(TE2PromPabx::tamanho, '\0');
    e.setMatrizProq(b);
    for (int r = 20; r <= 31; ++r) {
        // Extension r gets 00 02 00 followed by r - 20, so extension 21 holds 00 02 00 01, shown
        // as the central value "201" in the flexible-number case.
        e.setNumFlexivel(r, QByteArray::fromHex("00020001").replace(3, 1, QByteArray(1, char(r - 20))));
        e.setNumDesvio(r, QByteArray(19, char(0xFF)));
    }
    // Local area code 04 08, shown as "48" in the system case.
    e.setNumDDDCliente(QByteArray::fromHex("0408"));
    return e;
}

struct CasoPabx
{
    // Used as the generated test name suffix, so it must hold only letters, digits and
    // underscores.
    const char* nome;
    // Applied to the file image only, so exactly one field differs from the base.
    std::function<void(TE2PromPabx&)> altera;
    QString linha;  // página | linha | parâmetro | central | arquivo
    // For the first three cases these are the same packets the CLI test expects the simulator to
    // receive.
    QStringList itens;
};

class ComparacaoPabx : public ::testing::TestWithParam<CasoPabx>
{
};

// Two base images, with one field changed in the file's, must give one difference whose text and
// items match the case.
TEST_P(ComparacaoPabx, UmCampoAlteradoDaUmaLinhaComOsItensQueOEnviam)
{
    const CasoPabx& caso = GetParam();
    const TE2PromPabx central = imagemBase();
    TE2PromPabx arquivo = imagemBase();
    caso.altera(arquivo);

    const QList<TDiferenca> d =
        TComparacao::compara(camposComparaveisPabx(), central.getMatrizProg(), arquivo.getMatrizProg());
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(TComparacao::linhaTexto(d[0]), caso.linha);
    EXPECT_EQ(emHex(d[0].itens), caso.itens);
}

// The trunk case shows the packet layout: 1B 12 is the address, 01 the width and 0C the new value
// 12.
INSTANTIATE_TEST_SUITE_P(
    Campos, ComparacaoPabx,
    ::testing::Values(
        CasoPabx{"numero_flexivel",
                 [](TE2PromPabx& e) { e.setNumFlexivel(21, QByteArray::fromHex("00030005")); },
                 "Configuração da numeração flexível | Ramal 21 | Número flexível | 201 | 305",
                 {"03 00 04 00 03 00 05"}},
        CasoPabx{"categoria",
                 [](TE2PromPabx& e) { e.setConfigCategoria(25, QByteArray::fromHex("01000000000002")); },
                 "Configuração de categoria | Ramal 25 | Categoria | 00 00 00 00 00 00 00 | 01 00 00 00 00 00 02",
                 {"0B 0A 07 01 00 00 00 00 00 02"}},
        CasoPabx{"configuracao_do_sistema",
                 [](TE2PromPabx& e) { e.setNumDDDCliente(QByteArray::fromHex("0101")); },
                 "Configurações gerais | Sistema | DDD local | 48 | 11",
                 {"36 88 02 01 01"}},
        CasoPabx{"tronco",
                 [](TE2PromPabx& e) { e.setNumTempoLoopChamadaCobrarTronco(3, QByteArray(1, char(12))); },
                 "Tempo de loop para bloqueio a cobrar | Tronco 3 | Tempo loop chamada a cobrar | 0 | 12",
                 {"1B 12 01 0C"}},
        CasoPabx{"secretaria",
                 [](TE2PromPabx& e) { e.setNumChefeSecretaria(20, QByteArray(1, char(27))); },
                 "Configuração de chefe/secretária | Ramal 20 | Secretária | nenhuma | 27",
                 {"01 09 01 1B"}}),
    [](const ::testing::TestParamInfo<CasoPabx>& i) { return std::string(i.param.nome); });

TEST(ComparacaoPabxLimites, ImagensIguaisNaoTemDiferenca)
{
    const TE2PromPabx e = imagemBase();
    EXPECT_TRUE(TComparacao::compara(camposComparaveisPabx(), e.getMatrizProg(), e.getMatrizProg()).isEmpty());
}

TEST(ComparacaoPabxLimites, CamposQueNenhumaPaginaEditaNaoEntram)
{
    // The file image differs only in fields outside the compared list, so none of these changes
    // may produce a difference.
    const TE2PromPabx central = imagemBase();
    TE2PromPabx arquivo = imagemBase();
    arquivo.setBloqConferencia(22, QByteArray(1, '\1'));        // no page edits it
    arquivo.setConfigEthernetIp(QByteArray::fromHex("0A000001")); // left alone as "Enviar Tudo" does
    arquivo.setNumSenhaAlarmePanico(QByteArray::fromHex("01020304"));
    arquivo.escreveNaMatriz(20000, QByteArray("xyz"));             // outside every record
    EXPECT_TRUE(TComparacao::compara(camposComparaveisPabx(), central.getMatrizProg(), arquivo.getMatrizProg())
                    .isEmpty());
}

TEST(ComparacaoPabxLimites, TabelaLongaViajaEmBlocosEAsLeiturasCobremOsMesmosEnderecos)
{
    const TE2PromPabx central = imagemBase();
    TE2PromPabx arquivo = imagemBase();
    // A 1710-byte table of FF, with changes at the start and at offset 1500, gives a single
    // difference for the whole table.
    QByteArray agenda(1710, char(0xFF));
    agenda.replace(0, 4, QByteArray::fromHex("03030405"));
    agenda.replace(1500, 2, QByteArray::fromHex("0909"));
    arquivo.setNumAgendaColetiva(agenda);

    const QList<TDiferenca> d =
        TComparacao::compara(camposComparaveisPabx(), central.getMatrizProg(), arquivo.getMatrizProg());
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].pagina, "Agenda coletiva");
    EXPECT_EQ(d[0].arquivo, "3345 99");
    ASSERT_EQ(d[0].itens.size(), 7);
    ASSERT_EQ(d[0].itensLeitura.size(), 7);
    EXPECT_EQ(emHex(d[0].itensLeitura.first()), "1D 08 F6");
    EXPECT_EQ(emHex(d[0].itensLeitura.last()), "22 CC EA"); // 7432 + 6 * 246, 234 bytes
    // Every send item carries a three-byte header, so the payloads must add up to exactly the
    // table's 1710 bytes.
    int total = 0;
    for (const QByteArray& it : d[0].itens)
        total += it.size() - 3;
    EXPECT_EQ(total, 1710);
    EXPECT_EQ(d[0].itens.first().mid(3, 4), QByteArray::fromHex("03030405"));
}

TEST(ComparacaoPabxLimites, ImagemCurtaDeUmLadoContaComoDiferente)
{
    // A truncated file must not pass as equal to the central.
    const TE2PromPabx central = imagemBase();
    // Only the first 1000 bytes are kept. Fields wholly inside that shared prefix are equal, so
    // each reported difference must reach at least byte 1000.
    const QByteArray curto = central.getMatrizProg().left(1000);
    const QList<TDiferenca> d = TComparacao::compara(camposComparaveisPabx(), central.getMatrizProg(), curto);
    EXPECT_FALSE(d.isEmpty());
    for (const TDiferenca& x : d)
        EXPECT_GE(x.endereco + x.largura, 1000) << qPrintable(TComparacao::linhaTexto(x));
}

// ---- condominium-32 ------------------------------------------------------------

TEST(ComparacaoCondominio32, PosicaoESistemaComItensComBastidor)
{
    // Both images start all FF, and the field list covers positions 0, 5 and 7 only, so the change
    // at position 40 is not reported.
    TE2PromCondominio32 central;
    central.setMatrizProq(QByteArray(TE2PromCondominio32::tamanho, char(0xFF)));
    TE2PromCondominio32 arquivo;
    arquivo.setMatrizProq(central.getMatrizProg());
    arquivo.setConfigCategoria(5, QByteArray(1, char(3)));
    arquivo.setNoturnoPortaria(QByteArray(1, char(1)));
    arquivo.setNumFlexivel(40, QByteArray::fromHex("000123")); // a position the central does not have

    const QList<TDiferenca> d = TComparacao::compara(camposComparaveisCondominio32({0, 5, 7}),
                                                     central.getMatrizProg(), arquivo.getMatrizProg());
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(TComparacao::linhaTexto(d[0]), "Configuração de categoria | Ramal 005 | Categoria | 2-Normal | 3-Porteiro");
    EXPECT_EQ(emHex(d[0].itens), QStringList{"00 01 86 01 03"}); // 64 + 64 * 5 + 6
    EXPECT_EQ(TComparacao::linhaTexto(d[1]),
              "Configurações gerais | Sistema | Modo noturno portaria | Desativado | Ativado");
    // The system item writes byte 39 (00 00 27), width 1, value 1, the same run the CLI test
    // lists.
    EXPECT_EQ(emHex(d[1].itens), QStringList{"00 00 27 01 01"});
}

TEST(ComparacaoCondominio32, ValoresQueAPaginaMostraIguaisLevamOsBytes)
{
    // An unknown category byte shows as "2-Normal" on the page: the line must
    // still say what differs.
    TE2PromCondominio32 central;
    central.setMatrizProq(QByteArray(TE2PromCondominio32::tamanho, char(0xFF)));
    TE2PromCondominio32 arquivo;
    arquivo.setMatrizProq(central.getMatrizProg());
    central.setConfigCategoria(1, QByteArray(1, char(2)));
    arquivo.setConfigCategoria(1, QByteArray(1, char(9)));
    const QList<TDiferenca> d = TComparacao::compara(camposComparaveisCondominio32({1}), central.getMatrizProg(),
                                                     arquivo.getMatrizProg());
    ASSERT_EQ(d.size(), 1);
    // The page shows both bytes as 2-Normal, so the raw byte is appended in brackets to keep the
    // two sides apart.
    EXPECT_EQ(d[0].central, "2-Normal [02]");
    EXPECT_EQ(d[0].arquivo, "2-Normal [09]");
}

// ---- condominium: one cabinet of several ------------------------------------------

TEST(ComparacaoCondominio, AreaDeSistemaDeUmBastidorVaiParaTodosOsBastidoresELeSoODele)
{
    // Cabinet 2 with other cabinets 1 and 2 and two extension entries; the flexible-number change
    // appears as Ramal 360 on cabinet 2.
    TE2PromCondominio central;
    central.setMatrizProq(QByteArray(TE2PromCondominio::tamanho, char(0xFF)));
    TE2PromCondominio arquivo;
    arquivo.setMatrizProq(central.getMatrizProg());
    arquivo.setTempFlash(QByteArray(1, char(5)));
    arquivo.setNumFlexivel(8, QByteArray::fromHex("000105"));

    TCabineCondominio cab;
    cab.bastidor = 2;
    cab.ramais = {QStringLiteral("104-359"), QStringLiteral("-360")};
    cab.outrosBastidores = {1, 2};
    const QList<TDiferenca> d =
        TComparacao::compara(camposComparaveisCondominio(cab), central.getMatrizProg(), arquivo.getMatrizProg());
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(TComparacao::linhaTexto(d[0]),
              "Numeração flexível | Bastidor 2 / Ramal 360 | Número flexível | (vazio) | 105");
    EXPECT_EQ(emHex(d[0].itens), QStringList{"02 17 68 03 00 01 05"}); // 4520 + 184 * 8
    EXPECT_EQ(TComparacao::linhaTexto(d[1]), "Configurações gerais | Sistema | Tempo de flash | 1000 | 500");
    // The system field is sent once per cabinet byte (00, 01 and 02) but read back only from
    // cabinet 02.
    EXPECT_EQ(emHex(d[1].itens), (QStringList{"00 11 7B 01 05", "01 11 7B 01 05", "02 11 7B 01 05"}));
    EXPECT_EQ(emHex(d[1].itensLeitura), QStringList{"02 11 7B 01"});
}

// Trunk enable and panic are compared too, and shown as the pages show them.
TEST(ComparacaoCondominio, HabilitacaoDeTroncoEPanicoSaoComparados)
{
    // Trunk 52 goes from enabled to disabled, panic from 0 to 1, and the trunk's category to F5.
    // The lines come out as trunk category, trunk enabling, then system panic.
    TE2PromCondominio central;
    central.setMatrizProq(QByteArray(TE2PromCondominio::tamanho, char(0xFF)));
    central.setBloqTronco(52, QByteArray::fromHex("01FF"));
    central.setHabilitaPanico(QByteArray(1, '\x00'));
    TE2PromCondominio arquivo;
    arquivo.setMatrizProq(central.getMatrizProg());
    arquivo.setBloqTronco(52, QByteArray::fromHex("FFFF"));
    arquivo.setHabilitaPanico(QByteArray(1, '\x01'));
    arquivo.setConfigCategoria(52, QByteArray(1, '\xF5'));

    TCabineCondominio cab;
    cab.ramais = {QStringLiteral("-0")};
    cab.troncos = {QStringLiteral("52")};
    QStringList linhas;
    for (const TDiferenca& d :
         TComparacao::compara(camposComparaveisCondominio(cab), central.getMatrizProg(), arquivo.getMatrizProg()))
        linhas << TComparacao::linhaTexto(d);
    EXPECT_EQ(linhas, (QStringList{"Troncos | Bastidor 0 / Tronco 52 | Categoria | Normal | Em comunicação",
                                   "Troncos | Bastidor 0 / Tronco 52 | Habilitado | habilitado (1) | desabilitado",
                                   "Configurações gerais | Sistema | Pânico | Desabilitado | Habilitado"}));
}

// ---- taking chosen fields from one image into another -----------------------------

TEST(ComparacaoAplica, CopiaSoOsCamposEscolhidosSemCrescerAImagem)
{
    // A 10-byte destination and a 6-byte origin. The field at 1 with width 2 copies BB CC. The
    // field at 5 with width 3 would read to byte 8 of the 6-byte origin, so it is skipped, and so
    // is the negative one.
    const QByteArray central = QByteArray::fromHex("00112233445566778899");
    const QByteArray editor = QByteArray::fromHex("AABBCCDDEEFF");
    auto campo = [](int endereco, int largura) {
        TDiferenca d;
        d.endereco = endereco;
        d.largura = largura;
        return d;
    };
    // Inside both, past the shorter origin, negative: only the first is taken.
    EXPECT_EQ(emHex(TComparacao::aplica(central, editor, {campo(1, 2), campo(5, 3), campo(-1, 2)})),
              "00 BB CC 33 44 55 66 77 88 99");
    // Past the end of the destination: nothing grows.
    EXPECT_EQ(TComparacao::aplica(editor, central, {campo(4, 4)}), editor);
}

} // namespace
