/*
 * Unit tests for condominium status decoding and digit packing. TStatusCondominio collects raw
 * bytes through acrescenta, and retiraEventos yields four-byte events (an 'h' marker, then
 * cabinet, physical number and status), skipping junk and keeping a short tail for later. efeito
 * maps a status and the previous one to a blink and colour effect, and aplica applies an event to
 * the blink list and last status. Static helpers and TDigitosCondominio cover panel numbers,
 * extension text and packed digit triplets.
 */
#include "condominio/paginas/tdigitoscondominio.h"
#include "condominio/paginas/tstatuscondominio.h"

#include <gtest/gtest.h>

namespace {

// Builds one event frame; values above 127, such as 0xE1, go in through char() and must come back
// as the same byte.
QByteArray ev(int bastidor, int fisico, int status)
{
    return QByteArray(1, 'h') + char(bastidor) + char(fisico) + char(status);
}

TEST(StatusCondominio, EventosDoBuffer)
{
    TStatusCondominio s;
    // Two events in one payload, junk before the first; a physical number equal to 'h' (104).
    s.acrescenta("xx" + ev(1, 17, 0xE1) + ev(0, 'h', 0xE0));
    const auto evs = s.retiraEventos();
    ASSERT_EQ(evs.size(), 2);
    EXPECT_EQ(evs[0].bastidor, 1);
    EXPECT_EQ(evs[0].numFisico, 17);
    EXPECT_EQ(evs[0].status, 0xE1);
    EXPECT_EQ(evs[1].numFisico, 'h');
    EXPECT_TRUE(s.vazio());

    // A tail shorter than an event waits for the rest.
    s.acrescenta(ev(2, 5, 0xE4).left(2));
    EXPECT_TRUE(s.retiraEventos().isEmpty());
    s.acrescenta(ev(2, 5, 0xE4).mid(2));
    const auto resto = s.retiraEventos();
    ASSERT_EQ(resto.size(), 1);
    EXPECT_EQ(resto[0].bastidor, 2);
    EXPECT_EQ(resto[0].status, 0xE4);

    // This text holds no 'h' marker, so it is dropped whole and the buffer ends empty.
    s.acrescenta("sem letra");
    EXPECT_TRUE(s.retiraEventos().isEmpty());
    EXPECT_TRUE(s.vazio());
}

TEST(StatusCondominio, EfeitoPorStatusEAnterior)
{
    struct Caso
    {
        quint8 status;
        std::optional<quint8> ultimo;
        bool entra, sai;
        TCorStatus cor;
    };
    // 0xEA takes its colour from the previous status: blue after none, 0xE0 or 0xE4, red after
    // 0xE1, and unchanged after an unrecognised one such as 0x33.
    const Caso casos[] = {
        {0xE0, {}, false, true, TCorStatus::Azul},
        {0xE1, {}, false, true, TCorStatus::Vermelha},
        {0xE4, {}, true, false, TCorStatus::Inalterada},
        {0xEA, {}, false, true, TCorStatus::Azul},
        {0xEA, 0xE0, false, true, TCorStatus::Azul},
        {0xEA, 0xE4, false, true, TCorStatus::Azul},
        {0xEA, 0xE1, false, true, TCorStatus::Vermelha},
        {0xEA, 0x33, false, true, TCorStatus::Inalterada},
        {0x33, {}, false, false, TCorStatus::Inalterada},
    };
    for (const Caso& c : casos) {
        const auto e = TStatusCondominio::efeito(c.status, c.ultimo);
        EXPECT_EQ(e.entraPisca, c.entra) << int(c.status);
        EXPECT_EQ(e.saiPisca, c.sai) << int(c.status);
        EXPECT_EQ(e.cor, c.cor) << int(c.status) << " after " << int(c.ultimo.value_or(0));
    }
}

TEST(StatusCondominio, PiscaEUltimoStatusSoQuandoCasa)
{
    TStatusCondominio s;
    s.aplica({1, 7, 0xE4}, true);
    // A repeated blinking event still leaves a single "cabinet-physical" entry.
    s.aplica({1, 7, 0xE4}, true);
    EXPECT_EQ(s.listaRamalPisca(), QStringList{"1-7"});
    // No panel shows it: nothing moves.
    EXPECT_EQ(s.aplica({1, 9, 0xE1}, false).cor, TCorStatus::Inalterada);
    EXPECT_EQ(s.ultimoStatusRx(), 0xE4);
    // 0xEA after 0xE4 stops the blinking, sky blue.
    EXPECT_EQ(s.aplica({1, 7, 0xEA}, true).cor, TCorStatus::Azul);
    EXPECT_TRUE(s.listaRamalPisca().isEmpty());
    EXPECT_EQ(s.ultimoStatusRx(), 0xEA);
}

TEST(StatusCondominio, PaineisDeTroncoETextos)
{
    // Seventeen trunks: panels 176..191, then 160.
    EXPECT_EQ(TStatusCondominio::painelDoTronco(0), 176);
    EXPECT_EQ(TStatusCondominio::painelDoTronco(15), 191);
    EXPECT_EQ(TStatusCondominio::painelDoTronco(16), 160);
    EXPECT_EQ(TStatusCondominio::painelDoTronco(33), 145);

    const QString comNumero = TDigitosCondominio::entrada(QByteArray("\x00\x01\x01", 3), 12);
    EXPECT_TRUE(TStatusCondominio::temFlexiveis({comNumero}));
    EXPECT_FALSE(TStatusCondominio::temFlexiveis({"-12"}));
    EXPECT_FALSE(TStatusCondominio::temFlexiveis({}));
    EXPECT_EQ(TStatusCondominio::textoRamal(comNumero, true, 0), "101");
    // The rows shown fit physical number plus 176 times the index, zero-padded between asterisks:
    // 12, then 12 + 352 = 364, then 3 + 176 = 179.
    EXPECT_EQ(TStatusCondominio::textoRamal("-12", false, 0), "*012*");
    EXPECT_EQ(TStatusCondominio::textoRamal("-12", false, 2), "*364*");
    // A position without a number in a list that has them.
    const QString vazio = TDigitosCondominio::entrada(QByteArray("\xFF\xFF\xFF", 3), 3);
    EXPECT_EQ(TStatusCondominio::textoRamal(vazio, true, 1), "*179*");

    // Each '1' marks a present cabinet by its position, counted from zero.
    EXPECT_EQ(TStatusCondominio::bastidoresPresentes("0101"), (QList<int>{1, 3}));
    EXPECT_TRUE(TStatusCondominio::bastidoresPresentes("0000").isEmpty());
}

TEST(DigitosCondominio, Empacotamento)
{
    using namespace TDigitosCondominio;
    EXPECT_EQ(empacotaNumFlexivel("101"), QByteArray("\x00\x01\x01", 3));
    // An empty number packs as all 0xFF, and an 0xFF nibble ends the digits when unpacking.
    EXPECT_EQ(empacotaNumFlexivel(""), QByteArray("\xFF\xFF\xFF", 3));
    EXPECT_EQ(empacota("9FFFFF"), QByteArray("\x9F\xFF\xFF", 3));
    EXPECT_EQ(converteByteCharParaText(QByteArray("\x55\xFF\xFF", 3)), "55");
    EXPECT_EQ(converteByteCharParaText(QByteArray("\x00\x00\x07", 3)), "000007");
    EXPECT_EQ(flexivelVisivel(entrada(QByteArray("\x00\x00\x07", 3), 4)), "7");
    EXPECT_EQ(numFisico(entrada(QByteArray("\x00\x00\x07", 3), 4)), 4);
    EXPECT_EQ(numFisico("130"), 130);
    EXPECT_EQ(suprimeZerosEsquerda("000120", false), "120");
    EXPECT_EQ(suprimeZerosEsquerda("000", false), "0");
    // The flag turns an all-zero string into an empty one instead of "0".
    EXPECT_EQ(suprimeZerosEsquerda("000", true), "");
    EXPECT_EQ(suprimeZerosEsquerda("", false), "");
}

} // namespace
