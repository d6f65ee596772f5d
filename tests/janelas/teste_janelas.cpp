/*
 * Tests the program's windows under Qt on a virtual clock. These cover the download and upload
 * progress windows driven by TJanelasProgresso and a TTComunicacao item list, the 15-second
 * reconnect countdown, the single system warning and the restore-data cover. They also cover
 * window placement and file-dialog sizes from TAjusteJanelas, the editor style's disabled colours,
 * and TOrigemImagem's per-cabinet record of loaded images. Closed windows are freed through
 * deferred deletion, so tests flush it with liberaPendentes before expecting a QPointer to be
 * null.
 */
#include "comum/notificador_gravador.h"
#include "ui/janelas/torigemimagem.h"
#include "link/iobserver.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "ui/janelas/ieditoraofechartransferencia.h"
#include "ui/editor/testiloeditor.h"
#include "ui/janelas/tajustejanelas.h"
#include "ui/janelas/tfechamentoadiado.h"
#include "ui/janelas/tjanelasprogresso.h"
#include "ui/janelas/ttfrmavisoversaoimcompativel.h"
#include "ui/janelas/ttfrmdownload.h"
#include "ui/janelas/ttfrmesperaparareconectar.h"
#include "ui/janelas/ttfrmresperarestaurardados.h"
#include "ui/janelas/ttfrmupload.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

void liberaPendentes()
{
    // Objects passed to deleteLater are freed only when DeferredDelete events run; this runs them
    // without an event loop, so QPointer checks see the deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Observer that keeps each item's bytes as it is sent and ignores failures.
class ItensEnviados : public IObserverCommand
{
public:
    void enviaItem(char, const QByteArray& dados) override { enviados << dados; }
    void falhaComando(char) override {}
    QList<QByteArray> enviados;
};

// Records what the windows ask of the editors, and whether the window still
// counted as open while its close handler ran.
class EditorFalso : public IEditorAoFecharTransferencia
{
public:
    // registra(this) hooks this editor into the windows' callbacks. The reference to the windows
    // lets anota tell whether any progress window still counted as open at close time.
    explicit EditorFalso(const TJanelasProgresso& j) : fJanelas(j) { registra(this); }
    void aoAbrirDownload() override { log << "abre download"; }
    void aoFecharDownload(bool falhou, bool cancelou) override { anota("download", falhou, cancelou); }
    void aoFecharUpload(bool falhou, bool cancelou) override { anota("upload", falhou, cancelou); }
    QStringList log;

private:
    void anota(const char* qual, bool falhou, bool cancelou)
    {
        // aberta=0 shows that the window no longer counted as open when the handler ran.
        log << QStringLiteral("fecha %1 falhou=%2 cancelou=%3 aberta=%4")
                   .arg(QLatin1String(qual)).arg(falhou).arg(cancelou)
                   .arg(fJanelas.aberta(TJanelaProgresso::Download) || fJanelas.aberta(TJanelaProgresso::Upload));
    }
    const TJanelasProgresso& fJanelas;
};

class Transferencia : public ::testing::Test
{
protected:
    // Closes both windows and frees them, so none outlives the fixture's clock and link.
    void TearDown() override
    {
        for (auto j : {TJanelaProgresso::Download, TJanelaProgresso::Upload})
            janelas.fecha(j);
        liberaPendentes();
    }

    // Members are built in declaration order: the clock before the link that uses it, the link
    // before the windows, and the windows before the editor that holds a reference to them.
    TRelogioVirtual relogio;
    TTComunicacao comunicacao{&relogio};
    TJanelasProgresso janelas{&comunicacao, relogio};
    EditorFalso editor{janelas};
    ItensEnviados itens;
};

const char* nomeDa(TJanelaProgresso j)
{
    return j == TJanelaProgresso::Download ? "download" : "upload";
}

} // namespace

// Runs for both windows and for both ways of closing: the Cancelar button and the caption bar.
TEST_F(Transferencia, CancelarParaOEnvioDepoisDoItemEmCursoEFecha)
{
    const struct {
        TJanelaProgresso janela;
        char letra;
        const char* legenda;
    } casos[] = {{TJanelaProgresso::Download, 'd', "Recebendo programação..."},
                 {TJanelaProgresso::Upload, 'f', "Enviando programação..."}};
    // "Cancelar", or the close button of the caption bar as the window system delivers it.
    for (const bool pelaBarra : {false, true})
    for (const auto& c : casos) {
        SCOPED_TRACE(nomeDa(c.janela));
        SCOPED_TRACE(pelaBarra ? "caption bar" : "Cancelar");
        itens.enviados.clear();
        editor.log.clear();
        // Of the three queued items, the first goes out at once; each confirmation sends the next.
        comunicacao.carregaDadosEenvia(&itens, c.letra, {"i0", "i1", "i2"});
        janelas.abre(c.janela, 3);
        QPointer<TJanelaTransferencia> j = janelas.janela(c.janela);
        ASSERT_TRUE(j);
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(j->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(j->lblTexto()->text(), QString::fromUtf8(c.legenda));

        // Only the download window calls aoAbrirDownload.
        EXPECT_EQ(editor.log, c.janela == TJanelaProgresso::Download ? QStringList{"abre download"}
                                                                     : QStringList{});
        // After this answer two items have gone out: item 0 on loading and item 1 now.
        comunicacao.respostaOk(); // item 0 confirmed, item 1 goes out
        ASSERT_EQ(itens.enviados.size(), 2);
        if (pelaBarra) {
            EXPECT_TRUE(j->windowFlags().testFlag(Qt::WindowCloseButtonHint));
            ASSERT_NE(j->windowHandle(), nullptr);
            // Closes through the QWindow, as the window system does for the caption bar's close
            // button.
            j->windowHandle()->close();
        } else {
            QTest::mouseClick(j->btnCancelar(), Qt::LeftButton);
        }

        // The window is hidden and no longer counts as open but is not freed yet. Its cancel flag
        // is set, and the editor was told cancelou=1 with aberta=0.
        EXPECT_FALSE(janelas.aberta(c.janela));
        ASSERT_TRUE(j);
        EXPECT_FALSE(j->isVisible());
        auto* d = qobject_cast<TTFrmDownload*>(j.data());
        auto* u = qobject_cast<TTfrmUpload*>(j.data());
        EXPECT_TRUE(d ? d->canceloComunicacao() : u->canceloEnvio());
        EXPECT_EQ(editor.log.last(),
                  QStringLiteral("fecha %1 falhou=0 cancelou=1 aberta=0").arg(QLatin1String(nomeDa(c.janela))));

        // The cancel lets the item in progress finish. Its answer ends the list, so item 2 is
        // never sent and the count stays at 2.
        comunicacao.respostaOk(); // the answer to item 1 ends the list
        EXPECT_EQ(itens.enviados.size(), 2);
        EXPECT_FALSE(comunicacao.enviandoLista());
        liberaPendentes();
        EXPECT_FALSE(j) << "freed once closed";
    }
}

// The failure flag is set before the close, so the editor receives falhou=1 and cancelou=0. The
// second close adds nothing.
TEST_F(Transferencia, FalhaFechaPeloControladorSemCancelar)
{
    janelas.abre(TJanelaProgresso::Download, 10);
    comunicacao.setOcorreuFalhaNaComunicacao(true);
    janelas.fecha(TJanelaProgresso::Download);
    janelas.fecha(TJanelaProgresso::Download); // already closed: nothing more
    EXPECT_EQ(editor.log, (QStringList{"abre download", "fecha download falhou=1 cancelou=0 aberta=0"}));

    // A fresh showing starts with the cancel flag clear.
    comunicacao.setOcorreuFalhaNaComunicacao(false);
    janelas.abre(TJanelaProgresso::Upload, 2);
    // Cancelling and then opening again clears canceloEnvio. mid(2) skips "abre download" and the
    // download's close entry.
    QTest::mouseClick(janelas.janela(TJanelaProgresso::Upload)->btnCancelar(), Qt::LeftButton);
    janelas.abre(TJanelaProgresso::Upload, 2);
    EXPECT_FALSE(janelas.frmUpload()->canceloEnvio());
    janelas.fecha(TJanelaProgresso::Upload);
    EXPECT_EQ(editor.log.mid(2), (QStringList{"fecha upload falhou=0 cancelou=1 aberta=0",
                                              "fecha upload falhou=0 cancelou=0 aberta=0"}));
}

TEST_F(Transferencia, BarraVaiDeZeroAoTotal)
{
    // A window with no list uses a range of 100 and steps by 10.
    TTFrmDownload avulsa(nullptr);
    EXPECT_EQ(avulsa.progressBar()->maximum(), 100);
    avulsa.stepIt();
    EXPECT_EQ(avulsa.progressBar()->value(), 10);

    janelas.abre(TJanelaProgresso::Download, 4);
    auto* barra = janelas.frmDownload()->findChild<QProgressBar*>("ProgressBar");
    ASSERT_TRUE(barra);
    EXPECT_TRUE(barra->isVisible());
    EXPECT_EQ(barra->minimum(), 0);
    EXPECT_EQ(barra->maximum(), 4);
    EXPECT_EQ(barra->value(), 0);
    QList<int> valores;
    // Six steps against a total of 4: the value stops at the total, giving 1, 2, 3, 4, 4, 4.
    for (int i = 0; i < 6; ++i) {
        janelas.avanca(TJanelaProgresso::Download, 0);
        valores << barra->value();
    }
    EXPECT_EQ(valores, (QList<int>{1, 2, 3, 4, 4, 4}));

    // Reopened for the next list: back to 0 of the new total.
    janelas.abre(TJanelaProgresso::Download, 2);
    EXPECT_EQ(barra->maximum(), 2);
    EXPECT_EQ(barra->value(), 0);

    // The command set asks for no bar (PABX date and time).
    janelas.abre(TJanelaProgresso::Upload, -1);
    EXPECT_FALSE(janelas.frmUpload()->progressBar()->isVisible());
    EXPECT_TRUE(janelas.frmUpload()->isVisible());
}

TEST_F(Transferencia, FechaUmSegundoDepoisSemBloquear)
{
    janelas.abre(TJanelaProgresso::Download, 1);
    janelas.avanca(TJanelaProgresso::Download, 1);
    // Returns at once; the close is scheduled on relogio, so it happens at 1000 ms and not at 999.
    janelas.fechaAposUmSegundo(TJanelaProgresso::Download);
    // Back at once; the window is still there and still answers.
    TTFrmDownload* j = janelas.frmDownload();
    ASSERT_TRUE(j);
    relogio.avancar(999);
    EXPECT_TRUE(janelas.aberta(TJanelaProgresso::Download));
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(editor.log.filter("fecha").isEmpty());
    relogio.avancar(1);
    EXPECT_FALSE(janelas.aberta(TJanelaProgresso::Download));
    EXPECT_EQ(editor.log.filter("fecha"), (QStringList{"fecha download falhou=0 cancelou=0 aberta=0"}));
    liberaPendentes();

    // A list that starts during the pause keeps the window.
    janelas.abre(TJanelaProgresso::Upload, 1);
    janelas.fechaAposUmSegundo(TJanelaProgresso::Upload);
    relogio.avancar(500);
    // Opening again during the pause cancels the pending close, so the window is still open 5000
    // ms later.
    janelas.abre(TJanelaProgresso::Upload, 5);
    relogio.avancar(5000);
    EXPECT_TRUE(janelas.aberta(TJanelaProgresso::Upload));

    // The pause dies with a window that closed meanwhile (a failure).
    janelas.fechaAposUmSegundo(TJanelaProgresso::Upload);
    janelas.fecha(TJanelaProgresso::Upload);
    liberaPendentes();
    relogio.avancar(2000);
    EXPECT_EQ(editor.log.filter("upload").size(), 1);
}

TEST(EsperaParaReconectar, ContaDeQuinzeAZeroEReconectaUmaVez)
{
    TRelogioVirtual relogio;
    int reconexoes = 0;
    // The callback runs when the count reaches zero.
    QPointer<TTfrmEsperaParaReconectar> j = TTfrmEsperaParaReconectar::chama(relogio, [&] { ++reconexoes; });
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->isVisible());
    // A second call returns the same window and its callback never runs; if it did, reconexoes
    // would grow by 100.
    EXPECT_EQ(TTfrmEsperaParaReconectar::chama(relogio, [&] { reconexoes += 100; }), j.data());
    QStringList mostrados{j->lblSegundos()->text()};
    // Fifteen steps of 1000 ms take the label from 15 down to 0, and the callback runs only on the
    // last step.
    for (int s = 0; s < 15; ++s) {
        EXPECT_EQ(reconexoes, 0);
        relogio.avancar(1000);
        ASSERT_TRUE(j);
        mostrados << j->lblSegundos()->text();
    }
    EXPECT_EQ(mostrados, (QStringList{"15", "14", "13", "12", "11", "10", "9", "8", "7", "6", "5", "4",
                                      "3", "2", "1", "0"}));
    EXPECT_EQ(reconexoes, 1);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(TTfrmEsperaParaReconectar::instancia(), nullptr);
    // Another 60 s after the end brings no second reconnection, and the freed window leaves j
    // null.
    relogio.avancar(60'000);
    liberaPendentes();
    EXPECT_EQ(reconexoes, 1);
    EXPECT_FALSE(j);
}

TEST(EsperaParaReconectar, DestruidaAntesDoFimNaoReconecta)
{
    TRelogioVirtual relogio;
    int reconexoes = 0;
    QPointer<TTfrmEsperaParaReconectar> j = TTfrmEsperaParaReconectar::chama(relogio, [&] { ++reconexoes; });
    relogio.avancar(7000);
    // Destroying the window at 7 s drops its countdown, so the callback never runs.
    TTfrmUpload::destroiFrmEsperaParaReconectar();
    EXPECT_EQ(TTfrmEsperaParaReconectar::instancia(), nullptr);
    relogio.avancar(60'000);
    liberaPendentes();
    EXPECT_FALSE(j);
    EXPECT_EQ(reconexoes, 0);
    TTfrmUpload::destroiFrmEsperaParaReconectar(); // none left: harmless
}

TEST(AvisoDeSistema, MostradoUmaVezMesmoPedidoDuasVezes)
{
    const QString msg = QStringLiteral("Versão da central incompatível com a versão do rozavorovir!\r"
                                       "Atualize o seu software rozavorovir.");
    // A second request with other text returns the open warning and keeps the first message. The
    // "\r" in the message is shown as a line break on the label.
    TTfrmAvisoVersaoImcompativel::chamaFrmAvisoDeSistema(msg);
    QPointer<TTfrmAvisoVersaoImcompativel> aviso = TTfrmAvisoVersaoImcompativel::instancia();
    ASSERT_TRUE(aviso);
    TTfrmAvisoVersaoImcompativel::chamaFrmAvisoDeSistema(QStringLiteral("outra"));
    EXPECT_EQ(TTfrmAvisoVersaoImcompativel::instancia(), aviso.data());
    int abertos = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        abertos += qobject_cast<TTfrmAvisoVersaoImcompativel*>(w) && w->isVisible();
    EXPECT_EQ(abertos, 1);
    EXPECT_FALSE(aviso->isModal());
    EXPECT_EQ(aviso->windowTitle(), QStringLiteral("Rozavorovir para ZOVOVUR NORVA - Aviso de sistema!"));
    EXPECT_EQ(aviso->fMensagem, msg);
    EXPECT_EQ(aviso->lblMensagem()->text(),
              QStringLiteral("Versão da central incompatível com a versão do rozavorovir!\n"
                             "Atualize o seu software rozavorovir."));

    // OK hides the warning and frees it after the deferred deletes, which also clears instancia.
    QTest::mouseClick(aviso->btnOk(), Qt::LeftButton);
    EXPECT_FALSE(aviso->isVisible());
    liberaPendentes();
    EXPECT_FALSE(aviso);
    EXPECT_EQ(TTfrmAvisoVersaoImcompativel::instancia(), nullptr);

    TTfrmAvisoVersaoImcompativel::chamaFrmAvisoDeSistema(QStringLiteral("outra"));
    aviso = TTfrmAvisoVersaoImcompativel::instancia();
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->lblMensagem()->text(), "outra");
    // Closes the current warning; the second call finds none and does nothing.
    TTfrmAvisoVersaoImcompativel::fechaFrmAvisoVersaoBaseDadosIncompativel();
    liberaPendentes();
    EXPECT_FALSE(aviso);
    TTfrmAvisoVersaoImcompativel::fechaFrmAvisoVersaoBaseDadosIncompativel();
}

TEST(RestaurarDados, CobreAJanelaPrincipalEFecha)
{
    QWidget principal;
    principal.setGeometry(100, 80, 794, 568);
    principal.show();
    // A second call returns the same window. The cover takes the main window's size, 794 by 568,
    // centred within 8 px.
    QPointer<TTFrmResperaRestaurarDados> j = TTFrmResperaRestaurarDados::chama(&principal);
    ASSERT_TRUE(j);
    EXPECT_EQ(TTFrmResperaRestaurarDados::chama(&principal), j.data());
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->windowTitle(), "Aguarde restaurando dados");
    EXPECT_EQ(j->size(), QSize(794, 568));
    // Centred up to the window frame, which the platform adds around the client area.
    EXPECT_LE((j->geometry().center() - principal.geometry().center()).manhattanLength(), 8);
    auto* painel = j->findChild<QLabel*>("pnlRestaurando");
    ASSERT_TRUE(painel);
    EXPECT_EQ(painel->text(), "Restaurando dados...");
    TTFrmResperaRestaurarDados::fecha();
    liberaPendentes();
    EXPECT_FALSE(j);
}

namespace {

bool centradoEm(const QWidget* janela, const QRect& area)
{
    // True when the frame centres lie within 4 px of each other, counting x and y distances
    // together.
    return (janela->frameGeometry().center() - area.center()).manhattanLength() <= 4;
}

} // namespace

// A window opened by another is centred on it, a window of its own on the
// screen; windows that placed themselves keep their place.
TEST(AjusteJanelas, CentraNaJanelaDonaOuNaTela)
{
    // The windows below are shown while ajuste exists.
    TAjusteJanelas ajuste;
    QWidget dono(nullptr, Qt::Window);
    dono.setFixedSize(794, 568);
    dono.move(10, 20);
    dono.show();
    // Waits until the owner is exposed, so its frame geometry is known before the child is placed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dono));

    auto* filha = new QWidget(&dono, Qt::Dialog);
    filha->setFixedSize(400, 120);
    filha->show();
    EXPECT_TRUE(centradoEm(filha, dono.frameGeometry())) << filha->frameGeometry().center().x();

    QWidget sozinha(nullptr, Qt::Window);
    sozinha.setFixedSize(600, 300);
    sozinha.show();
    // A window with no owner is centred on its screen's available area.
    EXPECT_TRUE(centradoEm(&sozinha, sozinha.screen()->availableGeometry()));

    QWidget posta(nullptr, Qt::Window);
    posta.setFixedSize(200, 100);
    posta.move(3, 5);
    posta.show();
    // A window moved before it is shown keeps that position.
    EXPECT_EQ(posta.pos(), QPoint(3, 5));
    delete filha;
}

TEST(AjusteJanelas, DialogoDeArquivoMostraOsNomes)
{
    TAjusteJanelas ajuste;
    QFileDialog d(nullptr, QStringLiteral("Abrir programação"));
    // The non-native dialog has the Qt widgets the test looks up by object name.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_GE(d.width(), TAjusteJanelas::larguraDialogoArquivo);
    EXPECT_GE(d.height(), TAjusteJanelas::alturaDialogoArquivo);
    auto* lista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(lista, nullptr);
    EXPECT_GE(lista->header()->sectionSize(0), TAjusteJanelas::larguraColunaNome);
    d.reject();
}

// A disabled list inside the editors' group boxes (the boss/secretary choices)
// must not look like an enabled one.
TEST(EstiloEditor, CampoDesabilitadoPareceDesabilitado)
{
    QWidget janela;
    // The window is marked with editorModelo, and then the editor style and palette are installed
    // on it.
    janela.setProperty("editorModelo", true);
    TEstiloEditor::instala();
    TEstiloEditor::aplicaPaleta(&janela);
    auto* grupo = new QGroupBox(QStringLiteral("Chefe / secretária"), &janela);
    auto* lista = new QComboBox(grupo);
    lista->addItem(QStringLiteral("21"));
    auto* rotulo = new QLabel(QStringLiteral("Ramal secretária:"), grupo);
    auto* l = new QVBoxLayout(grupo);
    l->addWidget(rotulo);
    l->addWidget(lista);
    janela.show();
    for (QWidget* w : std::initializer_list<QWidget*>{lista, rotulo}) {
        w->ensurePolished();
        const QPalette p = w->palette();
        // The list's text uses ButtonText and the label's uses WindowText; in each, the disabled
        // colour must differ from the active one.
        const QPalette::ColorRole papel = w == lista ? QPalette::ButtonText : QPalette::WindowText;
        EXPECT_NE(p.color(QPalette::Disabled, papel), p.color(QPalette::Active, papel)) << w->metaObject()->className();
    }
}

namespace {

// Each cabinet's image is judged on its own: a whole read of one cabinet, or a
// failed one, says nothing about another; a new connection forgets them all.
TEST(OrigemImagem, PorBastidor)
{
    TNotificadorGravador notif;
    // novaConexao clears every cabinet. Cabinet 2 is then read whole and closed with neither
    // failure nor cancel, so it becomes sendable.
    TOrigemImagem::novaConexao();
    TOrigemImagem::defineParte(2);
    TOrigemImagem::leituraTotalIniciada();
    TOrigemImagem::downloadFechado(false, false);
    EXPECT_TRUE(TOrigemImagem::permiteEnvio());

    struct Caso { int parte; bool falhou, cancelou, lida; };
    // Cabinet 0 fails, cabinet 1 is cancelled and cabinet 3 is read. Only cabinet 3 counts as
    // loaded, and each starts unloaded.
    const Caso casos[] = {{0, true, false, false}, {1, false, true, false}, {3, false, false, true}};
    for (const Caso& c : casos) {
        TOrigemImagem::defineParte(c.parte);
        EXPECT_FALSE(TOrigemImagem::carregada()) << c.parte;
        TOrigemImagem::leituraTotalIniciada();
        TOrigemImagem::downloadFechado(c.falhou, c.cancelou);
        EXPECT_EQ(TOrigemImagem::carregada(), c.lida) << c.parte;
    }
    // The read of cabinet 3 did not make cabinet 0 sendable.
    TOrigemImagem::defineParte(0);
    notif.mensagens.clear();
    // Cabinet 0 was never read, so sending is refused with the not-loaded message.
    EXPECT_FALSE(TOrigemImagem::permiteEnvio());
    EXPECT_EQ(notif.mensagens, QStringList{QString::fromUtf8(TOrigemImagem::msgImagemNaoCarregada)});
    TOrigemImagem::defineParte(2);
    EXPECT_TRUE(TOrigemImagem::carregada());
    TOrigemImagem::novaConexao();
    EXPECT_FALSE(TOrigemImagem::carregada());
    // A new connection also goes back to cabinet 0.
    EXPECT_EQ(TOrigemImagem::parte(), 0);
    // Off line nothing is guarded: a file opened counts as loaded.
    TOrigemImagem::arquivoAberto();
    EXPECT_TRUE(TOrigemImagem::carregada());
}

} // namespace
