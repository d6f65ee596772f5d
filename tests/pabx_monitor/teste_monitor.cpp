/*
 * Drives the PABX status monitor window through its port object, using a virtual clock so that all
 * timing is deterministic. Each test sets up the extensions and trunks on the shared CPU singleton
 * and opens the window through TPortaMonitorPabx. It then feeds raw status payloads through the
 * monitor registered in TPortasPabx and advances the clock. Finally it checks panel colours, the
 * blink list and the status bar. Events are held until a 500 ms tick processes them, and a
 * separate once-a-second timer toggles the colour of the panels in the blink list.
 */
#include "comum/impressao_qt.h"
#include "link/trelogio.h"
#include "pabx/comandos/portaspabx.h"
#include "ui/janelas/tbarradestatus.h"
#include "comum/visibilidade.h"
#include "pabx/monitor/tportamonitorpabx.h"
#include "pabx/monitor/ttfrmctipabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds one status record of three bytes plus optional digits: the byte 'h', the number of the
// extension or trunk, and the status. Records can be concatenated to send several events in one
// payload, and an optional telephone number in text follows the status.
QByteArray ev(int numero, int status, const QByteArray& telefone = {})
{
    return QByteArray(1, 'h') + char(numero) + char(status) + telefone;
}

// A PABX with `ramais` extensions from 20 (flexible numbers 200...) and `troncos` trunks.
class MonitorPabx : public ::testing::Test
{
protected:
    // Frees the CPU singleton so that each test starts with no extensions or trunks left over from
    // an earlier test.
    void SetUp() override { TCpuPabx::FreeInstance(); }
    void TearDown() override
    {
        // The port is destroyed while the singleton still exists, so any teardown the port runs
        // sees the configuration the test built.
        porta.reset();
        TCpuPabx::FreeInstance();
    }
    // Registers extensions as "flexible-physical" pairs (for example "200-20", "201-21") and
    // trunks as physical numbers 1 to `troncos`. It then opens the monitor through a fresh port on
    // the virtual clock. The defaults give 12 extensions and 4 trunks.
    TTFrmCTIPABX* abre(int ramais = 12, int troncos = 4)
    {
        TCpuPabx& c = *TCpuPabx::getInstance();
        for (int r = 0; r < ramais; ++r)
            c.EndFlexivelRamais() << QString("%1-%2").arg(200 + r).arg(20 + r);
        for (int t = 1; t <= troncos; ++t)
            c.EndFisicoTroncos() << QString::number(t);
        c.setVersaoFw("105");
        c.setVersaoHw("002");
        porta = std::make_unique<TPortaMonitorPabx>(nullptr, &relogio);
        // The close callback only counts calls, so the tests can check that the closing is
        // reported exactly once.
        porta->abre([this] { ++fechamentos; });
        return porta->janela();
    }
    QFrame* painel(const QString& nome) { return porta->janela()->painel(nome); }
    QColor cor(const QString& nome) { return TTFrmCTIPABX::cor(painel(nome)); }
    // Delivers the payload the way the PABX link would, through the globally registered monitor
    // port rather than the window directly.
    void chega(const QByteArray& payload) { TPortasPabx::monitor().rxStatusRamaisTronco(payload); }

    TRelogioVirtual relogio;
    std::unique_ptr<TPortaMonitorPabx> porta;
    int fechamentos = 0;
};

TEST_F(MonitorPabx, PaineisPorRamalETronco)
{
    TTFrmCTIPABX* m = abre(8, 2);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isVisible()); // shown at once, without a nested loop
    EXPECT_EQ(m->windowModality(), Qt::WindowModal);
    EXPECT_EQ(m->windowTitle(), "Monitor de status do PABX");
    EXPECT_EQ(m->size(), QSize(792, 566));
    for (int i = 0; i < 12; ++i) {
        // Builds zero-padded names pnl000 to pnl011. All twelve panels exist even with 8
        // extensions, and only the first 8 are shown.
        QFrame* p = painel(QString("pnl%1").arg(i, 3, 10, QChar('0')));
        ASSERT_TRUE(p) << i;
        EXPECT_EQ(p->isVisible(), i < 8) << i;
        if (i < 8) {
            EXPECT_EQ(TCloneComponente::tag(p), 20 + i);
            EXPECT_EQ(TTFrmCTIPABX::legenda(p), QString::number(200 + i));
            EXPECT_EQ(TTFrmCTIPABX::cor(p), TTFrmCTIPABX::corRamal);
            EXPECT_TRUE(inteiroNaJanela(p)) << i;
        }
    }
    // Columns of 4 panels.
    EXPECT_EQ(painel("pnl004")->y(), painel("pnl000")->y());
    EXPECT_GT(painel("pnl004")->x(), painel("pnl003")->x());
    // Each row is a 25-pixel panel plus a 4-pixel gap, so pnl003 sits 3 × 29 = 87 pixels below
    // pnl000.
    EXPECT_EQ(painel("pnl003")->y(), painel("pnl000")->y() + 3 * (25 + 4));
    for (int t = 1; t <= 4; ++t) {
        QFrame* p = painel(QString("pnlTronco0%1").arg(t));
        EXPECT_EQ(p->isVisible(), t <= 2) << t;
        // Trunk panels carry tag 50 plus the trunk number, so trunk 3 has tag 53.
        EXPECT_EQ(TCloneComponente::tag(p), 50 + t);
        EXPECT_EQ(TTFrmCTIPABX::legenda(p), QString("Tronco %1").arg(t));
    }
    EXPECT_EQ(m->barraDeStatus()->textoPainel(0), "Conectado");
    // The firmware version "105" set in abre is shown with its digits separated by dots.
    EXPECT_EQ(m->barraDeStatus()->textoPainel(2), "Versão de firmware: 1.0.5");
    EXPECT_EQ(m->barraDeStatus()->textoPainel(4), "");
}

TEST_F(MonitorPabx, RamalTocandoPiscaAteDesligar)
{
    TTFrmCTIPABX* m = abre();
    chega(ev(0x15, 0x04));
    // 0x15 is 21 decimal, the physical number of the second extension, so the event targets
    // pnl001.
    relogio.avancar(499);
    EXPECT_TRUE(m->listaRamalPisca().isEmpty()); // buffered until the 500 ms tick
    relogio.avancar(1);
    EXPECT_EQ(m->listaRamalPisca(), QStringList{"21"});
    EXPECT_EQ(m->ultimoStatusRx(), 0x04);
    // The blink timer ticks every second from the window's creation.
    QList<QColor> cores;
    // The clock is at 500 ms here, so the samples fall at 1000, 2000, 3000 and 4000 ms. The colour
    // alternates on each one-second tick.
    for (int s = 0; s < 4; ++s) {
        relogio.avancar(500);
        cores << cor("pnl001");
        relogio.avancar(500);
    }
    EXPECT_EQ(cores, QList<QColor>({TTFrmCTIPABX::corVermelho, TTFrmCTIPABX::corRamal, TTFrmCTIPABX::corVermelho,
                                    TTFrmCTIPABX::corRamal}));
    EXPECT_EQ(cor("pnl000"), TTFrmCTIPABX::corRamal); // the others stay idle

    // Brings the clock from 4500 to 5500 ms, past the 5000 ms tick that turns the panel red.
    relogio.avancar(1000); // red again
    chega(ev(0x15, 0x00));
    // The 6000 ms tick processes the new status, which removes the extension from the blink list
    // and restores the idle colour.
    relogio.avancar(500);
    EXPECT_TRUE(m->listaRamalPisca().isEmpty());
    EXPECT_EQ(cor("pnl001"), TTFrmCTIPABX::corRamal);
    relogio.avancar(3000);
    EXPECT_EQ(cor("pnl001"), TTFrmCTIPABX::corRamal);
}

TEST_F(MonitorPabx, TroncoPiscaEMostraOTelefone)
{
    TTFrmCTIPABX* m = abre();
    // 0x35 is 53, the tag of trunk 3, and the trailing digits appear in status bar panel 4.
    chega(ev(0x35, 0x12, "33452211"));
    relogio.avancar(500);
    EXPECT_EQ(m->listaRamalPisca(), QStringList{"53"});
    EXPECT_EQ(m->barraDeStatus()->textoPainel(4), "33452211");
    relogio.avancar(500);
    EXPECT_EQ(cor("pnlTronco03"), TTFrmCTIPABX::corVermelho);
    relogio.avancar(1000);
    EXPECT_EQ(cor("pnlTronco03"), TTFrmCTIPABX::corTronco);
    // Unlike the extension case, the test expects this status to leave the trunk panel red after
    // it leaves the blink list.
    chega(ev(0x35, 0x0B));
    relogio.avancar(500);
    EXPECT_TRUE(m->listaRamalPisca().isEmpty());
    EXPECT_EQ(cor("pnlTronco03"), TTFrmCTIPABX::corVermelho);
}

TEST_F(MonitorPabx, VariosEventosJuntosNoMesmoTique)
{
    TTFrmCTIPABX* m = abre();
    chega(ev(0x16, 0x08));
    relogio.avancar(100);
    chega(ev(0x14, 0x08) + ev(0x16, 0x00));
    // All three events are applied at the 500 ms tick in arrival order. pnl000 (0x14 = 20) turns
    // red, and pnl002 (0x16 = 22) gets 0x08 then 0x00, ending idle.
    relogio.avancar(400);
    EXPECT_EQ(cor("pnl000"), TTFrmCTIPABX::corVermelho);
    EXPECT_EQ(cor("pnl002"), TTFrmCTIPABX::corRamal); // later event wins, in arrival order
    EXPECT_EQ(m->ultimoStatusRx(), 0x00);

    // A number that names no panel: nothing changes but the telephone.
    chega(ev(0x40, 0x08, "99"));
    // 0x40 is 64, which matches no panel tag, so the last received status keeps its earlier value.
    relogio.avancar(500);
    EXPECT_EQ(m->ultimoStatusRx(), 0x00);
    EXPECT_EQ(cor("pnl000"), TTFrmCTIPABX::corVermelho);
    EXPECT_EQ(m->barraDeStatus()->textoPainel(4), "99");
}

TEST_F(MonitorPabx, MemoDeTesteEscondido)
{
    TTFrmCTIPABX* m = abre();
    auto* memo = m->findChild<QPlainTextEdit*>("memoTesteCTIpabx");
    auto* limpa = m->findChild<QPushButton*>("btnLimpaMemo");
    EXPECT_FALSE(memo->isVisible());
    chega(ev(0x14, 0x04));
    // A double-click on the image toggles the hidden test memo and its clear button.
    QTest::mouseDClick(static_cast<QWidget*>(m->image1()), Qt::LeftButton);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(limpa->isVisible());
    // The memo shows the received record as hex bytes: 'h' is 0x68, followed by number 0x14 and
    // status 0x04.
    EXPECT_EQ(memo->toPlainText(), "68 14 04");
    QTest::mouseClick(limpa, Qt::LeftButton);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    QTest::mouseDClick(static_cast<QWidget*>(m->image1()), Qt::LeftButton);
    EXPECT_FALSE(memo->isVisible());
}

TEST_F(MonitorPabx, PortaAvisaOFechamentoUmaVez)
{
    // This holds trivially because the port has not been created yet.
    EXPECT_FALSE(TPortasPabx::monitor().existe() && fechamentos == 0 && porta);
    abre();
    EXPECT_EQ(&TPortasPabx::monitor(), static_cast<IPortaMonitorPabx*>(porta.get()));
    EXPECT_TRUE(TPortasPabx::monitor().existe());
    EXPECT_TRUE(porta->visivel());
    // The window is already open, so this callback is never stored or run, which would have added
    // 100 to the count.
    porta->abre([this] { fechamentos += 100; }); // already open: no second window
    porta->fecha();
    // The window is deleted later through the event loop, so pending deferred deletes must run
    // before the close count is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fechamentos, 1);
    EXPECT_FALSE(TPortasPabx::monitor().existe());

    // Freed with its owner while open: the flow is still switched off, once.
    fechamentos = 0;
    porta->abre([this] { ++fechamentos; });
    // Destroying the port with its window open still runs the close callback once and unregisters
    // the monitor.
    porta.reset();
    EXPECT_EQ(fechamentos, 1);
    EXPECT_FALSE(TPortasPabx::monitor().existe());
}

} // namespace
