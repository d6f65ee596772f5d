/*
 * Exercises TTComunicacao end to end, over a local TCP connection and over a pseudo-terminal
 * standing in for a serial port. An Observador registered with setObservador records each block
 * the link delivers. When the link asks it to send an item, it builds the packet with TPacote and,
 * if com is set, pushes it back through the link. Each fixture drives the peer side directly (a
 * QTcpSocket or the pty master) and waits with espera, so the link's reads, traces and signals
 * happen on the Qt event loop while the test polls. Both fixtures register the observer in SetUp,
 * before any connection is made.
 */
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "link/tpacote.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Same helper as in the packet tests: spaced hex text to bytes.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

class Observador : public IObserver, public IObserverCommand
{
public:
    // Keeps every delivered block in order, then runs the optional hook so that a test can react
    // while the link is still handling that answer.
    void recebeDados(const QByteArray& d) override
    {
        blocos << d;
        if (aoReceber)
            aoReceber(d);
    }
    void connected() override {}
    void desconectado() override {}
    void erroSocket(int) override {}
    // Records the packet built from the letter and data, and sends it only when com is set. The
    // serial fixture leaves com null, so there items are only recorded.
    void enviaItem(char c, const QByteArray& d) override
    {
        enviados << TPacote::montarPacote(c, d);
        if (com)
            com->enviar(enviados.back());
    }
    void falhaComando(char) override {}

    TTComunicacao* com = nullptr;
    QList<QByteArray> blocos;
    QList<QByteArray> enviados;
    std::function<void(const QByteArray&)> aoReceber;
};

// QTest::qWaitFor keeps processing events while polling f, for at most 5000 ms, and returns
// whether f became true.
bool espera(const std::function<bool()>& f) { return QTest::qWaitFor(f, 5000); }

class TransporteTcp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Port 0 asks the system for a free port, which is read back later with serverPort.
        ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
        com.setObservador(&obs);
        // Lets enviaItem write through the same link that is under test.
        obs.com = &com;
    }
    void conecta()
    {
        ASSERT_TRUE(com.conectar(QStringLiteral("127.0.0.1"), servidor.serverPort(), 5));
        // Accepts the peer socket first, then waits for the link to report itself open.
        ASSERT_TRUE(espera([&] { return servidor.hasPendingConnections(); }));
        par = servidor.nextPendingConnection();
        ASSERT_TRUE(espera([&] { return com.linkAberto(); }));
    }
    QByteArray lePar(int n)
    {
        QByteArray r;
        espera([&] {
            // Accumulates across polls because the bytes may arrive in several reads. After the
            // timeout it returns what it has, even if that is fewer than n bytes.
            r += par->readAll();
            return r.size() >= n;
        });
        return r;
    }

    QTcpServer servidor;
    TTComunicacao com;
    Observador obs;
    QTcpSocket* par = nullptr;
};

TEST_F(TransporteTcp, PacoteEscritoAntesDeConectarSaiAoConectar)
{
    ASSERT_TRUE(com.conectar(QStringLiteral("127.0.0.1"), servidor.serverPort(), 5));
    const QByteArray login = TPacote::montarPacote('`', hex("01 07 02 04 08"));
    // The server has not yet accepted the connection, so the link must hold this packet and write
    // it once connected.
    com.enviar(login); // still connecting
    ASSERT_TRUE(espera([&] { return servidor.hasPendingConnections(); }));
    par = servidor.nextPendingConnection();
    EXPECT_EQ(lePar(login.size()), login);
}

TEST_F(TransporteTcp, PacotePartidoEmDuasLeiturasChegaInteiro)
{
    conecta();
    const QByteArray e = TPacote::montarPacote('e', hex("01 32 01 AA"));
    const QByteArray b = TPacote::montarPacote('b', {});
    // The trace shows each read as it arrives: the first half must have been read alone.
    com.setTraceVisivel(true);
    QSignalSpy leituras(&com, &TTComunicacao::linhaTrace);
    // A garbage byte plus the first three bytes of e, short of a full packet.
    const QByteArray metade = hex("55") + e.left(3);
    par->write(metade);
    par->flush();
    // The read of this half is expected as the second trace line, which shows it was read before
    // the rest was written.
    ASSERT_TRUE(espera([&] { return leituras.size() >= 2; }));
    EXPECT_EQ(leituras.at(1).at(0).toString(), QStringLiteral("RX: ") + TPacote::paraHexa(metade));
    // Nothing is delivered from a half packet, and the leading 55 is never delivered.
    EXPECT_TRUE(obs.blocos.isEmpty());
    par->write(e.mid(3) + b);
    ASSERT_TRUE(espera([&] { return !obs.blocos.isEmpty(); }));
    // The delivered blocks, joined, are exactly e then b: the garbage was dropped and e was
    // finished from the second read.
    EXPECT_EQ(obs.blocos.join(), e + b);
}

TEST_F(TransporteTcp, TraceSoQuandoVisivel)
{
    conecta();
    QSignalSpy linhas(&com, &TTComunicacao::linhaTrace);
    const QByteArray u = hex("F0 01 75 C7");
    com.enviar(u);
    par->write(u);
    ASSERT_TRUE(espera([&] { return obs.blocos.size() == 1; }));
    // With the trace hidden, neither the send nor the receive emits a line.
    EXPECT_EQ(linhas.size(), 0);

    com.setTraceVisivel(true);
    com.enviar(u);
    par->write(u);
    ASSERT_TRUE(espera([&] { return obs.blocos.size() == 2; }));
    // Once visible there are three lines: the TX line for the send, then two lines starting with
    // RX, the last showing the received packet.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0][0].toString(), QStringLiteral("TX: [F0][01][75][C7]"));
    EXPECT_TRUE(linhas[1][0].toString().startsWith(QStringLiteral("RX: ")));
    EXPECT_EQ(linhas[2][0].toString(), QStringLiteral("RX: [F0][01][75][C7]"));
}

// While an answer is being processed the set hands over a new list and then
// confirms: that confirmation belongs to the old item, not to the new list's first.
TEST_F(TransporteTcp, ConfirmacaoAntigaNaoConfirmaListaNova)
{
    conecta();
    // Loads a one-item list. The observer records the packet it is asked to send.
    com.carregaDadosEenvia(&obs, '`', {hex("01 07 02 04 08")});
    obs.aoReceber = [&](const QByteArray&) {
        // Cleared first so that the hook runs for this answer only.
        obs.aoReceber = nullptr;
        // Loading the new list sends its first item, the second entry of enviados, before the
        // confirmation below.
        com.carregaDadosEenvia(&obs, 'q', {hex("00 00"), hex("00 01")});
        com.respostaOk();
    };
    par->write(TPacote::montarPacote('a', hex("01 03 02 00 00 02 00 0C 00 04")));
    ASSERT_TRUE(espera([&] { return obs.blocos.size() == 1; }));
    ASSERT_EQ(obs.enviados.size(), 2);
    // respostaOk was applied to the old item, so both items of the new list are still pending.
    EXPECT_EQ(com.listaPendente().size(), 2);
    // A real answer to the new item does confirm it.
    par->write(TPacote::montarPacote('r', hex("14 15")));
    // Installed before espera runs the event loop, so it is in place when the 'r' answer is read.
    // This confirmation does belong to the new list's first item.
    obs.aoReceber = [&](const QByteArray&) { com.respostaOk(); };
    ASSERT_TRUE(espera([&] { return obs.blocos.size() == 2; }));
    EXPECT_EQ(com.listaPendente().size(), 1);
    // Confirming the first item sends the second, the third packet sent overall.
    EXPECT_EQ(obs.enviados.size(), 3);
}

// ---- serial over a pseudo-terminal ----

class TransporteSerial : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char nome[256] = {};
        // openpty gives a master/slave pair. nome receives the slave's device path, which the link
        // then opens like a serial port.
        ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
        termios t{};
        tcgetattr(mestre, &t);
        // Raw mode keeps the line discipline from translating or echoing bytes, so packets pass
        // through unchanged.
        cfmakeraw(&t);
        tcsetattr(mestre, TCSANOW, &t);
        // The master is non-blocking, so the read in le returns at once when nothing is there and
        // espera keeps polling.
        fcntl(mestre, F_SETFL, fcntl(mestre, F_GETFL) | O_NONBLOCK);
        caminho = QString::fromLocal8Bit(nome);
        com.setObservador(&obs);
    }
    void TearDown() override
    {
        // Descriptors already closed by a test are set to -1 and skipped here.
        if (mestre >= 0)
            ::close(mestre);
        if (escravo >= 0)
            ::close(escravo);
    }
    // Writes straight into the master, as the device at the other end would. A short write fails
    // the test.
    void escreve(const QByteArray& b) { ASSERT_EQ(::write(mestre, b.constData(), b.size()), b.size()); }
    QByteArray le(int n)
    {
        QByteArray r;
        espera([&] {
            char buf[512];
            const ssize_t k = ::read(mestre, buf, sizeof buf);
            if (k > 0)
                r.append(buf, k);
            return r.size() >= n;
        });
        return r;
    }

    int mestre = -1, escravo = -1;
    QString caminho;
    TTComunicacao com;
    Observador obs;
};

TEST_F(TransporteSerial, AbrePeloCaminhoEnviaERecebe)
{
    ASSERT_TRUE(com.conectar(caminho, 5));
    // Connecting by a device path selects the serial transport.
    EXPECT_TRUE(com.viaSerial());
    const QByteArray v = hex("F0 01 76 25");
    com.enviar(v);
    EXPECT_EQ(le(v.size()), v);

    // Split, with F0 00 inside the data: a backward scan for the start byte never finished it.
    const QByteArray e = TPacote::montarPacote('e', hex("00 10 F0 00"));
    com.setTraceVisivel(true);
    QSignalSpy leituras(&com, &TTComunicacao::linhaTrace);
    // These are the bytes up to and including the 00 after the length, F0 05 65 00, so the frame
    // is incomplete.
    escreve(e.left(4));
    ASSERT_TRUE(espera([&] { return leituras.size() >= 2; })) << "the first half was read alone";
    EXPECT_EQ(leituras.at(1).at(0).toString(), QStringLiteral("RX: ") + TPacote::paraHexa(e.left(4)));
    EXPECT_TRUE(obs.blocos.isEmpty());
    escreve(e.mid(4) + hex("F0 01 62 D9"));
    // Waits for e plus the four-byte 'b' packet in total, however the link split them into blocks.
    ASSERT_TRUE(espera([&] { return obs.blocos.join().size() == e.size() + 4; }));
    EXPECT_EQ(obs.blocos.join(), e + hex("F0 01 62 D9"));
}

TEST_F(TransporteSerial, PortaQueNaoAbreAvisa)
{
    // Records the messages raised during the failed attempt; exactly one is expected.
    TNotificadorGravador notif;
    EXPECT_FALSE(com.conectar(QStringLiteral("/dev/nao-existe-rozavorovir"), 5));
    ASSERT_EQ(notif.mensagens.size(), 1);
    EXPECT_EQ(notif.mensagens[0], QStringLiteral("Não foi possível estabelecer a comunicação!\r"
                                                 "Verifique se outro software está usando a porta."));
}

TEST_F(TransporteSerial, ParDesligadoFechaAPortaUmaVez)
{
    ASSERT_TRUE(com.conectar(caminho, 5));
    QSignalSpy perdido(&com, &TTComunicacao::linkPerdido);
    ::close(mestre);
    // Marked as closed so that TearDown does not close it again.
    mestre = -1;
    ASSERT_TRUE(espera([&] { return !com.linkAberto(); }));
    // The extra wait lets any repeated loss report arrive before counting, since the signal must
    // come exactly once.
    QTest::qWait(50);
    EXPECT_EQ(perdido.size(), 1);
}

} // namespace
