// Conversations with the simulator process, per model, as the console holds them.

#include "apoio_simulador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "link/tenquadrador.h"
#include "link/tpacote.h"

namespace {

// Returns an empty array when the file cannot be opened, so a missing dump fails the size check
// rather than the read.
QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parameters for one simulated model: the arguments that select it, the log-in bytes it accepts
// and refuses, its expected identification and numbering replies, and the size, layout and start
// of its memory dump.
struct CasoModelo
{
    const char* nome;
    QStringList argumentos;
    // The model byte this model accepts at log-in; byteOutroModelo is one it refuses. In every
    // case below, the refused byte is another case's accepted one.
    quint8 byteLogin;
    quint8 byteOutroModelo;
    QByteArray prefixoItem; // cabinet byte in front of the address, when the model has one
    QByteArray identificacao;
    QList<QPair<QByteArray, QByteArray>> numeracao; // 'q' data -> 'r' payload
    QByteArray inicioImagem;                        // identifier and database version
    // Exact byte size of the dumped memory image.
    int tamanho;
    // True when --dump names a folder that holds one bastidorN.bin per cabinet instead of a single
    // file.
    bool dumpEmPasta;
    QByteArray itemForaDaMemoria; // a read item past the end, when the memory is that small
};

// Makes gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const CasoModelo& c, std::ostream* os) { *os << c.nome; }

class ModeloSimulado : public ::testing::TestWithParam<CasoModelo>
{
};

// Log-in refusals, identification, numbering, and a write read back and left in
// the dump, byte for byte.
TEST_P(ModeloSimulado, loginNumeracaoLeituraEscritaEDump)
{
    const CasoModelo& c = GetParam();
    QTemporaryDir tmp;
    const QString dump = tmp.filePath(QStringLiteral("dump"));
    SimuladorConectado sim;
    // The dump is written to the given path and is read only after the process is stopped at the
    // end of the test.
    ASSERT_TRUE(sim.iniciar(c.argumentos + QStringList{QStringLiteral("--porta"), QStringLiteral("0"),
                                                       QStringLiteral("--dump"), dump}));
    TConexaoTeste& con = *sim.conexao;
    // Item addresses get the model's cabinet byte in front, so the same offsets serve models with
    // and without cabinets. An item is the prefix, a two-byte address and a one-byte length, so
    // 00000A reads 10 bytes from address 0.
    const QByteArray p = c.prefixoItem;

    // Order matters. A read before any log-in, a log-in with a wrong password and a log-in with
    // another model's byte must each be refused before the good log-in is tried.
    EXPECT_EQ(con.pedir('d', p + hx("00000A")), QList<QByteArray>{hx("6B06")}) << "leitura antes do login";
    EXPECT_EQ(con.pedir('`', loginDados(c.byteLogin, "7249")), QList<QByteArray>{hx("6B05")});
    EXPECT_EQ(con.pedir('`', loginDados(c.byteOutroModelo)), QList<QByteArray>{hx("6B04")});
    // An acknowledgement the console sends on its own gets no answer.
    ASSERT_TRUE(con.enviar('b'));
    // The accepted log-in answers with 'a' followed by the model's identification bytes.
    EXPECT_EQ(con.pedir('`', loginDados(c.byteLogin)), QList<QByteArray>{"a" + c.identificacao});

    for (const auto& [pedido, resposta] : c.numeracao)
        EXPECT_EQ(con.pedir('q', pedido), QList<QByteArray>{resposta}) << pedido.toHex().constData();

    // The first ten bytes of memory are the image identifier and database version, the same bytes
    // checked in the dump at the end.
    EXPECT_EQ(con.pedir('d', p + hx("00000A")), QList<QByteArray>{"e" + c.inicioImagem});
    // Writes A1 B2 C3 at address 0100 with length 03, which is acknowledged with 'b'. The
    // read-back reply starts with 0x65, the letter 'e'.
    EXPECT_EQ(con.pedir('f', p + hx("010003A1B2C3")), QList<QByteArray>{"b"});
    EXPECT_EQ(con.pedir('d', p + hx("010003")), QList<QByteArray>{hx("65A1B2C3")});

    // Malformed items are not answered; the next request is.
    ASSERT_TRUE(con.enviar('d', p + hx("010000")));        // length 0
    // Malformed items are sent with enviar, not pedir, because no reply may come. The later pedir
    // and pendentes() prove that none did.
    ASSERT_TRUE(con.enviar('f', p + hx("010002A1")));      // fewer data bytes than the length
    // Only the small-memory models have an out-of-range item. cond32 asks for 2 bytes at 7FFF,
    // which reaches 8000, one past its 32768 bytes. cond32lite asks for 1 byte at 8000.
    if (!c.itemForaDaMemoria.isEmpty()) {
        ASSERT_TRUE(con.enviar('d', c.itemForaDaMemoria));
    }
    // Reads the single byte at 0101, which still holds B2 from the earlier write, so the malformed
    // items changed nothing.
    EXPECT_EQ(con.pedir('d', p + hx("010101")), QList<QByteArray>{hx("65B2")});
    // Nothing is left unread, so no malformed request was answered late.
    EXPECT_EQ(con.pendentes(), 0);

    ASSERT_TRUE(sim.processo.parar());
    // For the folder-style dump only cabinet 0's file is checked, since no cabinets are configured
    // here.
    const QByteArray img = lerArquivo(c.dumpEmPasta ? QDir(dump).filePath(QStringLiteral("bastidor0.bin")) : dump);
    ASSERT_EQ(img.size(), c.tamanho);
    EXPECT_EQ(img.left(10), c.inicioImagem);
    // Offset 0x100 is the address 01 00 written above, now persisted in the image.
    EXPECT_EQ(img.mid(0x100, 3), hx("A1B2C3"));
}

// Six zero bytes that end every condominium-family identification and log-in reply in these tests.
const QByteArray reservados = QByteArray(6, '\0');

// Each case's nome becomes the test's name suffix through the final lambda.
INSTANTIATE_TEST_SUITE_P(
    Modelos, ModeloSimulado,
    ::testing::Values(
        CasoModelo{"pabx",
                   {QStringLiteral("--modelo"), QStringLiteral("pabx"), QStringLiteral("--ramais"),
                    QStringLiteral("3"), QStringLiteral("--troncos"), QStringLiteral("2"),
                    QStringLiteral("--fw"), QStringLiteral("107")},
                   0x01, 0x0E, {},
                   hx("01000700000200030002000000"),
                   {{hx("0100010003"), hx("7201001400150016")}, {hx("0200010004"), hx("720200320033")}},
                   "ZEPH" + hx("000000000002"), 262144, false, {}},
        CasoModelo{"condominio",
                   {QStringLiteral("--modelo"), QStringLiteral("condominio")},
                   0x0E, 0x1D, hx("00"),
                   hx("01030200000300") + reservados,
                   {{hx("00"), hx("7200010302000003011121354F5F6F7F8F9FAF")}},
                   "TRVN" + hx("FFFFFF000003"), 295232, true, {}},
        CasoModelo{"cond32",
                   {QStringLiteral("--modelo"), QStringLiteral("cond32")},
                   0x1D, 0x2C, hx("00"),
                   hx("01030200000200") + reservados,
                   {{hx("00"), hx("72000103020000020616263646566676" "8F9FAF")}},
                   "TRV2" + hx("FFFFFF000002"), 32768, false, hx("007FFF02")},
        CasoModelo{"cond32lite",
                   {QStringLiteral("--modelo"), QStringLiteral("cond32lite")},
                   0x2C, 0x1D, hx("00"),
                   hx("01030200000100") + reservados,
                   {{hx("00"), hx("72000103020000010616263646566676" "8F9FAF")}},
                   "TRVL" + hx("FFFFFF000001"), 32768, false, hx("00800001")}),
    [](const auto& info) { return std::string(info.param.nome); });

// Cabinets 2 and 4 present: each has its own memory, boards and image file;
// an absent cabinet is not answered.
TEST(SimuladorCondominio, bastidoresTemMemoriasPlacasEImagensProprias)
{
    QTemporaryDir tmp;
    const QString imagem = tmp.filePath(QStringLiteral("bast2.img"));
    {
        QFile f(imagem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only 100 bytes go into cabinet 2's image file, so the memory beyond offset 99 keeps its
        // factory bytes.
        f.write("TRVN" + hx("AABBCC000003") + QByteArray(90, '\x11')); // 100 bytes only
    }
    const QString dump = tmp.filePath(QStringLiteral("bastidores"));
    SimuladorConectado sim;
    // --placas and --imagem each take a cabinet number before '=', here cabinet 2.
    ASSERT_TRUE(sim.iniciar({QStringLiteral("--modelo"), QStringLiteral("condominio"),
                             QStringLiteral("--bastidores"), QStringLiteral("10"),
                             QStringLiteral("--placas"), QStringLiteral("2=0222F3F4F5F6F7F8F9FAFF"),
                             QStringLiteral("--imagem"), QStringLiteral("2=") + imagem,
                             QStringLiteral("--fw"), QStringLiteral("131"),
                             QStringLiteral("--dump"), dump}));
    TConexaoTeste& con = *sim.conexao;

    EXPECT_EQ(con.pedir('`', loginDados(0x0E)), QList<QByteArray>{hx("61010301000003") + hx("0A") + reservados});
    // Cabinet 1 is absent, so its numbering request gets no reply; pendentes() confirms this
    // below.
    ASSERT_TRUE(con.enviar('q', hx("01"))); // absent
    EXPECT_EQ(con.pedir('q', hx("04")), QList<QByteArray>{hx("7204010301000003011121354F5F6F7F8F9FAF")});
    // Cabinet 2 reports the board bytes given in --placas. Cabinet 4 gets the same defaults as the
    // single-cabinet condominio case.
    EXPECT_EQ(con.pedir('q', hx("02")), QList<QByteArray>{hx("7202010301000003") + hx("0222F3F4F5F6F7F8F9FAFF")});

    EXPECT_EQ(con.pedir('d', hx("0200000A")), QList<QByteArray>{"eTRVN" + hx("AABBCC000003")});
    // Item 02 0063 02 reads offsets 0x63 and 0x64. Offset 0x63 is the last byte of the file (11)
    // and 0x64 lies past it (FF), giving 65 11 FF.
    EXPECT_EQ(con.pedir('d', hx("02006302")), QList<QByteArray>{hx("6511FF")}) << "past the file: factory bytes";
    // The write goes only to cabinet 4. Offset 0x40 still reads FFFF on cabinet 0 and 1122 on
    // cabinet 4, and the write sent to absent cabinet 1 is dropped unanswered.
    EXPECT_EQ(con.pedir('f', hx("040040021122")), QList<QByteArray>{"b"});
    ASSERT_TRUE(con.enviar('f', hx("010040021122"))); // absent cabinet
    EXPECT_EQ(con.pedir('d', hx("00004002")), QList<QByteArray>{hx("65FFFF")});
    EXPECT_EQ(con.pedir('d', hx("04004002")), QList<QByteArray>{hx("651122")});
    EXPECT_EQ(con.pendentes(), 0);

    ASSERT_TRUE(sim.processo.parar());
    const QDir pasta(dump);
    // No file is dumped for an absent cabinet.
    EXPECT_FALSE(pasta.exists(QStringLiteral("bastidor1.bin")));
    EXPECT_EQ(lerArquivo(pasta.filePath(QStringLiteral("bastidor4.bin"))).mid(0x40, 2), hx("1122"));
    EXPECT_EQ(lerArquivo(pasta.filePath(QStringLiteral("bastidor0.bin"))).mid(0x40, 2), hx("FFFF"));
    // Cabinet 2's dump keeps the header loaded from its --imagem file.
    EXPECT_EQ(lerArquivo(pasta.filePath(QStringLiteral("bastidor2.bin"))).left(10), "TRVN" + hx("AABBCC000003"));
}

// The condominium centrals log in with the programmer password in their memory:
// a password written by the console is the one of the next log-in.
TEST(SimuladorCondominio, senhaGravadaValeNoProximoLogin)
{
    const struct
    {
        const char* modelo;
        quint8 byteLogin;
        const char* itemSenha;
    } casos[] = {{"condominio", 0x0E, "00001004"}, {"cond32", 0x1D, "00002004"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        SimuladorConectado sim;
        ASSERT_TRUE(sim.iniciar({QStringLiteral("--modelo"), QString::fromLatin1(c.modelo)}));
        TConexaoTeste& con = *sim.conexao;
        ASSERT_EQ(con.pedir('`', loginDados(c.byteLogin)).value(0).left(1), "a");
        // A second log-in while already logged in is still accepted.
        EXPECT_EQ(con.pedir('`', loginDados(c.byteLogin)).value(0).left(1), "a") << "keep-alive";
        EXPECT_EQ(con.pedir('f', hx(c.itemSenha) + hx("01020304")), QList<QByteArray>{"b"});
        // Model byte 0xFF logs off and gets a plain 'b'. After it, a read gets the same refusal as
        // before any log-in.
        EXPECT_EQ(con.pedir('`', loginDados(0xFF, "1234")), QList<QByteArray>{"b"}) << "log-off";
        EXPECT_EQ(con.pedir('d', hx(c.itemSenha)), QList<QByteArray>{hx("6B06")});
        // A password other than the written one gets the wrong-password reply; only "1234" logs
        // in.
        EXPECT_EQ(con.pedir('`', loginDados(c.byteLogin, "7248")), QList<QByteArray>{hx("6B05")});
        EXPECT_EQ(con.pedir('`', loginDados(c.byteLogin, "1234")).value(0).left(1), "a");
    }
}

// The PABX's other requests, in the order a session might send them.
TEST(SimuladorPabx, comandosDeSessaoRelogioDiagnosticoResetELogoff)
{
    SimuladorConectado sim;
    // No --modelo is given, and --senha 0042 makes the plain log-in in the first step fail.
    ASSERT_TRUE(sim.iniciar({QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--senha"),
                             QStringLiteral("0042")}));
    TConexaoTeste& con = *sim.conexao;
    const QByteArray login = loginDados(0x01, "0042");
    const struct
    {
        char letra;
        QByteArray dados;
        QList<QByteArray> respostas; // empty: not answered (checked by the next step)
    } passos[] = {
        {'`', loginDados(0x01), {hx("6B05")}},
        {'`', login, {hx("6101000500000200") + hx("0C0004000000")}},
        {'v', {}, {"b"}},
        {'g', hx("00"), {"b"}},
        {'l', hx("05"), {"b", "mModo de diagnostico 5", "mFim do diagnostico"}},
        // 15/06/2026 14:30 (a Monday: weekday 1)
        {'z', hx("0F061A000E1E"), {"b"}},
        {'{', {}, {hx("7B0F061A010E1E")}},
        {'z', hx("1E021A000E1E"), {"b"}}, // 30 February: ignored
        {'{', {}, {hx("7B0F061A010E1E")}},
        {'x', hx("0001"), {"b"}},
        {'w', {}, {}},
        {'u', {}, {"b"}},
        {'v', {}, {hx("6B06")}},
        {'`', login, {hx("6101000500000200") + hx("0C0004000000")}},
        {'p', hx("01"), {"b"}},
        {'v', {}, {hx("6B06")}},
    };
    // All steps share one session, so each depends on the state left by the earlier ones. The
    // clock read after the rejected setting still shows the first setting, and 'v' is refused
    // after both 'u' and 'p'.
    for (const auto& p : passos) {
        SCOPED_TRACE(std::string(1, p.letra) + " " + p.dados.toHex().toStdString());
        // pedir is told how many replies to wait for, for example three for the 'l' step.
        if (p.respostas.isEmpty())
            ASSERT_TRUE(con.enviar(p.letra, p.dados));
        else
            EXPECT_EQ(con.pedir(p.letra, p.dados, int(p.respostas.size())), p.respostas);
    }
    EXPECT_EQ(con.pendentes(), 0);
}

// Scripted status events flow only between 'g' 01 and 'g' 00, in script order;
// switching the flow on again restarts the script.
TEST(SimuladorEventos, roteiroCorreEnquantoOFluxoEstaLigado)
{
    QTemporaryDir tmp;
    const QString roteiro = tmp.filePath(QStringLiteral("eventos.txt"));
    {
        QFile f(roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The delays are 0, 10 and 600000 ms, so only the first two events can arrive during the
        // test.
        f.write("# ramal 21 tocando, tronco 3\n"
                "0 15 04 \"3345\"\n"
                "\n"
                "10 35 12\n"
                "600000 14 00\n");
    }
    SimuladorConectado sim;
    ASSERT_TRUE(sim.iniciar({QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--eventos"), roteiro}));
    TConexaoTeste& con = *sim.conexao;
    ASSERT_EQ(con.pedir('`', loginDados(0x01)).size(), 1);
    // Before 'g' 01 the script does not run, so 'v' gets only its own 'b'.
    EXPECT_EQ(con.pedir('v'), QList<QByteArray>{"b"}) << "no event before the flow is on";

    // Each event is sent as 'h' followed by its script bytes. That is why the second event, 35 12,
    // arrives as 68 35 12.
    const QList<QByteArray> inicio{"b", "h" + hx("1504") + "3345", hx("683512")};
    // Three replies: the 'b' for 'g' 01 and the first two scripted events.
    EXPECT_EQ(con.pedir('g', hx("01"), 3), inicio);
    EXPECT_EQ(con.pedir('g', hx("00")), QList<QByteArray>{"b"});
    // Turning the flow on again replays the script from its first event.
    EXPECT_EQ(con.pedir('g', hx("01"), 3), inicio);
    EXPECT_EQ(con.pedir('g', hx("00")), QList<QByteArray>{"b"});
}

// The pty can be reached through the --link path, which goes away at exit.
TEST(SimuladorPty, linkLevaAoPseudoTerminalESomeAoSair)
{
    QTemporaryDir tmp;
    const QString link = tmp.filePath(QStringLiteral("ttySIM0"));
    TSimuladorProcesso sim;
    // --link asks the simulator to create a symlink to the pty it opened. The test then checks
    // that the link points there and is removed when the process stops.
    ASSERT_TRUE(sim.iniciar({QStringLiteral("--modelo"), QStringLiteral("cond32"), QStringLiteral("--link"), link}))
        << sim.erros().constData();
    EXPECT_TRUE(sim.pty().startsWith(QLatin1String("/dev/")));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.pty());
    // The connection opens the link path, not the pty path, so it also proves that the link
    // resolves.
    auto con = TConexaoTeste::pty(link);
    ASSERT_TRUE(con);
    EXPECT_EQ(con->pedir('`', loginDados(0x1D)).value(0).left(1), "a");
    con.reset();
    ASSERT_TRUE(sim.parar());
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

// The console opens the pty as a serial port, closes it and opens it again
// (a reconnection): the central answers on both openings.
TEST(SimuladorPty, portaSerialAbreFechaEReabre)
{
    // Without --link, the pty path from pty() is opened directly as a serial port, twice in a row.
    TSimuladorProcesso sim;
    ASSERT_TRUE(sim.iniciar({QStringLiteral("--modelo"), QStringLiteral("condominio")})) << sim.erros().constData();
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        QSerialPort porta(sim.pty());
        porta.setBaudRate(115200);
        ASSERT_TRUE(porta.open(QIODevice::ReadWrite)) << qPrintable(porta.errorString());
        // The log-in is framed with TPacote. Replies are put back together by TEnquadrador, which
        // may need several reads before it yields a whole frame.
        porta.write(TPacote::montarPacote('`', loginDados(0x0E)));
        TEnquadrador quadros;
        QList<QByteArray> pacotes;
        QSignalSpy chegou(&porta, &QSerialPort::readyRead);
        // Waits up to 5 s for each readyRead, until at least one complete frame has come out.
        while (pacotes.isEmpty() && chegou.wait(5000))
            pacotes += quadros.alimentar(porta.readAll());
        ASSERT_EQ(pacotes.size(), 1);
        EXPECT_EQ(TPacote::desmontarPacote(pacotes[0]).left(1), "a");
        porta.close();
    }
}

} // namespace
