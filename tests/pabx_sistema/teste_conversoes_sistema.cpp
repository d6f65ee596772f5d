/*
 * Checks the byte conversions behind the trunk and system pages. TConversoesTroncoPabx is read and
 * written against a TE2PromPabx image. The stateless TConversoesSistemaPabx formats cover the
 * night period, network address and port, date and time, and password. The TTabelasNumerosPabx
 * number tables go from bytes to TTabelaMemoriaPabx rows with carrega and back with monta, using a
 * flexible list to map extension numbers to physical ones. TTerminalPabx parsing of bracketed hex
 * commands comes last.
 */
#include "comum/impressao_qt.h"
#include "pabx/paginas/tconversoessistemapabx.h"
#include "pabx/paginas/tconversoestroncopabx.h"
#include "pabx/paginas/ttabelasnumerospabx.h"
#include "pabx/paginas/tterminalpabx.h"
#include "pabx/te2prompabx.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }
QByteArray ff(int n) { return QByteArray(n, char(0xFF)); }
using TConvT = TConversoesTroncoPabx;
using TConvS = TConversoesSistemaPabx;

TEST(TroncoPabx, CapacidadeEMoneySaveNosDoisSentidos)
{
    TE2PromPabx e2;
    // Indexed by list item: 0 gives 00 00, 1 (bidirecional) gives 01 01, 2 (saintes) gives 00 01
    // and 3 (entrantes) gives 01 00.
    const QByteArray capacidades[] = {hex("00 00"), hex("01 01"), hex("00 01"), hex("01 00")};
    for (int item = 0; item < 4; ++item) {
        TConvT::gravaCapacidade(e2, 3, item);
        EXPECT_EQ(e2.getConfigCapacidade(3), capacidades[item]) << item;
        EXPECT_EQ(TConvT::carregaCapacidade(e2, 3), item);
    }
    // A pair outside these four yields nullopt.
    e2.setConfigCapacidade(3, hex("02 00"));
    EXPECT_EQ(TConvT::carregaCapacidade(e2, 3), std::nullopt); // the list keeps what it showed

    // Item 0 writes 01 to the block byte and keeps whatever the mode byte holds, here 01. Item 1
    // clears both bytes.
    e2.setConfigMoneySave(2, hex("01"));
    TConvT::gravaMoneySave(e2, 2, 0); // "Desabilitado" leaves the mode alone
    EXPECT_EQ(e2.getBloqMoneySave(2), hex("01"));
    EXPECT_EQ(e2.getConfigMoneySave(2), hex("01"));
    EXPECT_EQ(TConvT::carregaMoneySave(e2, 2), 0);
    TConvT::gravaMoneySave(e2, 2, 1); // "Apenas com bip"
    EXPECT_EQ(e2.getBloqMoneySave(2) + e2.getConfigMoneySave(2), hex("00 00"));
    TConvT::gravaMoneySave(e2, 2, 2);
    EXPECT_EQ(TConvT::carregaMoneySave(e2, 2), 2);
}

TEST(TroncoPabx, RotasChavesETemposDeLoop)
{
    TE2PromPabx e2;
    // Por tabela writes 00 in byte 0 and one flag per table in bytes 1 to 6. Qualquer writes 01
    // and clears the tables.
    TConvT::gravaRotasInteligentes(e2, 1, TConvT::rotaInteligenteParaByte(TConvT::itemPorTabela),
                                   {true, false, false, false, false, false});
    EXPECT_EQ(e2.getConfigRotasInteligentes(1), hex("00 01 00 00 00 00 00"));
    EXPECT_EQ(TConvT::itemRotas(TConvT::carregaRotasInteligentes(e2, 1)), TConvT::itemPorTabela);
    TConvT::gravaRotasInteligentes(e2, 1, TConvT::rotaInteligenteParaByte(TConvT::itemQualquer), {});
    EXPECT_EQ(e2.getConfigRotasInteligentes(1), hex("01 00 00 00 00 00 00"));
    EXPECT_EQ(TConvT::itemRotas(TConvT::carregaRotasInteligentes(e2, 1)), TConvT::itemQualquer);

    // Automatic answering and executive route are on at 00, collect-call blocking at 01.
    struct Caso { TIdParametroPabx id; QByteArray marcado; };
    for (const Caso& c : {Caso{TIdParametroPabx::BloqAtendimentoAutomatico, hex("00")},
                          Caso{TIdParametroPabx::BloqChamadaCobrar, hex("01")},
                          Caso{TIdParametroPabx::BloqRotaExecutivaTronco, hex("00")}}) {
        TConvT::gravaChave(e2, c.id, 4, true);
        EXPECT_EQ(e2.getParametro(c.id, 4), c.marcado);
        EXPECT_TRUE(TConvT::carregaChave(e2, c.id, 4));
        TConvT::gravaChave(e2, c.id, 4, false);
        // Unchecked is only required to store something other than the checked value.
        EXPECT_NE(e2.getParametro(c.id, 4), c.marcado);
        EXPECT_FALSE(TConvT::carregaChave(e2, c.id, 4));
    }

    struct Tempo { const char* texto; quint8 byte; int saida; };
    // The byte is milliseconds divided by 10, truncated (1234 gives 123). Outside 100..2000, or
    // for empty text, the byte is 0x64, the 1000 ms default. ajustaTempoLoop clamps to the range
    // instead (2500 gives 2000, 99 gives 100) and gives 1000 for empty text.
    const Tempo tempos[] = {{"2500", 0x64, 2000}, {"2000", 0xC8, 2000}, {"100", 0x0A, 100},
                            {"99", 0x64, 100},    {"", 0x64, 1000},     {"1234", 123, 1234}};
    for (const Tempo& t : tempos) {
        EXPECT_EQ(TConvT::tempoLoopParaByte(t.texto), t.byte) << t.texto;
        EXPECT_EQ(TConvT::ajustaTempoLoop(t.texto), t.saida) << t.texto;
    }
    TConvT::gravaTempoEsperaLoop(e2, 2, "2000");
    EXPECT_EQ(TConvT::carregaTempoEsperaLoop(e2, 2), 2000);
}

TEST(SistemaPabx, PeriodoNoturnoRedeEDataHora)
{
    // Start and end are BCD hour and minute bytes (22:30 gives 22 30); a disabled period writes
    // four FF.
    EXPECT_EQ(TConvS::periodoNoturno(true, QTime(22, 30), QTime(6, 15)), hex("22 30 06 15"));
    EXPECT_EQ(TConvS::periodoNoturno(false, QTime(22, 30), QTime(6, 15)), ff(4));
    EXPECT_EQ(TConvS::lePeriodoNoturno(hex("22 30 06 15")), std::make_pair(QTime(22, 30), QTime(6, 15)));
    // An all-FF period reads as midnight to midnight.
    EXPECT_EQ(TConvS::lePeriodoNoturno(ff(4)), std::make_pair(QTime(0, 0), QTime(0, 0)));
    EXPECT_EQ(TConvS::bcdParaByte("22"), 0x22);

    // Each octet becomes one byte. An empty octet or one above 255 makes the whole result an empty
    // array.
    EXPECT_EQ(TConvS::octetosParaBytes({"192", "168", "0", "10"}), hex("C0 A8 00 0A"));
    EXPECT_TRUE(TConvS::octetosParaBytes({"192", "168", "", "10"}).isEmpty());
    EXPECT_TRUE(TConvS::octetosParaBytes({"192", "168", "256", "10"}).isEmpty());
    // The port goes as five zero-padded decimal digits, one per byte. Reading returns all five
    // digits with the leading zeros kept.
    EXPECT_EQ(TConvS::portaParaBytes("23"), hex("00 00 00 02 03"));
    EXPECT_EQ(TConvS::bytesParaPorta(hex("00 00 00 02 03")), "00023");
    EXPECT_EQ(TConvS::bytesParaPorta(hex("00 08 00 08 00")), "08080");
    // A port is valid only as a number from 1 to 65535, so empty text, 0, values above 65535 and
    // non-digits all fail.
    for (const char* ruim : {"", "0", "65536", "99999", "12a"})
        EXPECT_FALSE(TConvS::portaValida(ruim)) << ruim;
    EXPECT_TRUE(TConvS::portaValida("65535"));

    // 25 December 2024, a Wednesday, 14:05.
    EXPECT_EQ(TConvS::dataHora(QDate(2024, 12, 25), QTime(14, 5)), hex("19 0C 18 03 0E 05"));
    // The bytes are day, month, year minus 2000, weekday, hour and minute, all binary (25 gives
    // 0x19, 2024 gives 0x18). Sunday is 0 and Wednesday is 3, and seconds are not sent.
    EXPECT_EQ(TConvS::dataHora(QDate(2026, 12, 13), QTime(0, 0)).at(3), 0); // Sunday
    // The reply starts with '{' and then the six bytes. A missing body or an invalid date gives
    // nullopt.
    const auto lido = TConvS::leDataHora(QByteArray("{") + hex("19 0C 18 03 FF 05"));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->data, QDate(2024, 12, 25));
    EXPECT_EQ(lido->hora, QTime(0, 5)); // FF counts as 0
    EXPECT_FALSE(TConvS::leDataHora("{"));
    EXPECT_FALSE(TConvS::leDataHora(QByteArray("{") + hex("20 0D 18 03 0E 05"))); // month 13
}

TEST(SistemaPabx, SenhaDeSistema)
{
    // One byte per digit, in typed order.
    EXPECT_EQ(TConvS::senhaParaBytes("4321"), hex("04 03 02 01"));
    EXPECT_EQ(TConvS::bytesParaSenha(hex("04 03 02 01")), "4321");
}

class TabelasNumeros : public ::testing::Test
{
protected:
    // Builds a table of type t from empty bytes, so every row starts blank. It then applies each
    // row's (field, value) pairs in order and returns the bytes monta produces. Each row list must
    // hold an even number of strings; an empty list leaves its row blank.
    QByteArray ida(TTabelaNumerosPabx t, const QList<QStringList>& linhas)
    {
        // cria hands back a new table that the unique_ptr then owns.
        std::unique_ptr<TTabelaMemoriaPabx> m(TTabelasNumerosPabx::cria(t, "vtbl"));
        TTabelasNumerosPabx::carrega(t, *m, QByteArray(), flex);
        for (int i = 0; i < linhas.size(); ++i)
            for (int c = 0; c < linhas[i].size(); c += 2)
                m->setValor(i, linhas[i][c], linhas[i][c + 1]);
        return TTabelasNumerosPabx::monta(t, *m, flex);
    }
    // Flexible extensions 200 to 202 on physical 20 to 22.
    const QStringList flex = {"200-20", "201-21", "202-22"};
};

TEST_F(TabelasNumeros, LinhasParaBytes)
{
    QByteArray agenda = ida(TTabelaNumerosPabx::AgendaColetiva, {{"telefone", "0800"}});
    // 90 entries of 19 bytes; only the first holds digits.
    ASSERT_EQ(agenda.size(), 1710);
    EXPECT_EQ(agenda.left(19), hex("00 08 00 00") + ff(15));
    EXPECT_EQ(agenda.mid(19), ff(1710 - 19));

    // 30 rows of 20 bytes. Each row holds the physical number of the extension (201 gives 0x15)
    // and then 19 phone digit bytes.
    const QByteArray enc = ida(TTabelaNumerosPabx::EncAutoChamadas, {{"telefone", "3322", "ramal", "201"}});
    ASSERT_EQ(enc.size(), 600);
    EXPECT_EQ(enc.left(20), hex("15 03 03 02 02") + ff(15));

    // One physical-number byte per entry, with FF filling the rest of the eight.
    EXPECT_EQ(ida(TTabelaNumerosPabx::TransbordoGeral, {{"ramal", "200"}, {"ramal", "201"}}),
              hex("14 15 FF FF FF FF FF FF"));
    // One type byte per group row, 00 where no type is chosen; Toque geral gives 04 and Atendedor
    // mudo gives 05.
    EXPECT_EQ(ida(TTabelaNumerosPabx::Grupos, {{}, {}, {"tipo", "Toque geral"}, {}, {}, {"tipo", "Atendedor mudo"}}),
              hex("00 00 04 00 00 05"));

    const QByteArray cb = ida(TTabelaNumerosPabx::CallBack,
                              {{"telefone", "12"}, {"telefone", "34", "operadora", "21"}});
    // 19 phone bytes followed by the carrier in binary (21 gives 0x15), or 00 when there is no
    // carrier.
    EXPECT_EQ(cb.left(20), hex("01 02") + ff(17) + hex("00"));  // number without carrier
    EXPECT_EQ(cb.mid(20, 20), hex("03 04") + ff(17) + hex("15"));
    EXPECT_EQ(cb.mid(40, 20), ff(20)); // empty row

    // Ten entries of 20 bytes; '#' is stored as its code 0x23 and the digits as their values.
    const QByteArray pref = ida(TTabelaNumerosPabx::Prefixos, {{"telefone", "#21"}});
    ASSERT_EQ(pref.size(), 200);
    EXPECT_EQ(pref.left(20), hex("03 23 02 01") + ff(16));
    EXPECT_EQ(pref.mid(20, 20), ff(20));
}

TEST_F(TabelasNumeros, BytesParaLinhas)
{
    std::unique_ptr<TTabelaMemoriaPabx> m(TTabelasNumerosPabx::cria(TTabelaNumerosPabx::AgendaColetiva, "a"));
    TTabelasNumerosPabx::carrega(TTabelaNumerosPabx::AgendaColetiva, *m, hex("00 08 00 00") + ff(1706), flex);
    ASSERT_EQ(m->linhas(), 90);
    // cod runs from 10 to 99, which is the row index plus 10.
    EXPECT_EQ(m->valor(0, "cod"), "10");
    EXPECT_EQ(m->valor(89, "cod"), "99");
    EXPECT_EQ(m->valor(0, "telefone"), "0800");

    std::unique_ptr<TTabelaMemoriaPabx> e(TTabelasNumerosPabx::cria(TTabelaNumerosPabx::EncAutoChamadas, "e"));
    TTabelasNumerosPabx::carrega(TTabelaNumerosPabx::EncAutoChamadas, *e, hex("15 03 03") + ff(17) + hex("1F") + ff(19),
                                 flex);
    // Physical 0x15 maps back to 201 through flex, and the two 03 bytes are the digits of "33".
    EXPECT_EQ(e->valor(0, "ramal"), "201");
    EXPECT_EQ(e->valor(0, "telefone"), "33");
    EXPECT_EQ(e->valor(1, "ramal"), ""); // physical 31 has no flexible number here

    std::unique_ptr<TTabelaMemoriaPabx> c(TTabelasNumerosPabx::cria(TTabelaNumerosPabx::CallBack, "c"));
    TTabelasNumerosPabx::carrega(TTabelaNumerosPabx::CallBack, *c, hex("01") + ff(18) + hex("00") + hex("02") + ff(18) + hex("15"), flex);
    EXPECT_EQ(c->valor(0, "operadora"), "");
    // A carrier byte of 00 reads as no carrier and 0x15 reads as "21".
    EXPECT_EQ(c->valor(1, "operadora"), "21");

    std::unique_ptr<TTabelaMemoriaPabx> g(TTabelasNumerosPabx::cria(TTabelaNumerosPabx::Grupos, "g"));
    TTabelasNumerosPabx::carrega(TTabelaNumerosPabx::Grupos, *g, hex("01 05 09 00 02 03"), flex);
    // Row 0 is labelled group 61. Type bytes 1 to 5 have names, with 05 being Atendedor mudo.
    EXPECT_EQ(g->valor(0, "grupo"), "61");
    EXPECT_EQ(g->valor(1, "tipo"), "Atendedor mudo");
    EXPECT_EQ(g->valor(2, "tipo"), ""); // outside 1..5

    std::unique_ptr<TTabelaMemoriaPabx> p(TTabelasNumerosPabx::cria(TTabelaNumerosPabx::Prefixos, "p"));
    TTabelasNumerosPabx::carrega(TTabelaNumerosPabx::Prefixos, *p, hex("03 23 02 01") + ff(196), flex);
    EXPECT_EQ(p->valor(0, "telefone"), "#21");
}

TEST(TabelaMemoria, CampoCortadoNaLarguraECancelaVolta)
{
    std::unique_ptr<TTabelaMemoriaPabx> m(TTabelasNumerosPabx::cria(TTabelaNumerosPabx::CallBlock, "b"));
    TTabelasNumerosPabx::carrega(TTabelaNumerosPabx::CallBlock, *m, QByteArray(), {});
    m->setLinhaAtual(2);
    // A value longer than the 19-byte phone field is cut to 19 characters. cancela then restores
    // the row's earlier, empty value.
    m->setValorAtual("telefone", QString(25, '1'));
    EXPECT_EQ(m->valorAtual("telefone").size(), 19);
    m->cancela();
    EXPECT_EQ(m->valorAtual("telefone"), "");
    EXPECT_EQ(TTabelasNumerosPabx::telefoneParaBytes(QString(25, '1')), QByteArray(19, '\x01'));
}

TEST(TerminalPabx, GruposHexadecimais)
{
    struct Caso { const char* texto; char letra; QByteArray dados; };
    // The first group is the letter and the rest are data bytes. Spaces and lowercase digits are
    // accepted, and [1FF] gives the single byte FF.
    const Caso bons[] = {{"[6A][01][FF]", 0x6A, hex("01 FF")}, {"[7A]", 0x7A, {}}, {" [6a] [1FF] ", 0x6A, hex("FF")}};
    for (const Caso& c : bons) {
        QString erro;
        const auto p = TTerminalPabx::interpreta(c.texto, &erro);
        ASSERT_TRUE(p) << c.texto << erro.toStdString();
        EXPECT_EQ(p->letra, c.letra);
        EXPECT_EQ(p->dados, c.dados);
    }
    QString erro;
    EXPECT_FALSE(TTerminalPabx::interpreta("", &erro));
    EXPECT_EQ(erro, "Entre com os dados!");
    // Each of these malformed inputs fails and also sets a non-empty message.
    for (const char* ruim : {"[6A][XY]", "6A", "[6A", "[6A]x", "[]", "[-1]"}) {
        erro.clear();
        EXPECT_FALSE(TTerminalPabx::interpreta(ruim, &erro)) << ruim;
        EXPECT_FALSE(erro.isEmpty()) << ruim;
    }
}

} // namespace
