/*
 * Checks the per-extension service conversions of TServicosRamalPabx against the bytes they leave
 * in a TE2PromPabx image. Each write is read back raw with leMatriz at the extension's block and
 * then loaded again through the matching carrega or retorna method, so both directions are tied to
 * the same layout. Values the pages cannot show are planted with the set accessors to pin what the
 * readers return for them. The last suites cover the on/off keys of TChavesRamalPabx and the
 * flexible-number checks of TConversoesRamalPabx, which compare numbers in their stored form.
 */
#include "comum/impressao_qt.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/te2prompabx.h"

#include <gtest/gtest.h>

namespace {

using S = TServicosRamalPabx;

// Strips the spaces so byte literals can be written one byte at a time, as in "00 01 FF".
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }
// A run of n 0xFF bytes: the filler that unused digit positions and empty entries hold in these
// layouts.
QByteArray ff(int n) { return QByteArray(n, char(0xFF)); }
// Start of an extension's 512-byte block, with extension 20 at offset 256. For example, base(24) =
// 256 + 512 * 4 = 2304, so the category of extension 24 is read at 2314.
int base(int ramal) { return 256 + 512 * (ramal - 20); }

TEST(ServicosRamalPabx, Categoria)
{
    TE2PromPabx e2;
    // Byte 0 of the 7-byte category is the item's byte and bytes 1 to 6 are one flag per table.
    // Semi privilegiado with table 1 writes 00 01 00 00 00 00 00, and with tables 3 and 6 it
    // writes 00 00 00 01 00 00 01.
    struct Caso { int item; S::TTabelas tabelas; const char* bytes; };
    const Caso casos[] = {
        {S::SemiPrivilegiado, {true, false, false, false, false, false}, "00 01 00 00 00 00 00"},
        {S::Privilegiado, {}, "01 00 00 00 00 00 00"},
        {S::Restrito, {}, "00 00 00 00 00 00 00"},
        {S::SemiPrivilegiado, {false, false, true, false, false, true}, "00 00 00 01 00 00 01"},
    };
    // Every case writes to the same image, so each write must replace all seven bytes the previous
    // case left.
    for (const Caso& c : casos) {
        S::gravaCategoria(e2, 24, S::categoriaParaByte(c.item), c.tabelas);
        EXPECT_EQ(e2.leMatriz(base(24) + 10, 7), hex(c.bytes)) << c.bytes;
        const S::TCategoriaRamal lido = S::carregaCategoria(e2, 24);
        EXPECT_EQ(lido.item, c.item) << c.bytes;
        EXPECT_EQ(lido.tabelas, c.tabelas) << c.bytes;
    }
    // A table set shows "Semi privilegiado" whatever byte 0 says; an unknown byte 0 shows no item.
    e2.setConfigCategoria(24, hex("01 00 01 00 00 00 00"));
    // Byte 0 is 01, the Privilegiado byte, but table 2 is set, so the tables decide.
    EXPECT_EQ(S::carregaCategoria(e2, 24).item, S::SemiPrivilegiado);
    e2.setConfigCategoria(24, hex("07 00 00 00 00 00 00"));
    // -1 means the list shows no item.
    EXPECT_EQ(S::carregaCategoria(e2, 24).item, -1);
}

TEST(ServicosRamalPabx, DesvioPorNumeroFlexivelOuDigitos)
{
    TE2PromPabx e2;
    // Entries read "flexible-physical", so 2001 maps to physical 21.
    const QStringList lista = {"2000-20", "2001-21", "2002-22"};
    struct Caso { const char* texto; QStringList lista; QByteArray bytes; const char* lido; };
    // An extension found in the list takes one byte, its physical number (21 is 0x15). Anything
    // else is stored one digit per byte from the start of the 19-byte field, with FF after the
    // last digit.
    const Caso casos[] = {
        {"2001", lista, hex("15") + ff(18), "2001"},        // an extension: its physical number
        {"2001", {}, hex("02 00 00 01") + ff(15), "2001"},  // no such extension: the digits
        {"0800123", lista, hex("00 08 00 00 01 02 03") + ff(12), "0800123"},
        {"", lista, ff(19), ""},
    };
    for (const Caso& c : casos) {
        // ASSERT stops the case at once, because the reads below only make sense after a
        // successful write.
        ASSERT_TRUE(S::gravaNumDesvio(e2, 20, c.texto, c.lista)) << c.texto;
        EXPECT_EQ(e2.leMatriz(base(20) + 31, 19), c.bytes) << c.texto;
        EXPECT_EQ(S::retornaNumDesvio(e2, 20, c.lista), c.lido) << c.texto;
    }
    // A physical number no extension of the list has is shown as stored.
    e2.setNumDesvio(20, hex("2A 05") + ff(17));
    // 0x2A is the code of '*', as in the hotline below. No list entry matches it, so the bytes
    // come back as characters.
    EXPECT_EQ(S::retornaNumDesvio(e2, 20, lista), "*5");
    // Rubbish stores nothing.
    EXPECT_FALSE(S::gravaNumDesvio(e2, 20, "12a", lista));
    EXPECT_EQ(S::retornaNumDesvio(e2, 20, lista), "*5");

    struct Opcao { int item; const char* bytes; };
    // The four option bytes are all 00 for item 0, and item n sets byte n-1 to 01.
    for (const Opcao& o : {Opcao{0, "00 00 00 00"}, Opcao{1, "01 00 00 00"}, Opcao{2, "00 01 00 00"},
                           Opcao{3, "00 00 01 00"}, Opcao{4, "00 00 00 01"}}) {
        S::gravaConfigDesvio(e2, 31, o.item);
        EXPECT_EQ(e2.leMatriz(base(31) + 17, 4), hex(o.bytes));
        EXPECT_EQ(S::retornaOpcaoDesvio(e2, 31), o.item);
    }
    // 05 does not count as set; the first byte equal to 01 is byte 2, which maps back to item 3.
    e2.setConfigDesvio(31, hex("00 05 01 01"));
    EXPECT_EQ(S::retornaOpcaoDesvio(e2, 31), 3); // the first 01
}

TEST(ServicosRamalPabx, TempoDeFlash)
{
    TE2PromPabx e2;
    struct Caso { const char* texto; int byte; int ajustado; };
    // The byte holds milliseconds divided by 10 (300 gives 0x1E). Text out of 100..1000, empty or
    // not a number stores 0x50, the 800 ms default. ajustaTempoFlash instead clamps to the range
    // (1500 gives 1000, 90 gives 100) and gives 800 only for empty or non-numeric text.
    for (const Caso& c : {Caso{"300", 0x1E, 300}, Caso{"1000", 0x64, 1000}, Caso{"100", 0x0A, 100},
                          Caso{"1500", 0x50, 1000}, Caso{"90", 0x50, 100}, Caso{"", 0x50, 800},
                          Caso{"x", 0x50, 800}}) {
        S::gravaTempoFlash(e2, 21, c.texto);
        EXPECT_EQ(e2.leMatriz(base(21) + 21, 1), QByteArray(1, char(c.byte))) << c.texto;
        EXPECT_EQ(S::ajustaTempoFlash(c.texto), c.ajustado) << c.texto;
    }
    e2.setNumTempoFlash(21, hex("1E"));
    EXPECT_EQ(S::retornaTempoFlash(e2, 21), 300);
}

TEST(ServicosRamalPabx, DespertadorGrupoHotlineEAgenda)
{
    TE2PromPabx e2;
    S::gravaDespertador(e2, 22, {3, 6, 30});
    // Option, hour and minute are plain binary (30 minutes gives 0x1E), followed by a 00 byte.
    EXPECT_EQ(e2.leMatriz(base(22) + 24, 4), hex("03 06 1E 00"));
    const S::TDespertador d = S::carregaDespertador(e2, 22);
    EXPECT_EQ(d.opcao, 3);
    EXPECT_EQ(d.hora, 6);
    EXPECT_EQ(d.minuto, 30);
    e2.setConfigDespertador(22, hex("09 07 00 00")); // an option the list does not have
    EXPECT_EQ(S::carregaDespertador(e2, 22).opcao, -1);
    // Hour and minute are rewritten while the unknown option byte 09 is kept.
    S::gravaDespertador(e2, 22, {-1, 8, 15}); // ... is kept when nothing was chosen
    EXPECT_EQ(e2.getConfigDespertador(22), hex("09 08 0F 00"));

    struct Grupo { int item; const char* byte; };
    // Item 0 stores FF, meaning no group; item n stores 0x3C + n, so 1 gives 3D and 6 gives 42.
    // Any other byte reads back as -1.
    for (const Grupo& g : {Grupo{3, "3F"}, Grupo{0, "FF"}, Grupo{1, "3D"}, Grupo{6, "42"}}) {
        S::gravaGrupo(e2, 23, g.item);
        EXPECT_EQ(e2.leMatriz(base(23) + 243, 1), hex(g.byte));
        EXPECT_EQ(S::carregaGrupo(e2, 23), g.item);
    }
    e2.setNumGrupo(23, hex("10"));
    EXPECT_EQ(S::carregaGrupo(e2, 23), -1);

    ASSERT_TRUE(S::gravaHotline(e2, 25, "*12"));
    // The 19-byte hotline field starts at +53; '*' is written as 0x2A and each digit as its value.
    EXPECT_EQ(e2.leMatriz(base(25) + 53, 19), hex("2A 01 02") + ff(16));
    EXPECT_EQ(S::carregaHotline(e2, 25), "*12");

    // Nine entries of 19 bytes starting at +72, 171 bytes in all. An empty string is written as a
    // full entry of FF.
    QStringList contatos(9);
    contatos[0] = "0800";
    contatos[8] = "*9";
    S::gravaAgendaParticular(e2, 26, contatos);
    const QByteArray agenda = e2.leMatriz(base(26) + 72, 171);
    EXPECT_EQ(agenda.left(19), hex("00 08 00 00") + ff(15));
    EXPECT_EQ(agenda.mid(19, 7 * 19), ff(7 * 19));
    EXPECT_EQ(agenda.mid(8 * 19), hex("2A 09") + ff(17));
    EXPECT_EQ(S::carregaAgendaParticular(e2, 26), contatos);
    contatos[0] = "12a"; // not a number: that entry keeps what it had
    contatos[1] = "5";
    S::gravaAgendaParticular(e2, 26, contatos);
    // Entry 0 keeps 0800 from the earlier write while entry 1 takes the new digits.
    EXPECT_EQ(S::carregaAgendaParticular(e2, 26).mid(0, 2), QStringList({"0800", "5"}));
}

TEST(ChavesRamalPabx, ValoresLigadoEDesligadoPorCampo)
{
    struct Caso { int sub; int deslocamento; quint8 ligado; quint8 desligado; };
    // Each key has its own offset in the extension block and its own on and off bytes. Several
    // keys count as on at 00, such as sub-page 12 at offset 28.
    const Caso casos[] = {{11, 22, 0x01, 0x00}, {12, 28, 0x00, 0x01}, {13, 29, 0x00, 0x01},
                          {14, 30, 0x00, 0x01}, {15, 52, 0x02, 0x00}, {16, 244, 0x00, 0x01},
                          {17, 51, 0x00, 0x01}, {20, 245, 0x00, 0x01}};
    // Ties the table to exactly these eight keys, so a key added to chaves() needs a case here.
    ASSERT_EQ(TChavesRamalPabx::chaves().size(), std::size(casos));
    for (const Caso& c : casos) {
        // A fresh image for each key, so one key's byte cannot satisfy another key's check.
        TE2PromPabx e2;
        const TChaveRamalPabx* chave = TChavesRamalPabx::daPagina(c.sub);
        ASSERT_TRUE(chave) << c.sub;
        TChavesRamalPabx::grava(e2, *chave, 22, true);
        EXPECT_EQ(quint8(e2.leMatriz(base(22) + c.deslocamento, 1).at(0)), c.ligado) << c.sub;
        EXPECT_TRUE(TChavesRamalPabx::carrega(e2, *chave, 22));
        TChavesRamalPabx::grava(e2, *chave, 22, false);
        EXPECT_EQ(quint8(e2.leMatriz(base(22) + c.deslocamento, 1).at(0)), c.desligado) << c.sub;
        EXPECT_FALSE(TChavesRamalPabx::carrega(e2, *chave, 22));
        // Any value but "on" shows the box clear.
        e2.escreveNaMatriz(base(22) + c.deslocamento, hex("05"));
        EXPECT_FALSE(TChavesRamalPabx::carrega(e2, *chave, 22)) << c.sub;
    }
    // Sub-page 18 has no key.
    EXPECT_EQ(TChavesRamalPabx::daPagina(18), nullptr);
}

TEST(ConversoesRamalPabx, NumerosFlexiveisComparadosComoArmazenados)
{
    using P = TConversoesRamalPabx::TProblemaNumeracao;
    using Campos = QList<QPair<int, QString>>;
    // Each field pairs a physical number with its typed text. indice is the position of the field
    // the problem points at, or -1 when there is none.
    struct Caso { Campos campos; P problema; int indice; };
    // When both fields of a duplicate were typed, the earlier one is reported, as in the first and
    // last cases.
    const Caso casos[] = {
        {{{20, "0201"}, {21, "201"}}, P::Repetido, 0}, // both store 00 02 00 01
        {{{23, ""}, {24, "23"}}, P::Repetido, 1},      // the empty one stores 23: point at the typed one
        {{{20, "21"}, {21, ""}}, P::Repetido, 0},
        {{{20, "200"}, {21, "0000"}}, P::Zero, 1},
        {{{20, ""}, {21, ""}, {22, "202"}}, P::Nenhum, -1},
        {{{20, "200"}, {21, "201"}, {25, "200"}}, P::Repetido, 0},
    };
    for (const Caso& c : casos) {
        const auto v = TConversoesRamalPabx::verificaNumerosFlexiveis(c.campos);
        EXPECT_EQ(v.problema, c.problema) << c.campos.first().second.toStdString();
        EXPECT_EQ(v.indice, c.indice) << c.campos.first().second.toStdString();
    }
    // An empty field stores its own physical number as text, and leading zeros are dropped.
    EXPECT_EQ(TConversoesRamalPabx::numFlexivelArmazenado("", 23), "23");
    EXPECT_EQ(TConversoesRamalPabx::numFlexivelArmazenado("0201", 20), "201");
}

} // namespace
