/*
 * Checks how TBufferStatusPabx cuts the PABX status stream into events and which panel effect each
 * status gives. Bytes passed to acrescenta accumulate until retiraEventos returns the complete
 * events in arrival order and leaves the buffer empty. Each event starts at an 'h' (0x68) followed
 * by a number byte and a status byte. The bytes after that, up to the next 'h', are the phone
 * text.
 */
#include "comum/impressao_qt.h"
#include "pabx/paginas/tbufferstatuspabx.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

TEST(BufferStatusPabx, SeparaEventosNaOrdemDeChegada)
{
    TBufferStatusPabx b;
    b.acrescenta(hex("68 14 08 68 16 00"));
    // 'h' is the same byte as 0x68. This event has number 0x35 (53) and status 0x12, and "3345"
    // runs to the end of the data as its phone.
    b.acrescenta(QByteArray("h\x35\x12") + "3345");
    EXPECT_FALSE(b.vazio());
    const auto ev = b.retiraEventos();
    EXPECT_TRUE(b.vazio());
    ASSERT_EQ(ev.size(), 3);
    EXPECT_EQ(ev[0].numero, 0x14);
    EXPECT_EQ(ev[0].status, 0x08);
    EXPECT_EQ(ev[0].telefone, "");
    EXPECT_EQ(ev[1].numero, 0x16);
    EXPECT_EQ(ev[1].status, 0x00);
    EXPECT_EQ(ev[2].numero, 53);
    EXPECT_EQ(ev[2].status, 0x12);
    EXPECT_EQ(ev[2].telefone, "3345");
}

TEST(BufferStatusPabx, LixoECortesNaoDesalinham)
{
    TBufferStatusPabx b;
    // Junk before the first event, a status byte equal to 'h', and a cut-off event.
    b.acrescenta(hex("55 68 15 68 33 68 14"));
    const auto ev = b.retiraEventos();
    ASSERT_EQ(ev.size(), 1);
    EXPECT_EQ(ev[0].numero, 0x15);
    EXPECT_EQ(ev[0].status, 0x68);
    EXPECT_EQ(ev[0].telefone, "3");
}

TEST(BufferStatusPabx, EfeitosPorTipoDePainel)
{
    using E = TEfeitoStatusPabx;
    struct Caso { bool ramal; quint8 status; E efeito; };
    // For extensions, 06 and 08 light red and 04 blinks. For trunks, 0B and 0C light red and 12
    // blinks. 00 is idle for both, and any other status has no effect.
    for (const Caso& c : {Caso{true, 0x00, E::Ocioso}, Caso{true, 0x06, E::Vermelho},
                          Caso{true, 0x08, E::Vermelho}, Caso{true, 0x04, E::Piscar},
                          Caso{true, 0x12, E::Nenhum}, Caso{true, 0x0B, E::Nenhum},
                          Caso{false, 0x00, E::Ocioso}, Caso{false, 0x0B, E::Vermelho},
                          Caso{false, 0x0C, E::Vermelho}, Caso{false, 0x12, E::Piscar},
                          Caso{false, 0x04, E::Nenhum}, Caso{false, 0x06, E::Nenhum}})
        EXPECT_EQ(TBufferStatusPabx::efeito(c.ramal, c.status), c.efeito)
            << c.ramal << " " << int(c.status);
    EXPECT_TRUE(TBufferStatusPabx::ehRamal(31));
    EXPECT_FALSE(TBufferStatusPabx::ehRamal(51));
}

} // namespace
