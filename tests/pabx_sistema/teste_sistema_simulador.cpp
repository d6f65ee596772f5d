// The trunk and system pages against rozavorovir-simulador over TCP: the real
// transport, controller, command set and progress windows.
#include "comum/aguarda.h"
#include "comum/espera_virtual.h"
#include "pabx_editor/apoio_editor.h"
#include "pabx_editor/shell_simulado_pabx.h"

#include "link/tcontrole.h"
#include "link/ttcomunicacao.h"
#include "pabx/modelo/tregistropabx.h"
#include "pabx/te2prompabx.h"
#include "ui/janelas/tjanelasprogresso.h"
#include "ui/janelas/ttfrmesperaparareconectar.h"
#include "tsimuladorprocesso.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// The shell's part, with the reset-and-reconnect after a network change (its
// countdown on a virtual clock; the editor keeps the real one).
class ShellSimulado : public ShellSimuladoPabx
{
public:
    // Records the request, resets the PABX through the controller, and stops there for DHCP. For a
    // fixed address it starts the reconnection countdown on relogioEspera, whose callback rebuilds
    // the PABX command set and connects to the new host and port. The reset always comes before
    // the countdown, so the old connection is already going when the wait begins.
    void reconectaAposMudancaDeRede(bool dhcp, const QString& host, const QString& porta) override
    {
        pedidos << QStringLiteral("%1 %2:%3").arg(dhcp).arg(host, porta);
        controle->execute(tcResetar);
        if (dhcp)
            return;
        // Dereferences relogioEspera, so SetUp must point it at a clock before any network change
        // reaches here. The test moves that clock by hand.
        TTfrmEsperaParaReconectar::chama(*relogioEspera, [this, host, porta] {
            // Same order as conectaELeTudo: commands first, then the connection. A port text that
            // is not a number, or is above 65535, becomes 0 through toUShort.
            controle->createComandos(tmPabx);
            controle->conectar(host, porta.toUShort(), 3, "1");
        });
    }
    // SetUp sets this to the fixture's relogio, which nothing else moves.
    TRelogioVirtual* relogioEspera = nullptr;
    QStringList pedidos;
};

// A file that cannot be opened reads as empty, so a log not written yet simply lacks the awaited
// trace and the poll goes on.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opened and every byte was written. A short write counts as failure.
bool grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// Each test gets a fresh temporary folder, a simulator process started on an image written there,
// the shell, a message recorder and two virtual clocks. The link objects are rebuilt per test.
class SistemaNoSimulador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops any CPU model left by an earlier test before the shell port is registered.
        TCpuPabx::FreeInstance();
        TPortas::define(static_cast<IPortaShell*>(&shell));
        TE2PromPabx img;
        img.setIDproduto("ZEPH");
        img.setVersaoBaseDados("2");
        // Twelve flexible numbers, for r from 20 to 31. Each is hex("00 02") followed by the tens
        // and units of r-20 as raw bytes. For example, r = 31 gives 11, so the bytes 1 and 1 are
        // appended. conectaELeTudo waits for all twelve, and for the field of the last one.
        for (int r = 20; r < 32; ++r)
            img.setNumFlexivel(r, hex("00 02") + char((r - 20) / 10) + char((r - 20) % 10));
        img.setNumAgendaColetiva(QByteArray(1710, char(0xFF)));
        // A failed ASSERT in SetUp stops the test before the simulator or the link exist.
        ASSERT_TRUE(grava(dir.filePath("imagem.bin"), img.getMatrizProg()));
        // Port 0 lets the simulator choose its own. conectaELeTudo reads the chosen one back
        // through sim.porta().
        ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--imagem", dir.filePath("imagem.bin"),
                                 "--dump", dir.filePath("dump.bin"), "--log", log()}))
            << sim.erros().toStdString();
        // The link and the transfer windows on a virtual clock of their own (the
        // pause before a window closes passes at once); the reconnection countdown
        // on another, moved by hand.
        comunicacao = std::make_unique<TTComunicacao>(&relogioLink);
        // The controller holds the transport by reference, which is why TearDown frees the
        // controller before the transport.
        controle = std::make_unique<TControle>(*comunicacao);
        shell.controle = controle.get();
        shell.relogioEspera = &relogio;
        // The windows share relogioLink with the transport, so the virtual waits in espera move
        // both the link and the windows' closing pauses.
        janelas = std::make_unique<TJanelasProgresso>(comunicacao.get(), relogioLink);
        TPortas::define(static_cast<IPortaProgresso*>(janelas.get()));
        registraPabx();
    }
    // Undoes SetUp in reverse. The reconnection window and the editor singleton go first, the
    // progress port is cleared before its windows are freed, and the controller is freed before
    // the transport. The shell port and the CPU model go last.
    void TearDown() override
    {
        TTfrmEsperaParaReconectar::destroiFrmEsperaParaReconectar();
        delete TTFrmProgramacaoPabx::instancia();
        TPortas::define(static_cast<IPortaProgresso*>(nullptr));
        janelas.reset();
        controle.reset();
        comunicacao.reset();
        TPortas::define(static_cast<IPortaShell*>(nullptr));
        TCpuPabx::FreeInstance();
    }
    QString log() const { return dir.filePath("log.txt"); }
    TTFrmProgramacaoPabx* editor() const { return TTFrmProgramacaoPabx::instancia(); }
    // Idle means neither transfer window is open and the link has nothing pending. clica and the
    // test's waits use it to know a page exchange has finished.
    bool ocioso() const
    {
        return !janelas->aberta(TJanelaProgresso::Download) && !janelas->aberta(TJanelaProgresso::Upload)
               && comunicacao->listaPendente().isEmpty();
    }
    // First a wait of up to 10 s for the editor and the connection. Then a virtual wait of up to
    // 20 s for the whole first read, which ends when the twelve flexible numbers are in the CPU
    // model, the link is idle, and the last field shows "211". On failure the recorded messages
    // are printed, joined by "|".
    void conectaELeTudo()
    {
        controle->createComandos(tmPabx);
        controle->conectar("127.0.0.1", sim.porta(), 3, "1");
        ASSERT_TRUE(aguarda([this] { return editor() && shell.conectado(); }, 10000));
        ASSERT_TRUE(espera([this] { return cpu().EndFlexivelRamais().size() == 12 && ocioso()
                                           && w<QLineEdit>("edtFlexRamal031")->text() == "211"; },
                           20000))
            << notificador.mensagens.join("|").toStdString();
    }
    // Clicks the editor's button for the action, then waits on the virtual clock until the page
    // exchange is over.
    bool clica(TAcaoEditorPabx acao)
    {
        QTest::mouseClick(editor()->botao(acao), Qt::LeftButton);
        return espera([this] { return ocioso(); }, 20000);
    }
    // Hands the link's clock and transport to esperaVirtual. It is used for conditions that hang
    // on link traffic or window pauses, while aguarda is used for the log file and the memo.
    bool espera(const std::function<bool()>& f, int ms)
    {
        return esperaVirtual(relogioLink, *comunicacao, f, ms);
    }
    // Re-reads the whole simulator log on each poll, so a trace counts as soon as it is anywhere
    // in the file.
    bool logTem(const QByteArray& trecho, int ms = 5000)
    {
        return aguarda([&] { return le(log()).contains(trecho); }, ms);
    }
    template <class W>
    W* w(const QString& nome) const { return editor()->findChild<W*>(nome); }
    // Clears the field and types through key events rather than setText, so the field receives
    // them as keystrokes.
    void digita(const QString& nome, const QString& texto)
    {
        auto* e = w<QLineEdit>(nome);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }
    void escolhe(const QString& combo, const QString& texto)
    {
        // findText gives -1 for an absent text, and setCurrentIndex(-1) leaves the combo with no
        // selection.
        auto* cb = w<QComboBox>(combo);
        cb->setCurrentIndex(cb->findText(texto));
    }
    static TCpuPabx& cpu() { return *TCpuPabx::getInstance(); }

    // Declared first, so it is destroyed last: the simulator, which writes its image, dump and log
    // here, is gone before the folder is removed.
    QTemporaryDir dir;
    TSimuladorProcesso sim;
    ShellSimulado shell;
    TNotificadorGravador notificador;
    // Only the reconnection countdown runs on this clock. The test moves it with avancar.
    TRelogioVirtual relogio;
    // The clock shared by the transport and the progress windows.
    TRelogioVirtual relogioLink;
    std::unique_ptr<TTComunicacao> comunicacao;
    std::unique_ptr<TControle> controle;
    std::unique_ptr<TJanelasProgresso> janelas;
};

TEST_F(SistemaNoSimulador, TroncoGeralRelogioTerminalMudancaDeRedeEReset)
{
    conectaELeTudo();

    // Trunk 2 makes outgoing calls only: its two capacity bytes at 6656.
    editor()->acaoMenu(26)->trigger();
    escolhe("cbCapacidadeTronco002", "Ligações saintes");
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarPagina));
    EXPECT_TRUE(logTem("66 1A 00 02 00 01"));

    // General settings: music on hold off, night period 22:30 to 06:15.
    editor()->acaoMenu(41)->trigger();
    // The PABX's zeros read as "on": music off, automatic night mode kept on.
    ASSERT_TRUE(w<QCheckBox>("chkMusicaEspera")->isChecked());
    // The click turns the check off, so the page sends music on hold as blocked.
    QTest::mouseClick(w<QCheckBox>("chkMusicaEspera"), Qt::LeftButton);
    ASSERT_TRUE(w<QCheckBox>("chkModoNoturnoAuto")->isChecked());
    w<QTimeEdit>("DtTmPkrHrInicial")->setTime(QTime(22, 30));
    w<QTimeEdit>("DtTmPkrHrFinal")->setTime(QTime(6, 15));
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarPagina));
    EXPECT_TRUE(logTem("66 2B 0D 01 01")); // BloqMusica at 11021
    EXPECT_TRUE(logTem("66 2B 0E 04 22 30 06 15")); // the night period in BCD

    // The clock: opening the page reads it; sending sets it.
    editor()->acaoMenu(39)->trigger();
    // Opening the page starts a read. The checks below need it finished.
    ASSERT_TRUE(espera([this] { return ocioso(); }, 10000));
    EXPECT_TRUE(logTem("RX F0 01 7B"));
    EXPECT_TRUE(w<QCalendarWidget>("dataCentral")->selectedDate().isValid());
    w<QCalendarWidget>("dataCentral")->setSelectedDate(QDate(2024, 12, 25));
    w<QTimeEdit>("DtTmPkrHrCentral")->setTime(QTime(14, 5));
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarPagina));
    EXPECT_TRUE(logTem("RX F0 07 7A 19 0C 18 03 0E 05"));
    // Only the widget changes here. Receiving the page brings back 2024-12-25, which shows that
    // the value came from the PABX's clock.
    w<QCalendarWidget>("dataCentral")->setSelectedDate(QDate(2020, 1, 1));
    ASSERT_TRUE(clica(TAcaoEditorPabx::ReceberPagina));
    EXPECT_EQ(w<QCalendarWidget>("dataCentral")->selectedDate(), QDate(2024, 12, 25));

    // The terminal: a typed packet and a dump button; the PABX's lines in the memo.
    QTest::mouseClick(w<QLabel>("Image2"), Qt::LeftButton);
    digita("edtEnvComando", "[6C][04]");
    QTest::mouseClick(w<QPushButton>("btnEnviar"), Qt::LeftButton);
    EXPECT_TRUE(logTem("RX F0 02 6C 04"));
    auto* memo = w<QPlainTextEdit>("memoTerminal");
    EXPECT_TRUE(aguarda([&] { return memo->toPlainText().contains("Modo de diagnostico 4"); }, 5000));
    ASSERT_TRUE(espera([this] { return ocioso(); }, 5000));
    QTest::mouseClick(w<QPushButton>("btnGetBuffer03"), Qt::LeftButton);
    EXPECT_TRUE(aguarda([&] { return memo->toPlainText().contains("Modo de diagnostico 7"); }, 5000));
    EXPECT_TRUE(logTem("RX F0 02 6C 07"));
    ASSERT_TRUE(espera([this] { return ocioso(); }, 5000));

    // A network change: the PABX is reset and the console reconnects, after the
    // countdown, to the new port (another simulator).
    TSimuladorProcesso novo;
    ASSERT_TRUE(novo.iniciar({"--modelo", "pabx", "--porta", "0", "--imagem", dir.filePath("imagem.bin"), "--log",
                              dir.filePath("novo.txt")}));
    editor()->acaoMenu(38)->trigger();
    const QStringList ip = {"127", "0", "0", "1"};
    for (int i = 0; i < 4; ++i)
        digita(QStringLiteral("edtIP%1").arg(i), ip.at(i));
    // 70000 is above the accepted 1 to 65535, so the send is refused with the one message checked
    // next.
    digita("edtPorta", "70000");
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarPagina));
    EXPECT_EQ(notificador.mensagens, QStringList{"Porta inválida! Informe uma porta entre 1 e 65535."});
    EXPECT_FALSE(le(log()).contains("66 36 8B")); // nothing of the page went out

    const QString porta = QString::number(novo.porta());
    digita("edtPorta", porta);
    // A true answer is set before the send, for the confirmation it asks.
    notificador.respostas = {true};
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarPagina));
    // Pads the port to five digits and writes each digit as a two-digit hex byte. For example,
    // port 4001 becomes "04001", which gives "00 04 00 00 01".
    QByteArray digitos;
    for (QChar c : QString(5 - porta.size(), '0') + porta)
        digitos += QByteArray::number(c.digitValue(), 16).rightJustified(2, '0').toUpper() + ' ';
    EXPECT_TRUE(logTem("66 36 8C 05 " + digitos.trimmed()));
    EXPECT_TRUE(logTem("66 36 91 04 7F 00 00 01"));

    // The upload window closed: reset with the empty option, then the countdown.
    ASSERT_TRUE(aguarda([this] { return !shell.pedidos.isEmpty(); }, 5000));
    EXPECT_EQ(shell.pedidos, QStringList{"0 127.0.0.1:" + porta});
    EXPECT_TRUE(logTem("RX F0 02 70 00"));
    EXPECT_TRUE(espera([this] { return !shell.conectado(); }, 5000));
    // Nothing reaches the new simulator at 14 999 ms. The single millisecond that follows
    // completes the countdown and lets the reconnection go out.
    relogio.avancar(14'999);
    EXPECT_FALSE(le(dir.filePath("novo.txt")).contains("RX F0 06 60"));
    relogio.avancar(1);
    EXPECT_TRUE(aguarda([&] { return le(dir.filePath("novo.txt")).contains("RX F0 06 60"); }, 5000));
    EXPECT_TRUE(aguarda([this] { return shell.conectado(); }, 10000));

    // "Geral" reset, confirmed: 'p' 05, and the PABX drops the console.
    ASSERT_TRUE(espera([this] { return ocioso(); }, 20000));
    escolhe("cmbBoxOpcoesDeReset", "Geral");
    notificador.respostas = {true};
    QTest::mouseClick(w<QPushButton>("btnResetar"), Qt::LeftButton);
    EXPECT_TRUE(aguarda([&] { return le(dir.filePath("novo.txt")).contains("RX F0 02 70 05"); }, 5000));
    EXPECT_TRUE(espera([this] { return !shell.conectado(); }, 5000));
    // The recorder was never cleared, so its one message is the invalid-port one from earlier.
    // Nothing else was reported after it.
    EXPECT_EQ(notificador.mensagens.size(), 1) << notificador.mensagens.join("|").toStdString();
}

} // namespace
