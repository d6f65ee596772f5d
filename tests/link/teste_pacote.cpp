/*
 * Checks the packet codec and the stream framer. TPacote builds frames of start byte 0xF0, a
 * length byte counting command plus data, the command, the data and a CRC over command and data,
 * and it also validates, unpacks and prints them. TEnquadrador takes arbitrary chunks of a byte
 * stream through alimentar, keeps any unfinished tail (counted by pendentes, dropped by limpar)
 * and returns each complete, valid packet as its own copy. The framer tests build their input with
 * montarPacote, so they depend on the codec being right.
 */
#include "link/tpacote.h"
#include "link/tenquadrador.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>

namespace {

// Turns spaced hex text into bytes so that tables can be written as they read, e.g. "F0 01" gives
// two bytes.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// One worked case: the command letter, the data as hex (empty for none) and the full expected
// packet as upper-case spaced hex.
struct CasoPacote {
    char comando;
    const char* dados;
    const char* pacote;
};

class PacotesTrabalhados : public ::testing::TestWithParam<CasoPacote> {};

TEST_P(PacotesTrabalhados, MontaDesmontaEValida)
{
    const auto& c = GetParam();
    const QByteArray p = TPacote::montarPacote(c.comando, hex(c.dados));
    // toHex(' ').toUpper() renders p in the table's own form, so "F0 01 75 C7" compares directly.
    EXPECT_EQ(p.toHex(' ').toUpper(), QByteArray(c.pacote));
    EXPECT_TRUE(TPacote::pacoteEValido(p));
    // Unpacking drops the start and length bytes at the front and the CRC at the end: for "F0 02
    // 67 01 6A" it returns 67 01.
    EXPECT_EQ(TPacote::desmontarPacote(p), p.mid(2, p.size() - 3));
}

INSTANTIATE_TEST_SUITE_P(Tabela, PacotesTrabalhados, ::testing::Values(
    CasoPacote{'u', "", "F0 01 75 C7"},
    CasoPacote{'v', "", "F0 01 76 25"},
    CasoPacote{'b', "", "F0 01 62 D9"},
    CasoPacote{'{', "", "F0 01 7B D8"},
    CasoPacote{'g', "01", "F0 02 67 01 6A"},
    CasoPacote{'d', "0010", "F0 03 64 00 10 A6"},
    // The condominium-32 end item always goes out as 'x', whatever the list's letter.
    CasoPacote{'f', "780001", "F0 03 78 00 01 94"},
    CasoPacote{'d', "780001", "F0 03 78 00 01 94"}));

TEST(Pacote, CrcCatalogoETabela)
{
    // "123456789" is the usual check string for CRC catalogues, so 0xA1 pins the algorithm and its
    // parameters.
    EXPECT_EQ(TPacote::calcularCRC(QByteArray("123456789")), 0xA1);
    // The overload with extra arguments, given a buffer with one leading byte, must still reach
    // the same check value.
    EXPECT_EQ(TPacote::calcularCRC(QByteArray("x123456789"), 0, 2), 0xA1);
    // An empty input leaves the CRC at zero.
    EXPECT_EQ(TPacote::calcularCRC(QByteArray()), 0x00);
}

TEST(Pacote, QualquerBitTrocadoInvalida)
{
    const QByteArray p = TPacote::montarPacote('f', hex("0132010100F0FF"));
    ASSERT_TRUE(TPacote::pacoteEValido(p));
    // Starts at byte 2, the command: flipping any single bit of the command, data or CRC must make
    // the packet fail, while the start and length bytes are not covered here.
    for (int byte = 2; byte < p.size(); ++byte)
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray q = p;
            q[byte] = char(q[byte] ^ (1 << bit));
            EXPECT_FALSE(TPacote::pacoteEValido(q)) << byte << ":" << bit;
        }
}

TEST(Pacote, DadosComF0E00SemEscape)
{
    const QByteArray dados = hex("00 10 F0 00 F0");
    const QByteArray p = TPacote::montarPacote('e', dados);
    // There is no escaping. Five data bytes give nine packet bytes (start, length, command, CRC),
    // and the data sits unchanged from offset 3 even though it holds F0 and 00.
    EXPECT_EQ(p.size(), dados.size() + 4);
    EXPECT_EQ(p.mid(3, dados.size()), dados);
}

TEST(Pacote, PayloadMaximoERecusa)
{
    // The length byte counts command plus data, so 254 data bytes make it 255, the most a byte
    // holds, and the packet is 258 bytes long. With 255 data bytes the count no longer fits, and
    // montarPacote returns an empty array.
    EXPECT_EQ(TPacote::montarPacote('f', QByteArray(254, 'A')).size(), 258);
    EXPECT_TRUE(TPacote::montarPacote('f', QByteArray(255, 'A')).isEmpty());
}

TEST(Pacote, Hexa)
{
    EXPECT_EQ(TPacote::paraHexa(hex("F0 01 75 C7")), QStringLiteral("[F0][01][75][C7]"));
}

// ---- framer ----

TEST(Enquadrador, ByteAByteEEmPedacosAleatorios)
{
    QList<QByteArray> pacotes;
    QByteArray fluxo;
    // Builds two hundred packets with data lengths 0 to 39, every fifth one ending in F0 00, and
    // joins them into one stream.
    for (int i = 0; i < 200; ++i) {
        QByteArray dados;
        const int n = i % 40;
        for (int k = 0; k < n; ++k)
            dados.append(char((i * 31 + k * 7) & 0xFF));
        if (i % 5 == 0)
            dados.append("\xF0\x00", 2); // start byte and zero inside data
        pacotes.append(TPacote::montarPacote('e', dados));
        fluxo += pacotes.back();
    }
    {
        TEnquadrador e;
        QList<QByteArray> saida;
        // Feeding one byte at a time checks that each partial tail is carried over between calls.
        for (char c : fluxo)
            saida += e.alimentar(QByteArray(1, c));
        EXPECT_EQ(saida, pacotes);
        // Nothing stays buffered once the last packet's CRC byte is in.
        EXPECT_EQ(e.pendentes(), 0);
    }
    auto* rng = QRandomGenerator::global();
    for (int rodada = 0; rodada < 20; ++rodada) {
        TEnquadrador e;
        QList<QByteArray> saida;
        for (qsizetype pos = 0; pos < fluxo.size();) {
            // Uses chunks of 1 to 300 bytes, so packets are split at random places and several may
            // complete in one call.
            const qsizetype n = qMin<qsizetype>(fluxo.size() - pos, 1 + rng->bounded(300));
            saida += e.alimentar(fluxo.mid(pos, n));
            pos += n;
        }
        EXPECT_EQ(saida, pacotes);
    }
}

TEST(Enquadrador, LixoPacotesJuntosECrcRuim)
{
    const QByteArray a = TPacote::montarPacote('e', hex("0010AB"));
    const QByteArray b = TPacote::montarPacote('b', {});
    QByteArray ruim = TPacote::montarPacote('e', hex("0011CD"));
    // Flipping the CRC's low bit leaves a frame of the right length that fails the check.
    ruim[ruim.size() - 1] = char(ruim.back() ^ 0x01);

    // Each case feeds its whole input in a single call to a fresh framer.
    struct Caso { const char* nome; QByteArray entrada; QList<QByteArray> esperado; };
    const Caso casos[] = {
        {"lixo antes", hex("00 13 55") + a, {a}},
        {"dois juntos", a + b, {a, b}},
        {"crc ruim ressincroniza", ruim + b, {b}},
        {"comprimento zero", hex("F0 00") + b, {b}},
        {"lixo entre", a + hex("77 88") + b, {a, b}},
    };
    for (const auto& c : casos) {
        TEnquadrador e;
        EXPECT_EQ(e.alimentar(c.entrada), c.esperado) << c.nome;
    }
}

TEST(Enquadrador, PacoteComF0_00NosDadosCompleta)
{
    // A serial receiver scanning backwards for the start byte never completed this one.
    const QByteArray p = TPacote::montarPacote('e', hex("00 10 F0 00"));
    TEnquadrador e;
    // The first four bytes, F0 05 65 00, announce five bytes of command and data, so nothing is
    // emitted yet. The second call must finish this same frame rather than restart at the F0
    // inside the data.
    EXPECT_TRUE(e.alimentar(p.left(4)).isEmpty());
    EXPECT_EQ(e.alimentar(p.mid(4)), QList<QByteArray>{p});
}

TEST(Enquadrador, BytesEmprestadosNaoFicamPresos)
{
    // The link hands over views of a buffer it reuses: what the framer keeps
    // (an unfinished tail) and what it hands out must be its own copies.
    const QByteArray a = TPacote::montarPacote('e', hex("0010AB"));
    const QByteArray b = TPacote::montarPacote('e', hex("0020CDEF"));
    QByteArray buffer = a + b.left(3);
    TEnquadrador e;
    // fromRawData wraps buffer without copying, and the buffer is overwritten before the results
    // are checked.
    const QList<QByteArray> primeiros = e.alimentar(QByteArray::fromRawData(buffer.constData(), buffer.size()));
    buffer.fill('\x55');
    EXPECT_EQ(primeiros, QList<QByteArray>{a});
    // The three bytes of b held as tail must survive the fill of the buffer they came from.
    EXPECT_EQ(e.pendentes(), 3);
    buffer = b.mid(3);
    EXPECT_EQ(e.alimentar(QByteArray::fromRawData(buffer.constData(), buffer.size())), QList<QByteArray>{b});
    EXPECT_EQ(e.pendentes(), 0);
}

TEST(Pacote, ValidoSoComOsBytesQueTem)
{
    const QByteArray p = TPacote::montarPacote('e', hex("0010AB"));
    EXPECT_TRUE(TPacote::pacoteEValido(p));
    // A cut packet: LEN says more than there is; the CRC covers what is there, as desmontarPacote gives it.
    for (int n = 0; n < p.size(); ++n) {
        const QByteArray cortado = p.left(n);
        // A cut is expected to be valid only when it is non-empty and its last byte equals the CRC
        // of what desmontarPacote leaves; for n == 0 the empty packet must be invalid.
        const bool esperado = !cortado.isEmpty()
                              && TPacote::calcularCRC(TPacote::desmontarPacote(cortado)) == quint8(cortado.back());
        EXPECT_EQ(TPacote::pacoteEValido(cortado), esperado) << n;
    }
}

TEST(Enquadrador, LimparDescartaParcial)
{
    const QByteArray p = TPacote::montarPacote('b', {});
    TEnquadrador e;
    // This header announces five bytes but brings only one. limpar must discard it so that p is
    // framed from its own start byte.
    e.alimentar(hex("F0 05 65"));
    e.limpar();
    EXPECT_EQ(e.alimentar(p), QList<QByteArray>{p});
}

} // namespace
