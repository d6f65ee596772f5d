/*
 * Tests the condominium status monitor, opened through TJanelaMonitorCondominio on a virtual
 * clock. It shows one tab of panels per cabinet, with texts and colours for extensions and trunks.
 * Four-byte status events take effect only once the clock has advanced 500 ms, and ringing makes a
 * panel blink. The tests also check the one-time notice per cabinet whose numbers are unknown, and
 * that a second open while a window is shown never runs its own close callback.
 */
#include "comum/notificador_gravador.h"
#include "comum/visibilidade.h"
#include "condominio/monitor/ttfrmcticondominio.h"
#include "condominio/paginas/tdigitoscondominio.h"
#include "link/trelogio.h"
#include "ui/clonagem/tclonecomponente.h"
#include "ui/janelas/tbarradestatus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Status message bytes: 'h', cabinet, physical position, status code.
QByteArray ev(int bastidor, int fisico, int status)
{
    return QByteArray(1, 'h') + char(bastidor) + char(fisico) + char(status);
}

// Cabinet 0: extensions 0..31 numbered 101.., trunks 32..48 (seventeen);
// cabinet 1 (present, numbers not read yet): extensions 0..15, trunks 16..19.
TDadosMonitorCondominio tresBastidores()
{
    TDadosMonitorCondominio d;
    d.strBastidores = "0011";
    // The editor's cabinet, so the monitor opens on tab 1.
    d.bastidorAtual = 1;
    for (int p = 0; p < 32; ++p)
        d.ramais[0] << TDigitosCondominio::entrada(TDigitosCondominio::empacotaNumFlexivel(QString::number(101 + p)), p);
    for (int t = 32; t <= 48; ++t)
        d.troncos[0] << QString::number(t);
    for (int p = 0; p < 16; ++p)
        d.ramais[1] << QStringLiteral("-%1").arg(p);
    for (int t = 16; t < 20; ++t)
        d.troncos[1] << QString::number(t);
    // Cabinet 2 has a single extension entry.
    d.ramais[2] << "-0";
    // Shown in the status bar as "1.3.2".
    d.versaoFw = "132";
    d.versaoHw = "003";
    return d;
}

class MonitorCondominio : public ::testing::Test
{
protected:
    // The clock is set before opening so the window's delays run on it, and the callback counts
    // closes.
    TTFrmCTICondominio* abre(const TDadosMonitorCondominio& d)
    {
        janela.setRelogio(&relogio);
        janela.abre(nullptr, d, [this] { ++fechamentos; });
        return janela.janela();
    }
    // Time moves only through avancar, so each delay can be checked to the millisecond.
    TRelogioVirtual relogio;
    // Collects the notices the windows show while it exists.
    TNotificadorGravador notificador;
    TJanelaMonitorCondominio janela;
    int fechamentos = 0;
};

TEST_F(MonitorCondominio, PaineisPorBastidor)
{
    TTFrmCTICondominio* m = abre(tresBastidores());
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->windowModality(), Qt::WindowModal);
    EXPECT_EQ(m->windowTitle(), "Monitor de status da TRIVANO");
    // Cabinets 0, 1 and 2 present; 3 and 4 hidden; the editor's cabinet shown.
    QTabWidget* pg = m->paginas();
    EXPECT_TRUE(pg->tabBar()->isVisible());
    EXPECT_TRUE(pg->isTabVisible(1));
    EXPECT_TRUE(pg->isTabVisible(2));
    EXPECT_FALSE(pg->isTabVisible(3));
    EXPECT_EQ(pg->currentIndex(), 1);
    EXPECT_EQ(pg->tabText(1), "Bastidor 1");

    // Cabinet 0 gets panels 0..191: extension slots, then trunk slots from 160 on.
    EXPECT_EQ(m->paineis(0).size(), 192);
    EXPECT_EQ(m->paineis(3).size(), 1); // absent cabinet: template only
    QFrame* p5 = m->painel(0, 5);
    ASSERT_TRUE(p5);
    // Object name: cabinet in two digits, position in three.
    EXPECT_EQ(p5->objectName(), "pnlBast00_005");
    EXPECT_FALSE(p5->isHidden());
    // 101 + 5.
    EXPECT_EQ(TTFrmCTICondominio::texto(p5), "106");
    EXPECT_EQ(TCloneComponente::tag(p5), 5);
    EXPECT_EQ(TTFrmCTICondominio::cor(p5), TTFrmCTICondominio::corAzul);
    // Cabinet 0's extensions stop at 31 and trunks use panels 160 and up, so panel 40 is hidden.
    EXPECT_TRUE(m->painel(0, 40)->isHidden());
    // Numbers not known: global positions between stars.
    EXPECT_EQ(TTFrmCTICondominio::texto(m->painel(1, 3)), "*179*");

    // Seventeen trunks: panels 176..191 then 160, global positions as text.
    EXPECT_EQ(TTFrmCTICondominio::texto(m->painel(0, 176)), "32");
    // The seventeenth trunk, global position 48, goes to panel 160; the tag holds the global
    // position.
    EXPECT_EQ(TCloneComponente::tag(m->painel(0, 160)), 48);
    EXPECT_EQ(TTFrmCTICondominio::cor(m->painel(0, 160)), TTFrmCTICondominio::corTronco);
    EXPECT_TRUE(m->painel(0, 161)->isHidden());
    // Cabinet 1's trunk at physical 17 shows 176 + 17 = 193, just as its extension 3 shows 176 + 3
    // = 179 between stars.
    EXPECT_EQ(TTFrmCTICondominio::texto(m->painel(1, 177)), "193");
    // 16 per column when the editor is open, 4 otherwise (here: closed).
    EXPECT_EQ(m->painel(0, 4)->y(), m->painel(0, 0)->y());

    EXPECT_TRUE(m->barraDeStatus()->conectado());
    EXPECT_EQ(m->barraDeStatus()->textoPainel(2), "Versão de firmware: 1.3.2");
}

TEST_F(MonitorCondominio, EventosColoremEPiscam)
{
    TTFrmCTICondominio* m = abre(tresBastidores());
    QFrame* r3 = m->painel(0, 3);
    // Two events in one buffer, one per cabinet.
    janela.rxStatusRamaisTronco(ev(0, 3, 0xE1) + ev(1, 18, 0xE1));
    EXPECT_EQ(TTFrmCTICondominio::cor(r3), TTFrmCTICondominio::corAzul); // not before 500 ms
    // At 499 ms nothing has changed yet; the 500th millisecond applies the event.
    relogio.avancar(499);
    EXPECT_EQ(TTFrmCTICondominio::cor(r3), TTFrmCTICondominio::corAzul);
    relogio.avancar(1);
    EXPECT_EQ(TTFrmCTICondominio::cor(r3), TTFrmCTICondominio::corVermelho);
    // The panel of the event's position can be seen, not only coloured.
    m->paginas()->setCurrentIndex(0);
    EXPECT_TRUE(inteiroNaJanela(r3));
    EXPECT_TRUE(inteiroNaJanela(m->painel(0, 0)));
    // The trunk of cabinet 1 (physical 18 = panel 178), not cabinet 0's extension 18.
    EXPECT_EQ(TTFrmCTICondominio::cor(m->painel(1, 178)), TTFrmCTICondominio::corVermelho);
    // The cabinet byte chooses the set of panels, so cabinet 0's panel 18 stays blue.
    EXPECT_EQ(TTFrmCTICondominio::cor(m->painel(0, 18)), TTFrmCTICondominio::corAzul);

    // An event for a position no panel shows changes nothing.
    janela.rxStatusRamaisTronco(ev(0, 150, 0xE0));
    relogio.avancar(500);
    // The event for position 150 is not applied, so the last status received is still 0xE1.
    EXPECT_EQ(m->status().ultimoStatusRx(), 0xE1);

    // Ringing blinks once a second; 0xEA then stops it in sky blue.
    janela.rxStatusRamaisTronco(ev(0, 7, 0xE4));
    relogio.avancar(500);
    QFrame* r7 = m->painel(0, 7);
    // The blinking list names each position as "cabinet-position".
    EXPECT_EQ(m->status().listaRamalPisca(), QStringList{"0-7"});
    QList<QColor> cores;
    // Sampled once a second, the colour alternates, so samples 0 and 2 match and sample 1 differs.
    for (int i = 0; i < 3; ++i) {
        relogio.avancar(1000);
        cores << TTFrmCTICondominio::cor(r7);
    }
    EXPECT_NE(cores[0], cores[1]);
    EXPECT_EQ(cores[0], cores[2]);
    janela.rxStatusRamaisTronco(ev(0, 7, 0xEA));
    // The stop code also waits the 500 ms before the panel returns to blue.
    relogio.avancar(500);
    EXPECT_TRUE(m->status().listaRamalPisca().isEmpty());
    EXPECT_EQ(TTFrmCTICondominio::cor(r7), TTFrmCTICondominio::corAzul);
}

TEST_F(MonitorCondominio, AvisoUmaVezPorBastidorSemNumeros)
{
    TTFrmCTICondominio* m = abre(tresBastidores());
    // Cabinet 0's numbers are known.
    m->paginas()->setCurrentIndex(0); // numbers known: no notice
    EXPECT_TRUE(notificador.mensagens.isEmpty());
    // A change made through the tab bar counts too: cabinet 2's notice comes first.
    m->paginas()->tabBar()->setCurrentIndex(2);
    m->paginas()->setCurrentIndex(1);
    // Cabinet 2 was already warned, so only two notices are recorded in total.
    m->paginas()->setCurrentIndex(2);
    ASSERT_EQ(notificador.mensagens.size(), 2);
    EXPECT_EQ(notificador.mensagens[0], "Para visualizar os números flexíveis, feche essa tela e abra a programação do "
                                        "bastidor 2 e aguarde baixar toda a programação.");
    EXPECT_EQ(notificador.mensagens[1], "Para visualizar os números flexíveis, feche essa tela e abra a programação do "
                                        "bastidor 1 e aguarde baixar toda a programação.");
}

TEST_F(MonitorCondominio, UmBastidorSemAbasEFechamentoUmaVez)
{
    // Only cabinet 0 is set, so the tab bar stays hidden.
    TDadosMonitorCondominio d;
    for (int p = 0; p < 32; ++p)
        d.ramais[0] << QStringLiteral("-%1").arg(p);
    d.editorAberto = true;
    TTFrmCTICondominio* m = abre(d);
    EXPECT_FALSE(m->paginas()->tabBar()->isVisible());
    // One cabinet (as the condominium-32 models show it): its panels in sight.
    for (int n : {0, 15, 31})
        EXPECT_TRUE(inteiroNaJanela(m->painel(0, n))) << n;
    // 16 per column with the editor open.
    EXPECT_EQ(m->painel(0, 15)->x(), m->painel(0, 0)->x());
    // Position 16 starts the second column.
    EXPECT_GT(m->painel(0, 16)->x(), m->painel(0, 0)->x());
    // A second open while the first window is shown is ignored: the total stays 1, not 11.
    janela.abre(nullptr, d, [this] { fechamentos += 10; }); // one at a time
    m->reject();
    // Deferred deletes are flushed so that existe() sees the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fechamentos, 1);
    EXPECT_FALSE(janela.existe());
}

} // namespace
