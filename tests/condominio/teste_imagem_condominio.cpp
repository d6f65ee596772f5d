/*
 * Checks the condominium central's programming image and the item lists built from it. It covers
 * parameter addresses and widths, the factory image, read and write lists for the whole
 * programming and for each page, and decoding of identification and numbering replies by the CPU
 * singleton. It also covers value conversions, file names and loading, and the checks that report
 * problems by field key. An item is a byte array: the cabinet, the address high and low bytes, a
 * length and, in write lists, the data. Almost every test calls zeraMatriz first, so the image
 * holds the factory contents before anything is changed.
 */
#include "condominio/tarmazembastidores.h"
#include "condominio/tarquivocondominio.h"
#include "condominio/tconferenciacondominio.h"
#include "condominio/tconversoescondominio.h"
#include "condominio/tcpucondominio.h"
#include "condominio/te2promcondominio.h"
#include "condominio/tsimpleaddresscondominiofactory.h"
#include "comum/impressao_qt.h"
#include "comum/primeiro_problema.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using Id = TIdParametroCondominio;
namespace C = TConversoesCondominio;

// Spaces are stripped before decoding, so "01 32" gives the two bytes 0x01 and 0x32.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// Turns each item into upper-case spaced hex, so a failing comparison prints items like "00 11 7B
// 01 05" instead of raw bytes.
QStringList emHex(const QList<QByteArray>& itens)
{
    QStringList r;
    for (const QByteArray& i : itens)
        r << QString::fromLatin1(i.toHex(' ').toUpper());
    return r;
}

// Cabinets named by a list, in order, without repeats next to each other.
QList<int> bastidoresDosItens(const QList<QByteArray>& itens)
{
    QList<int> r;
    for (const QByteArray& i : itens)
        if (r.isEmpty() || r.last() != quint8(i.at(0)))
            r << quint8(i.at(0));
    return r;
}

// Several rows follow a 184-byte record per position: the flexible number sits at offset 0 from
// 4520, the password at 3, the category at 16 and trunk blocking at 173. For example, NumFlexivel
// index 175 lands at 4520 + 32200 = 36720. Attendants are 2-byte entries right after TempFlash at
// 4475, so index 12 is at 4476 + 24 = 4500.
TEST(ParametrosCondominio, EnderecosELargurasDosItensTrabalhados)
{
    const struct
    {
        Id id;
        int indice;
        int endereco;
        int largura;
    } casos[] = {
        {Id::SenhaRozavorovir, 0, 16, 4},
        {Id::TabPermissoes, 0, 3425, 3},
        {Id::TabPermissoes, 21, 3488, 3}, // table 3, entry 2
        {Id::TabPermissoes, 49, 3572, 3},
        {Id::TempFlash, 0, 4475, 1},
        {Id::RamaisAtendRamalNumPortaria, 1, 4478, 2},
        {Id::RamaisAtendRamalNumPortaria, 12, 4500, 2}, // doorman
        {Id::HabilitaPanico, 0, 4508, 1},
        {Id::NumFlexivel, 0, 4520, 3},
        {Id::NumFlexivel, 175, 4520 + 184 * 175, 3},
        {Id::NumSenha, 1, 4523 + 184, 2},
        {Id::ConfigCategoria, 2, 4536 + 368, 1},
        {Id::BloqTronco, 52, 4693 + 184 * 52, 2},
        {Id::TabelaNumRotaSaida, 7, 36911, 1},
        {Id::TabelaVinculoRotaSaida, 2, 36924, 2}, // slot 3
        {Id::VinculoElementoRota, 0, 36936, 2},
    };
    for (const auto& c : casos) {
        // Tags each row's failures with the parameter name, because the loop reports every row
        // through the same two assertions.
        SCOPED_TRACE(parametroCondominio(c.id).nome);
        EXPECT_EQ(TE2PromCondominio::getAddrParametro(c.id, c.indice), c.endereco);
        EXPECT_EQ(parametroCondominio(c.id).largura, c.largura);
    }
    // The dedicated slot getter must agree with the generic one: slot i is at 36920 + 2 × i.
    EXPECT_EQ(TE2PromCondominio::getAddrTabelaVinculoRotaSaida(2), 36924);
    // Attendant indices 8..11 are not entries; slot 8 is past the tables.
    EXPECT_EQ(TE2PromCondominio::indices(Id::RamaisAtendRamalNumPortaria), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 12}));
    TE2PromCondominio e;
    QList<QByteArray> l;
    // Each call here asks for an index or cabinet outside what exists: slot 8, attendant 9,
    // flexible number 176 (entries run 0..175) and cabinet 5. None of them may add an item.
    e.getFormatedAddrTabelaVinculoRotaSaida(8, l, 0, true);
    e.getFormatedAddrRamaisAtendRamalNumPortaria(9, l, 0, false);
    e.getFormatedAddrNumFlexivel(176, l, 0, false);
    e.getFormatedAddrNumFlexivel(0, l, 5, false); // no cabinet 5
    EXPECT_TRUE(l.isEmpty());
    e.zeraMatriz();
    // Slot 8 would be 36920 + 16 = 36936, the first element entry, so the setter must refuse it.
    e.setTabelaVinculoRotaSaida(8, hex("01 32")); // would land on the element table
    // The element entry still holds the factory FF FF, proving the refused write touched nothing.
    EXPECT_EQ(e.getVinculoElementoRota(0), hex("FF FF"));
}

// The factory image starts with the product id and version "003", puts the system password at 16,
// and fills everything from offset 20 (16 + 4) to the end with FF.
TEST(ImagemCondominio, FabricaItensEBroadcastDoSistema)
{
    TE2PromCondominio e;
    e.zeraMatriz();
    EXPECT_EQ(e.leMatriz(0, 4), "TRVN");
    EXPECT_EQ(e.getVersaoBaseDados(), "003");
    EXPECT_EQ(e.getSenhaRozavorovir(), hex("07 02 04 08"));
    EXPECT_EQ(e.leMatriz(20, TE2PromCondominio::tamanho - 20), QByteArray(TE2PromCondominio::tamanho - 20, char(0xFF)));
    const QByteArray antes = e.getMatrizProg();
    e.escreveNaMatriz(100, {});
    // Only the size and the first 100 bytes are compared afterwards, which proves the image never
    // grows and that an empty write changes nothing.
    e.escreveNaMatriz(TE2PromCondominio::tamanho - 1, "ab"); // cut at the end, nothing outside
    EXPECT_EQ(e.getMatrizProg().size(), TE2PromCondominio::tamanho);
    EXPECT_EQ(e.getMatrizProg().left(100), antes.left(100));

    QList<QByteArray> l;
    e.getFormatedAddrIDproduto_VersaoBaseDados(l, 2);
    // Cabinet 2's id item covers address 0 for 4 bytes and its version item address 7 for 3 bytes;
    // read items carry no data.
    EXPECT_EQ(emHex(l), (QStringList{"02 00 00 04", "02 00 07 03"}));
    l.clear();
    e.setTempFlash(hex("05"));
    e.getFormatedAddrTempFlash(l, QStringLiteral("0000"), 0, true);
    // The write item carries its data: 0x117B is 4475, the flash address, length 1, then the value
    // 05.
    EXPECT_EQ(emHex(l), (QStringList{"00 11 7B 01 05"}));
    l.clear();
    // Written: cabinet 0 then every present one (0101: cabinets 1 and 3); read: the current one only.
    e.getFormatedAddrTempFlash(l, QStringLiteral("0101"), 3, true);
    EXPECT_EQ(bastidoresDosItens(l), (QList<int>{0, 1, 3}));
    l.clear();
    // A read of the same parameter names only the current cabinet, 3, even with others present.
    e.getFormatedAddrTempFlash(l, QStringLiteral("0101"), 3, false);
    EXPECT_EQ(bastidoresDosItens(l), (QList<int>{3}));
    // A refused version returns false and the stored "003" remains.
    EXPECT_EQ(e.setVersaoBaseDados("2x"), false);
    EXPECT_EQ(e.getVersaoBaseDados(), "003");
}

// The arguments after the slot list are the cabinet, the cabinet string and the flags for sending
// the password, carrying data and version 003. The first call reads with the password and
// version-3 items; the second writes with data but without either.
TEST(ImagemCondominio, ListaGeralNaOrdemDaCentral)
{
    TE2PromCondominio e;
    e.zeraMatriz();
    const QStringList ramais{"-0", "-1"};
    const QStringList troncos{"52"};
    // The string "0011" marks cabinets 1 and 2, character 3 standing for cabinet 1 and character 2
    // for cabinet 2, so system items cover cabinets 0, 1 and 2.
    const QStringList vinculos{"0", "8"}; // 8 names no slot: no item
    QList<QByteArray> leitura, escrita;
    e.getFormatedAddrAll(leitura, ramais, troncos, vinculos, 1, "0011", true, false, true);
    e.getFormatedAddrAll(escrita, ramais, troncos, vinculos, 1, "0011", false, true, false);
    // id+version, 3 x 2 extension items, trunk category and blocking, 50 permissions,
    // password, flash, 9 attendants, panic, 8 routes, one slot twice.
    EXPECT_EQ(leitura.size(), 2 + 6 + 2 + 50 + 1 + 1 + 9 + 1 + 8 + 2);
    // After id and version comes extension 0's flexible number in cabinet 1: 0x11A8 is 4520.
    EXPECT_EQ(emHex(leitura.mid(0, 3)), (QStringList{"01 00 00 04", "01 00 07 03", "01 11 A8 03"}));
    // Write without password nor version-3 items; system items for cabinets 0, 1 and 2.
    EXPECT_EQ(escrita.size(), 6 + 1 + 50 + 3 * (1 + 9 + 8 + 2));
    // Index 57 is the first item after 6 extension items, 1 trunk item and 50 permissions: cabinet
    // 0's flash at 4475, still holding the factory FF.
    EXPECT_EQ(emHex(escrita.mid(57, 1)), (QStringList{"00 11 7B 01 FF"}));
}

// A whole list made again follows what it is asked for (numbering, cabinet,
// options) and, for writing, the image as it is now.
TEST(ImagemCondominio, ListaGeralFeitaDeNovo)
{
    TE2PromCondominio e;
    e.zeraMatriz();
    const QStringList ramais{"-0", "-1"};
    const QStringList troncos{"52"};
    const QStringList vinculos{"0"};
    // Each call starts from an empty list, so the comparisons below see only one build.
    auto lista = [&](const QStringList& r, int bastidor, bool envSenha, bool comDados, bool v003) {
        QList<QByteArray> l;
        e.getFormatedAddrAll(l, r, troncos, vinculos, bastidor, "0011", envSenha, comDados, v003);
        return l;
    };
    const QList<QByteArray> leitura = lista(ramais, 1, true, false, true);
    const QList<QByteArray> escrita = lista(ramais, 1, false, true, false);
    // Building the same list twice gives the same items, so building a list does not change the
    // image.
    EXPECT_EQ(lista(ramais, 1, true, false, true), leitura);
    EXPECT_EQ(lista(ramais, 1, false, true, false), escrita);

    // The first write item is extension 0's flexible number.
    const QByteArray& item = escrita.at(0);
    // Items store the address big-endian in bytes 1 and 2, for example 0x11 0xA8 giving 4520.
    const int endereco = (quint8(item.at(1)) << 8) | quint8(item.at(2));
    // The length comes from byte 3, so the new bytes cover exactly the item's span and no
    // neighbouring field.
    const QByteArray novos(quint8(item.at(3)), '\x42');
    ASSERT_TRUE(e.escreveNaMatriz(endereco, novos));
    const QList<QByteArray> depois = lista(ramais, 1, false, true, false);
    ASSERT_EQ(depois.size(), escrita.size());
    // Write items copy the image as it is now, so only the edited item's data changes.
    EXPECT_EQ(depois.at(0).mid(4), novos);
    EXPECT_EQ(depois.mid(1), escrita.mid(1));
    // Read lists carry no data, so the edit leaves them identical.
    EXPECT_EQ(lista(ramais, 1, true, false, true), leitura);

    // Each extension contributes 3 read items, so dropping "-1" removes 3.
    EXPECT_EQ(lista(QStringList{"-0"}, 1, true, false, true).size(), leitura.size() - 3);
    // The cabinet argument becomes every item's first byte.
    EXPECT_EQ(quint8(lista(ramais, 2, true, false, true).at(0).at(0)), 2);
    // Without version 003 the two items that only that version has are left out.
    EXPECT_EQ(lista(ramais, 1, true, false, false).size(), leitura.size() - 2);
    // Asking for the password on a write adds its item, so the list grows past the plain write
    // list.
    EXPECT_GT(lista(ramais, 1, true, true, false).size(), escrita.size()); // the password too
}

// Each row gives a main page and a sub page, the direction, the flags, the expected item count and
// the cabinets named. Pages 0/0, 3/3 and 4/0 give nothing, and the system pages on write span
// cabinets 0, 1 and 2 from "0011".
TEST(PaginasCondominio, ListasPorPagina)
{
    TE2PromCondominio e;
    TContextoPaginaCondominio c;
    c.bastidorAtual = 2;
    c.strBastidores = "0011";
    c.ramais = QStringList{"-0", "-1", "-2"};
    c.troncos = QStringList{"52", "53"};
    c.numFisicoIndividual = 360;
    c.slotsVinculo = QStringList{"1"};
    const struct
    {
        int principal, sub;
        bool escrita, versao003, enviaSenha;
        int itens;
        QList<int> bastidores;
    } casos[] = {
        {0, 0, false, true, true, 0, {}},
        {1, 0, false, false, false, 3, {2}},
        {1, 1, true, false, false, 3, {2}},
        {1, 2, false, false, false, 3, {2}},
        {1, 3, false, false, false, 3, {2}},
        {2, 0, false, false, false, 2, {2}},
        {2, 0, true, true, false, 4, {2}},
        {3, 0, true, false, false, 50, {2}},
        {3, 1, false, true, true, 1 + 1 + 9 + 1, {2}},
        {3, 1, true, false, false, 3 * (1 + 9), {0, 1, 2}},
        {3, 2, true, false, false, 3 * (8 + 2), {0, 1, 2}},
        {3, 3, false, false, false, 0, {}},
        {4, 0, false, false, false, 0, {}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(k.principal).arg(k.sub).arg(k.escrita).toStdString());
        c.versao003 = k.versao003;
        c.enviaSenha = k.enviaSenha;
        QList<QByteArray> l;
        TSimpleAddressCondominioFactory::FormatedAddress(e, k.principal, k.sub, l, k.escrita, c);
        EXPECT_EQ(l.size(), k.itens);
        // Items may alternate between cabinets, so they are sorted and deduplicated before
        // comparison.
        QList<int> b = bastidoresDosItens(l);
        std::sort(b.begin(), b.end());
        b.erase(std::unique(b.begin(), b.end()), b.end());
        EXPECT_EQ(b, k.bastidores);
    }
    // Individual page of cabinet 2 with 360 chosen: position 8 of cabinet 2.
    QList<QByteArray> l;
    // Global positions hold 176 per cabinet, so 360 = 2 × 176 + 8. The page yields flexible
    // number, password and category at 5992, 5995 and 6008, offsets 0, 3 and 16 of that record.
    TSimpleAddressCondominioFactory::FormatedAddress(e, 1, 3, l, false, c);
    EXPECT_EQ(emHex(l), (QStringList{"02 17 68 03", "02 17 6B 02", "02 17 78 01"})); // 4520 + 184 x 8
}

TEST(EstadoCondominio, IdentificacaoENumeracaoFisica)
{
    // The singleton is freed first so that no state from an earlier test leaks into this one.
    TCpuCondominio::FreeInstance();
    TCpuCondominio& cpu = *TCpuCondominio::getInstance();
    const struct
    {
        quint8 mascara;
        const char* texto;
        QList<int> bastidores;
    } mascaras[] = {{0x00, "0000", {0}}, {0x0A, "1010", {0, 2, 4}}, {0x05, "0101", {0, 1, 3}}, {0x3F, "1111", {0, 1, 2, 3, 4}}};
    for (const auto& m : mascaras) {
        QByteArray a = hex("61 01 03 02 00 00 03");
        a.append(char(m.mascara));
        cpu.decodificaIdentificacao(a);
        EXPECT_EQ(cpu.fStrBastidores, m.texto);
        EXPECT_EQ(cpu.bastidores(), m.bastidores);
    }
    // A reply too short to hold the mask resets the text to "0000" rather than keeping the
    // previous cabinets.
    cpu.decodificaIdentificacao("a");
    EXPECT_EQ(cpu.fStrBastidores, "0000");

    TArmazemBastidores arm;
    // Slot 3 mixed, slot 0 extensions, slot 1 trunks, slot 4 of an unknown type, empty rest.
    const QByteArray r = hex("72 02 01 03 02 00 00 03 35 01 12 34 4F 5F 6F 7F 8F 9F AF");
    // The decoded reply gives cabinet 2 with 20 extensions and 20 trunks and records the cabinet's
    // version "132003" in the store.
    const TNumeracaoBastidor n = TCpuCondominio::decodificaNumeracaoFisica(r, arm);
    EXPECT_EQ(n.bastidor, 2);
    EXPECT_EQ(n.ramais, 4 + 16);
    EXPECT_EQ(n.troncos, 4 + 16);
    const QStringList ramais = arm.retornaListaRamaisBastidor(2);
    EXPECT_EQ(ramais.mid(0, 4), (QStringList{"-48", "-49", "-50", "-51"}));
    EXPECT_EQ(ramais.at(4), "-0");
    EXPECT_EQ(arm.retornaListaTroncosBastidor(2).mid(0, 4), (QStringList{"52", "53", "54", "55"}));
    EXPECT_EQ(arm.versao(2), "132003");
    // Too short, or a cabinet above 4: nothing changes.
    EXPECT_EQ(TCpuCondominio::decodificaNumeracaoFisica(r.left(18), arm).bastidor, -1);
    QByteArray r5 = r;
    r5[1] = 5;
    EXPECT_EQ(TCpuCondominio::decodificaNumeracaoFisica(r5, arm).bastidor, -1);
    // Neither rejected reply changed cabinet 2's list.
    EXPECT_EQ(arm.retornaListaRamaisBastidor(2), ramais);

    // Selecting the cabinet splits its stored version into firmware "132" and hardware "003" and
    // sets the version-3 flag from the hardware part.
    cpu.selecionaBastidor(2, arm);
    EXPECT_EQ(cpu.fVersaoFw, "132");
    EXPECT_EQ(cpu.fVersaoHw, "003");
    EXPECT_TRUE(cpu.fVersao003);
    EXPECT_TRUE(TCpuCondominio::versaoCompativel("003"));
    // An empty version counts as compatible, but "004" does not.
    EXPECT_TRUE(TCpuCondominio::versaoCompativel(""));
    EXPECT_FALSE(TCpuCondominio::versaoCompativel("004"));

    // Flexible numbers of the working image go into the cabinet's list.
    EXPECT_TRUE(arm.programacaoNaoFoiBaixada(2));
    cpu.E2Prom().zeraMatriz();
    cpu.E2Prom().setNumFlexivel(48, hex("00 02 01"));
    // Finishing the transfer prefixes the image's flexible number at position 48 to the "-48"
    // entry and marks the cabinet's programming as downloaded.
    cpu.concluiTransferencia(arm);
    EXPECT_EQ(arm.retornaListaRamaisBastidor(2).first(), QString::fromLatin1(hex("00 02 01")) + "-48");
    EXPECT_FALSE(arm.programacaoNaoFoiBaixada(2));
    EXPECT_TRUE(arm.existeNumNosBastidores(QString::fromLatin1(hex("00 02 01")), 0));
    TCpuCondominio::FreeInstance();
    // Building the class directly throws, so tests reach it through getInstance.
    EXPECT_THROW(TCpuCondominio(), std::runtime_error);
}

TEST(ConversoesCondominio, ValoresTrabalhados)
{
    // Flexible numbers are packed two digits a byte and right-aligned; empty text gives FF FF FF,
    // and seven digits do not fit in three bytes.
    EXPECT_EQ(C::numFlexivelParaBytes("5"), hex("00 00 05"));
    EXPECT_EQ(C::numFlexivelParaBytes("101"), hex("00 01 01"));
    EXPECT_EQ(C::numFlexivelParaBytes(""), hex("FF FF FF"));
    EXPECT_EQ(C::numFlexivelParaBytes("1234567"), std::nullopt);
    EXPECT_EQ(C::numFlexivelParaTexto(hex("00 00 05")), "5");
    EXPECT_EQ(C::numFlexivelParaTexto(hex("FF FF FF")), "");
    // Permissions are left-aligned and padded with F nibbles, so "9" gives 9F FF FF.
    EXPECT_EQ(C::permissaoParaBytes("55"), hex("55 FF FF"));
    EXPECT_EQ(C::permissaoParaBytes("9"), hex("9F FF FF"));
    EXPECT_EQ(C::permissaoParaTexto(hex("55 FF FF")), "55");
    EXPECT_EQ(C::senhaRamalParaBytes("1234"), hex("12 34"));
    EXPECT_EQ(C::senhaRamalParaBytes(""), hex("FF FF"));
    EXPECT_EQ(C::senhaRamalParaBytes("123"), std::nullopt);
    EXPECT_EQ(C::senhaProgramadorParaBytes("48"), hex("00 00 04 08"));
    // The category goes in the high nibble and the table in the low one.
    EXPECT_EQ(C::categoriaParaByte(2, 3), 0x23);
    EXPECT_EQ(C::categoriaDoByte(0xFF), 2);
    EXPECT_EQ(C::tabelaDoByte(0x23), 2);
    EXPECT_EQ(C::flashParaByte(300), 3);
    EXPECT_EQ(C::flashParaByte(1100), std::nullopt);
    EXPECT_EQ(C::flashParaTexto(0xFF), "1000");
    // posicaoGlobal(1, 130) is 176 + 130 = 306, which is 0x0132.
    EXPECT_EQ(C::posicaoGlobalParaBytes(C::posicaoGlobal(1, 130)), hex("01 32"));
    EXPECT_EQ(C::vinculoParaTexto(hex("00 2A")), "042");
    EXPECT_EQ(C::vinculoParaTexto(hex("FF FF")), "");
    EXPECT_EQ(C::elementoParaBytes(0x05), hex("FF 05"));
    // The doorman entry (index 12) is empty as 00 00, other attendants as FF FF.
    EXPECT_EQ(C::atendenteVazio(12), hex("00 00"));
    EXPECT_EQ(C::atendenteVazio(1), hex("FF FF"));
    EXPECT_EQ(C::atendenteParaPosicao(hex("00 FF")), -1);
    EXPECT_EQ(C::atendenteParaPosicao(hex("FF FF")), -1);
    // The attendant bytes read as a big-endian number: 0x01FF is 511, which is 2 × 176 + 159.
    EXPECT_EQ(C::atendenteParaPosicao(hex("01 FF")), 511); // cabinet 2, position 159
    EXPECT_EQ(C::atendenteParaPosicao(hex("02 FF")), 767);
    EXPECT_EQ(C::flashParaTexto(0), "100");
    EXPECT_EQ(C::flashParaTexto(5), "500");
    EXPECT_EQ(C::bloqTroncoParaBytes(3, true), hex("03 FF"));
    EXPECT_EQ(C::rotaParaByte(""), 0xFF);
}

// Write-back of a field nobody touched keeps the bytes that were read.
TEST(ConversoesCondominio, CampoIntocadoMantemOsBytesLidos)
{
    const struct
    {
        QByteArray lido;
        QString exibido;
        QByteArray novoSeEditado;
    } casos[] = {
        {hex("FF"), C::flashParaTexto(0xFF), hex("0A")},        // flash FF shown as 1000
        {hex("FF FF"), QString(), C::atendenteVazio(12)},        // doorman empty, FF FF kept
        {hex("FF"), QStringLiteral("0"), hex("00")},             // panic FF shown disabled
    };
    for (const auto& c : casos) {
        EXPECT_EQ(C::mantemSeInalterado(c.lido, c.exibido, c.exibido, c.novoSeEditado), c.lido);
        EXPECT_EQ(C::mantemSeInalterado(c.lido, c.exibido, c.exibido + "x", c.novoSeEditado), c.novoSeEditado);
    }
}

// The name joins the client, the image's product id, a cabinet part ("BastidorPrincipal" for 0,
// "BastidorN" otherwise) and "_v" plus the version. With the last argument 0 the cabinet part is
// left out, and a '/' becomes '_'.
TEST(ArquivoCondominio, NomeSugeridoEBastidorDoNome)
{
    TE2PromCondominio e;
    e.zeraMatriz();
    EXPECT_EQ(TArquivoCondominio::nomeSugerido("Ed. Sol", e, 0, 2), "Ed. SolTRVNBastidorPrincipal_v003.txt");
    EXPECT_EQ(TArquivoCondominio::nomeSugerido("Ed. Sol", e, 3, 2), "Ed. SolTRVNBastidor3_v003.txt");
    EXPECT_EQ(TArquivoCondominio::nomeSugerido("", e, 0, 0), "TRVN_v003.txt");
    // An image after the editor closed (NULs) or from an unknown central ('/').
    e.setIDproduto(QByteArray(4, '\0'));
    // A product id made of NULs contributes nothing, so the client name is followed directly by
    // the cabinet part.
    EXPECT_EQ(TArquivoCondominio::nomeSugerido("A/B", e, 1, 1), "A_BBastidor1_v003.txt");
    e.setIDproduto("T/VN");
    EXPECT_EQ(TArquivoCondominio::nomeSugerido("", e, 1, 1), "T_VNBastidor1_v003.txt");

    // Only the file name is examined: the directory "Bastidor3" is ignored and "BastidorPrincipal"
    // gives 0.
    EXPECT_EQ(TArquivoCondominio::bastidorDoNome("/x/Bastidor3/ClienteTRVNBastidorPrincipal_v003.txt"), 0);
    EXPECT_EQ(TArquivoCondominio::bastidorDoNome("ClienteTRVNBastidor2_v003.txt"), 2);
    EXPECT_EQ(TArquivoCondominio::bastidorDoNome("copia.txt"), std::nullopt);
}

// A refused file leaves the working image as it was (not the cabinet's saved
// copy, which is all zeros before any read).
TEST(ArquivoCondominio, ArquivoRecusadoNaoMexeNaImagem)
{
    TE2PromCondominio e;
    e.zeraMatriz();
    e.setNumFlexivel(3, hex("00 02 01"));
    const QByteArray antes = e.getMatrizProg();
    TE2PromCondominio outro;
    outro.zeraMatriz();
    QByteArray arquivo = outro.getMatrizProg();
    const QByteArray pabx = QByteArray("ZEPH") + arquivo.mid(4);
    const struct
    {
        QByteArray dados;
        QString versao;
    } recusados[] = {{pabx, ""}, {arquivo.left(1000), ""}, {arquivo, "002"}};
    for (const auto& r : recusados) {
        EXPECT_EQ(TArquivoCondominio::carrega(e, r.dados, r.versao), TArquivoCondominio::TCarga::Recusado);
        EXPECT_EQ(e.getMatrizProg(), antes);
    }
    EXPECT_EQ(TArquivoCondominio::carrega(e, arquivo, "003"), TArquivoCondominio::TCarga::Ok);
    // An accepted file replaces the whole image, including the edit made at position 3.
    EXPECT_EQ(e.getMatrizProg(), arquivo);
}

// One problem per image, each named by its field; cabinet 1 of a central with
// cabinets 0 (numbers 100..103) and 1 (positions 0..3).
TEST(ConferenciaCondominio, UmProblemaPorImagemPelaChave)
{
    TArmazemBastidores arm;
    for (int p = 0; p < 4; ++p) {
        arm.setListaRamaisBastidores(QString::fromLatin1(*C::numFlexivelParaBytes(QString::number(100 + p))),
                                     QString::number(p), 0);
        arm.setListaRamaisBastidores("", QString::number(p), 1);
    }
    const TConferenciaCondominio::TCabine cabine{1, 1, {0, 1, 2, 3}};
    // A negative entry stands for an empty number, encoded as FF FF FF.
    const auto numeros = [](TE2PromCondominio& e, QList<int> n) {
        for (int p = 0; p < n.size(); ++p)
            e.setNumFlexivel(p, *C::numFlexivelParaBytes(n[p] < 0 ? QString() : QString::number(n[p])));
    };
    // Attendant index 2 is reported with the message for number 2 passed to msgAtendenteNaoExiste,
    // and keyed [b1:2].
    const QString atendente3 = TConferenciaCondominio::msgAtendenteNaoExiste(2);
    const struct
    {
        const char* nome;
        std::function<void(TE2PromCondominio&)> altera;
        QString chave; // empty: no problem
        QString mensagem;
    } casos[] = {
        {"limpa", [](TE2PromCondominio&) {}, "", ""},
        {"atendente noutro bastidor presente",
         [](TE2PromCondominio& e) { e.setRamaisAtendRamalNumPortaria(0, C::posicaoGlobalParaBytes(C::posicaoGlobal(1, 3))); },
         "", ""},
        {"repetido noutro bastidor", [&](TE2PromCondominio& e) { numeros(e, {300, 101}); }, "NumFlexivel[b1:1]",
         "Número flexível já existe!\rNesse bastidor ou em outro."},
        // The first of the two positions is named, as the page's balloon shows it.
        {"repetido no bastidor", [&](TE2PromCondominio& e) { numeros(e, {300, 301, 300}); }, "NumFlexivel[b1:0]",
         "Número flexível já existe!\rNesse bastidor ou em outro."},
        {"zero", [&](TE2PromCondominio& e) { numeros(e, {300, 0}); }, "NumFlexivel[b1:1]",
         "Não é permitido programar número igual a zero!"},
        {"atendente sem ramal",
         [](TE2PromCondominio& e) { e.setRamaisAtendRamalNumPortaria(2, C::posicaoGlobalParaBytes(C::posicaoGlobal(2, 0))); },
         "RamaisAtendRamalNumPortaria[b1:2]", atendente3},
        {"senha de sistema em branco", [](TE2PromCondominio& e) { e.setSenhaRozavorovir(hex("FF FF FF FF")); },
         "SenhaRozavorovir[b1:0]", "Não é possível enviar programação com senha em branco!"},
        {"senha de sistema incompleta", [](TE2PromCondominio& e) { e.setSenhaRozavorovir(hex("01 02 FF FF")); },
         "SenhaRozavorovir[b1:0]", "Senha do sistema incompleta, essa senha tem que ser de 4 dígitos!"},
        {"senha de ramal incompleta", [](TE2PromCondominio& e) { e.setNumSenha(3, hex("12 FF")); },
         "NumSenha[b1:3]", "Senha deve ter 4 dígitos!"},
    };
    for (const auto& c : casos) {
        TE2PromCondominio e;
        e.zeraMatriz();
        // The baseline 300, 301, empty, 303 is free of problems, so each case's change alone
        // decides the outcome.
        numeros(e, {300, 301, -1, 303});
        e.setRamaisAtendRamalNumPortaria(12, hex("00 00")); // the empty form the console stores
        c.altera(e);
        const QList<TProblemaCampo> problemas = TConferenciaCondominio::confere(e, cabine, arm);
        esperaPrimeiroProblema(problemas, c.chave, c.mensagem, c.nome);
    }
}

// Off line a file is all a check knows: every position of its cabinet, no other cabinet.
TEST(ConferenciaCondominio, ArquivoSemCentral)
{
    TE2PromCondominio e;
    e.zeraMatriz();
    e.setNumFlexivel(170, *C::numFlexivelParaBytes("555"));
    e.setNumFlexivel(3, *C::numFlexivelParaBytes("555"));
    e.setRamaisAtendRamalNumPortaria(0, C::posicaoGlobalParaBytes(C::posicaoGlobal(4, 9)));
    const QList<TProblemaCampo> problemas = TConferenciaCondominio::confereArquivo(e.getMatrizProg(), 2);
    ASSERT_EQ(problemas.size(), 2);
    EXPECT_EQ(problemas.at(0).chave, "NumFlexivel[b2:3]");
    EXPECT_EQ(problemas.at(1).chave, "NumFlexivel[b2:170]");
    // posicaoDaChave reads the index back out of the key.
    EXPECT_EQ(TCampo::posicaoDaChave(problemas.at(1).chave), 170);
}

} // namespace
