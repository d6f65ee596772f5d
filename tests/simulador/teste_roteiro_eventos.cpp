/*
 * Checks how TRoteiroEventos::interpretar turns script text into timed events. Each line that is
 * not blank or a comment must be a delay in milliseconds followed by hex byte pairs and quoted
 * text. Any bad line makes the whole result empty, with an error that names the line.
 */
#include "troteiroeventos.h"

#include <gtest/gtest.h>

namespace {

TEST(RoteiroEventos, linhasValidasDaoAtrasoEBytes)
{
    QString erro;
    // Comment and blank lines give no event, and CR before LF and tabs are accepted as separators.
    // Quoted text may touch hex bytes: "h"35 12 becomes 68 35 12.
    const auto r = TRoteiroEventos::interpretar("# comentario\n"
                                                "\n"
                                                "  0 15 04 \"3345\"\r\n"
                                                "250\t00 05 e4\n"
                                                "10 \"h\"35 12\n",
                                                &erro);
    ASSERT_TRUE(r) << qPrintable(erro);
    ASSERT_EQ(r->eventos().size(), 3);
    EXPECT_EQ(r->eventos()[0].atrasoMs, 0);
    EXPECT_EQ(r->eventos()[0].dados, QByteArray::fromHex("1504") + "3345");
    EXPECT_EQ(r->eventos()[1].atrasoMs, 250);
    EXPECT_EQ(r->eventos()[1].dados, QByteArray::fromHex("0005E4"));
    EXPECT_EQ(r->eventos()[2].dados, QByteArray::fromHex("683512"));
}

TEST(RoteiroEventos, linhasInvalidasSaoRecusadasComONumeroDaLinha)
{
    const struct
    {
        const char* texto;
        const char* linha;
    } casos[] = {
        {"15 04\n1G 04\n", "linha 2"},        // delay is not a number
        {"100\n", "linha 1"},                 // no data
        {"100 1G\n", "linha 1"},              // not hex
        {"100 150\n", "linha 1"},             // odd digit count
        {"100 15 \"33\n", "linha 1"},         // unclosed text
        {"-5 15\n", "linha 1"},               // negative delay
        {"9999999999 15\n", "linha 1"},       // delay out of range
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        QString erro;
        EXPECT_FALSE(TRoteiroEventos::interpretar(c.texto, &erro));
        EXPECT_TRUE(erro.contains(QLatin1String(c.linha))) << qPrintable(erro);
    }
    // A payload that would not fit in one packet.
    QByteArray longo = "0";
    // Builds delay 0 followed by 255 bytes of 01, which must be refused; the error pointer here is
    // nullptr.
    for (int i = 0; i < 255; ++i)
        longo += " 01";
    EXPECT_FALSE(TRoteiroEventos::interpretar(longo, nullptr));
}

} // namespace
