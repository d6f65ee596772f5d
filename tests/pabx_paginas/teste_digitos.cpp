/*
 * Checks the conversion between dialled-number text and the fixed-width byte fields of the PABX
 * image. Each digit becomes its own value, '*' and '#' keep their ASCII codes, and unused
 * positions are filled with 0xFF. Reading back skips 0xFF bytes.
 */
#include "comum/impressao_qt.h"
#include "pabx/paginas/tdigitospabx.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }
QByteArray ff(int n) { return QByteArray(n, char(0xFF)); }

TEST(DigitosPabx, NumeroParaBytesEDeVolta)
{
    struct Caso { const char* texto; int largura; QByteArray bytes; };
    // Each case must round-trip: the text gives these bytes, and the bytes read back as the same
    // text.
    const Caso casos[] = {
        {"*12", 19, hex("2A 01 02") + ff(16)},   // hotline
        {"0800", 19, hex("00 08 00 00") + ff(15)}, // speed dial: leading zeros kept
        {"#21", 19, hex("23 02 01") + ff(16)},
        {"", 19, ff(19)},                          // empty field
        {"2001", 4, hex("02 00 00 01")},           // exactly the width, no padding
        {"9", 1, hex("09")},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TDigitosPabx::digitosParaBytes(c.texto, c.largura), c.bytes) << c.texto;
        EXPECT_EQ(TDigitosPabx::bytesParaNumero(c.bytes), c.texto) << c.texto;
    }
}

TEST(DigitosPabx, EntradaInvalidaNaoGeraBytes)
{
    // Any character other than a digit, '*' or '#' rejects the whole entry, including a space, '+'
    // and full-width Unicode digits.
    for (const char* t : {"12a", "1 2", "+55", "１２"})
        EXPECT_TRUE(TDigitosPabx::digitosParaBytes(QString::fromUtf8(t), 19).isEmpty()) << t;
    EXPECT_TRUE(TDigitosPabx::digitosParaBytes("12345", 4).isEmpty()); // does not fit
    // A width of zero produces no bytes, even for empty text.
    EXPECT_TRUE(TDigitosPabx::digitosParaBytes("", 0).isEmpty());
}

TEST(DigitosPabx, LeituraPulaFFEmQualquerPosicao)
{
    EXPECT_EQ(TDigitosPabx::bytesParaNumero(hex("01 FF 02 FF")), "12");
    EXPECT_EQ(TDigitosPabx::bytesParaNumero(ff(19)), "");
    EXPECT_EQ(TDigitosPabx::bytesParaNumero({}), "");
    // A byte that is no digit reads as its decimal value.
    EXPECT_EQ(TDigitosPabx::bytesParaNumero(hex("15 FF")), "21");
}

} // namespace
