/*
 * Exercises the main window's status-bar text helper and, through the AmbienteShell fixture, the
 * window itself: its starting shape and pages, its refusal to close while the component reports a
 * connection, the page switches the shell component asks for, and the cabinets tab built from a
 * mask and torn down again. The last two tests replace the fixture's window with one wired to a
 * real TTComunicacao, so trace lines emitted on that transport reach the memo mmo2 and the session
 * record that "Salvar log…" writes out.
 */
#include "ambienteshell.h"

#include "link/ttcomunicacao.h"
#include "register/taplicacao.h"
#include "ui/janelas/tbarradestatus.h"
#include "ui/janelas/tbarradestatusutils.h"
#include "ui/modelos/tjanelasmodelo.h"

#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QStackedWidget>
#include <memory>

namespace {

// Panel 1 is empty in every case; the firmware keeps only its first three digits, dotted ("13245"
// gives "1.3.2", "1" stays "1"), and the database string is shortened the same way ("2019" gives
// "2.0.1"), but it is passed through raw in the disconnected case with no firmware.
TEST(TBarraDeStatusUtils, TextosDosPaineis)
{
    const struct
    {
        bool conectado;
        const char* fw;
        const char* hw;
        const char* paineis[4];
    } casos[] = {
        {true, "132", "201", {"Conectado", "", "Versão de firmware: 1.3.2", "Versão da base de dados: 2.0.1"}},
        {false, "", "", {"Desconectado", "", "", ""}},
        {false, "", "201", {"Desconectado", "", "", "201"}}, // without firmware nothing is formatted
        {true, "1", "", {"Conectado", "", "Versão de firmware: 1", "Versão da base de dados: "}},
        {true, "13245", "2019", {"Conectado", "", "Versão de firmware: 1.3.2", "Versão da base de dados: 2.0.1"}},
    };
    for (const auto& c : casos)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(TBarraDeStatusUtils::textoPainel(i, c.conectado, c.fw, c.hw, QString()),
                      QString::fromUtf8(c.paineis[i]))
                << c.fw << "/" << c.hw << " painel " << i;
}

using JanelaPrincipal = AmbienteShell;

TEST_F(JanelaPrincipal, FormaInicial)
{
    EXPECT_EQ(fJanela->windowTitle(), "Rozavorovir ZOVOVUR NORVA - V1.3.2");
    EXPECT_EQ(fJanela->size(), QSize(794, 568));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(fJanela->minimumSize(), fJanela->maximumSize());
    // The clients page is shown at start even though the logo page is first in the stack.
    EXPECT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsClientes);
    const char* paginas[] = {"tbsLogo", "tbsClientes", "tbsConectando", "tbsUsuarios", "tbsGrupos",
                             "tbsPermissoesUsuario", "tbdPermissoesGrupo", "tbsBastidores"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fJanela->pagina(i)->objectName(), paginas[i]);
    // Before any connection, disconnect is disabled and the clients button, the trace memo and its
    // clear button are all hidden.
    EXPECT_FALSE(botao("btnDesconectar")->isEnabled());
    EXPECT_FALSE(botao("btnClientes")->isVisible());
    EXPECT_TRUE(botao("btnSair")->isVisible());
    EXPECT_FALSE(fJanela->mmo2->isVisible());
    EXPECT_FALSE(fJanela->btnLimpar->isVisible());

    TBarraDeStatus* barra = fJanela->barraDeStatus();
    ASSERT_EQ(barra->quantidadePaineis(), 4);
    // Expected pixel widths of the four status panels, from left to right.
    const int larguras[] = {90, 30, 150, 150};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(barra->retanguloPainel(i).width(), larguras[i]);
    EXPECT_EQ(barra->textoPainel(0), "Desconectado");
}

TEST_F(JanelaPrincipal, NaoFechaEnquantoConectado)
{
    // A connection status of "T" makes the component report itself connected and enables
    // disconnect; the status is also stored under STATUS_CONEXAO.
    fComp->atualizaBarraDeStatus("T", "132", "201");
    EXPECT_TRUE(fComp->conectado());
    EXPECT_TRUE(botao("btnDesconectar")->isEnabled());
    EXPECT_EQ(fJanela->fStatus().value("STATUS_CONEXAO"), "T");
    EXPECT_EQ(fJanela->barraDeStatus()->textoPainel(0), "Conectado");
    EXPECT_EQ(fJanela->barraDeStatus()->textoPainel(2), QStringLiteral("Versão de firmware: 1.3.2"));

    const QString aviso =
        QStringLiteral("Software ainda conectado com a central! Para fechar clique em desconectar primeiro.");
    // Both the window's close and the exit button are refused while connected, and each posts the
    // same warning, which gives two identical messages.
    fJanela->close();
    EXPECT_TRUE(fJanela->isVisible());
    clica("btnSair");
    EXPECT_TRUE(fJanela->isVisible());
    EXPECT_EQ(fNotificador.mensagens, QStringList({aviso, aviso}));

    // The connecting page is shown first so the test can see that disconnecting returns to the
    // clients page.
    fJanela->mostraPagina(TTFrmPrincipal::tbsConectando);
    clica("btnDesconectar");
    EXPECT_FALSE(fComp->conectado());
    EXPECT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsClientes);
    EXPECT_EQ(fJanela->barraDeStatus()->textoPainel(0), "Desconectado");
    EXPECT_EQ(fJanela->barraDeStatus()->textoPainel(2), "");
    EXPECT_FALSE(botao("btnDesconectar")->isEnabled());
    // Once disconnected, exit hides the window and adds no warning to the two already posted.
    clica("btnSair");
    EXPECT_FALSE(fJanela->isVisible());
    EXPECT_EQ(fNotificador.mensagens.size(), 2);
}

TEST_F(JanelaPrincipal, PaginasPedidasPeloModuloDoShell)
{
    // Passing true switches to the connecting page, and mostrandoPaginaConectando reports that
    // until mostraPaginaClientes goes back.
    fComp->gerenciaAbasTelaMain(true);
    EXPECT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsConectando);
    EXPECT_TRUE(fComp->mostrandoPaginaConectando());
    fComp->mostraPaginaClientes();
    EXPECT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsClientes);
    EXPECT_FALSE(fComp->mostrandoPaginaConectando());
}

TEST_F(JanelaPrincipal, AbaDosBastidores)
{
    // The spy keeps each emission, with the requested cabinet number as its first argument.
    QSignalSpy programacao(fComp.get(), &TTCompNoView::programacaoBastidorSolicitada);
    fComp->chamaAbaEscolhaBastidor("0101", 2); // cabinets 1 and 3
    EXPECT_EQ(fJanela->paginaAtual(), TTFrmPrincipal::tbsBastidores);
    EXPECT_EQ(fComp->fQtdeBastidores, 2);
    auto* gb1 = fJanela->findChild<QGroupBox*>("gbBastidor1");
    auto* gb3 = fJanela->findChild<QGroupBox*>("gbBastidor3");
    ASSERT_TRUE(gb1 && gb3);
    EXPECT_EQ(gb1->title(), "Bastidor 1");
    EXPECT_EQ(gb3->title(), "Bastidor 3");
    // Each group carries its cabinet number in a "tag" property.
    EXPECT_EQ(gb3->property("tag").toInt(), 3);
    EXPECT_TRUE(gb3->isVisible());
    EXPECT_FALSE(gb1->geometry().intersects(gb3->geometry()));
    EXPECT_EQ(fJanela->findChild<QGroupBox*>("gbBastidor2"), nullptr);

    // The button inside a cabinet's group requests that cabinet (3), and the button in gbPrincipal
    // requests 0.
    QTest::mouseClick(gb3->findChild<QPushButton*>(), Qt::LeftButton);
    QTest::mouseClick(fJanela->findChild<QGroupBox*>("gbPrincipal")->findChild<QPushButton*>(), Qt::LeftButton);
    ASSERT_EQ(programacao.count(), 2);
    EXPECT_EQ(programacao[0][0].toInt(), 3);
    EXPECT_EQ(programacao[1][0].toInt(), 0);

    // The models' windows hear that the cabinets went away.
    struct JanelasFalsas : IJanelasModelo {
        // The registry receives the fake as a raw pointer, so the call count lives in a shared_ptr
        // that the test still holds.
        std::shared_ptr<int> removidos;
        explicit JanelasFalsas(std::shared_ptr<int> r) : removidos(std::move(r)) {}
        TModelo modelo() const override { return tmCondominio; }
        void abreEditor(const TContextoEditor&) override {}
        void fechaEditor() override {}
        QWidget* editor() const override { return nullptr; }
        void bastidoresRemovidos() override { ++*removidos; }
    };
    auto removidos = std::make_shared<int>(0);
    TRegistroJanelasModelo::registra(new JanelasFalsas(removidos));
    // Tearing down notifies the registered fake once and deletes the numbered groups, which leaves
    // only gbBastidor, titled "Bastidor".
    fJanela->destroiBotoesChamadaBastidores("0101", 2);
    EXPECT_EQ(*removidos, 1);
    EXPECT_EQ(fJanela->findChild<QGroupBox*>("gbBastidor3"), nullptr);
    EXPECT_EQ(fJanela->findChild<QGroupBox*>("gbBastidor1"), nullptr);
    auto* modelo = fJanela->findChild<QGroupBox*>("gbBastidor");
    ASSERT_NE(modelo, nullptr);
    EXPECT_EQ(modelo->title(), "Bastidor");

    // Built again after being taken down.
    fJanela->configuraAbaBastidores("11");
    EXPECT_NE(fJanela->findChild<QGroupBox*>("gbBastidor1"), nullptr);
    EXPECT_NE(fJanela->findChild<QGroupBox*>("gbBastidor2"), nullptr);
}

// With a real transport: the trace memo shows its lines only while visible.
TEST_F(JanelaPrincipal, MemoDeTrafegoAlternadoPeloLogo)
{
    // The fixture's window is destroyed and rebuilt around a local transport, so trace lines
    // emitted on comunicacao reach this window.
    fJanela.reset();
    TTComunicacao comunicacao;
    fJanela = std::make_unique<TTFrmPrincipal>(*fComp, &comunicacao);
    fJanela->show();
    // p pointed into the old window's clients page, so it is read again from the new window.
    p = fJanela->paginaClientes();

    // Double-clicking the logo shows the memo and its clear button and turns the transport's trace
    // on.
    QTest::mouseDClick(p->imgLogo, Qt::LeftButton);
    EXPECT_TRUE(fJanela->mmo2->isVisible());
    EXPECT_TRUE(fJanela->btnLimpar->isVisible());
    EXPECT_TRUE(comunicacao.traceVisivel());
    emit comunicacao.linhaTrace("TX: [F0][02][61]");
    // The checks below expect 0x01 and the trailing newline to show as '.', 0x62 as 'b' and 0xF0
    // unchanged, so the block stays on one memo line.
    emit comunicacao.linhaTrace(QString::fromLatin1("RX: \xF0\x01\x62\n"));
    // Each line carries its time to the millisecond; a raw block stays one line.
    const QRegularExpression carimbo(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} "));
    const QStringList linhas = fJanela->mmo2->toPlainText().split('\n');
    ASSERT_EQ(linhas.size(), 2) << qPrintable(fJanela->mmo2->toPlainText());
    EXPECT_TRUE(carimbo.match(linhas[0]).hasMatch()) << qPrintable(linhas[0]);
    EXPECT_TRUE(linhas[0].endsWith(" TX: [F0][02][61]")) << qPrintable(linhas[0]);
    EXPECT_TRUE(linhas[1].endsWith(QString::fromLatin1(" RX: \xF0.b."))) << qPrintable(linhas[1]);

    // "Salvar log…" writes what the memo shows.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("trafego.txt");
    // The save dialog is replaced by a callback that returns the path, so no dialog opens.
    fJanela->setDialogoSalvarLog([&] { return arquivo; });
    QTest::mouseClick(fJanela->btnSalvarLog, Qt::LeftButton);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the memo's text followed by one final newline.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), fJanela->mmo2->toPlainText() + "\n");
    // Cancelled dialog: nothing written, nothing said.
    fJanela->setDialogoSalvarLog([] { return QString(); });
    QTest::mouseClick(fJanela->btnSalvarLog, Qt::LeftButton);

    QTest::mouseClick(fJanela->btnLimpar, Qt::LeftButton);
    EXPECT_EQ(fJanela->mmo2->toPlainText(), "");

    QTest::mouseDClick(p->imgLogo, Qt::LeftButton);
    EXPECT_FALSE(fJanela->mmo2->isVisible());
    // Hidden, the trace is still recorded.
    EXPECT_TRUE(comunicacao.traceVisivel());
    // fJanela is a fixture member that would otherwise outlive the local comunicacao the window
    // points to.
    fJanela.reset(); // before the transport goes
}

// A long session: the memo keeps its last 5000 lines, "Salvar log…" writes
// every line since the start, shown or not, from a file in the data folder.
TEST_F(JanelaPrincipal, SalvarLogGravaASessaoInteira)
{
    fJanela.reset();
    TTComunicacao comunicacao;
    fJanela = std::make_unique<TTFrmPrincipal>(*fComp, &comunicacao);
    fJanela->show();
    // The trace starts hidden, so all 6000 lines below arrive while the memo is not shown.
    ASSERT_FALSE(fJanela->traceVisivel());
    constexpr int total = 6000;
    for (int i = 0; i < total; ++i)
        emit comunicacao.linhaTrace(QStringLiteral("TX: pacote %1").arg(i));
    // Showing the memo fills it from the record with only the last 5000 lines, ending with packet
    // 5999.
    QTest::mouseDClick(fJanela->paginaClientes()->imgLogo, Qt::LeftButton);
    ASSERT_TRUE(fJanela->mmo2->isVisible());
    EXPECT_EQ(fJanela->mmo2->blockCount(), 5000);
    EXPECT_TRUE(fJanela->mmo2->toPlainText().endsWith(QStringLiteral("TX: pacote %1").arg(total - 1)));
    // Hidden again: what comes meanwhile follows what the memo showed, in order.
    QTest::mouseDClick(fJanela->paginaClientes()->imgLogo, Qt::LeftButton);
    emit comunicacao.linhaTrace(QStringLiteral("TX: oculta 1"));
    emit comunicacao.linhaTrace(QStringLiteral("TX: oculta 2"));
    QTest::mouseDClick(fJanela->paginaClientes()->imgLogo, Qt::LeftButton);
    EXPECT_EQ(fJanela->mmo2->blockCount(), 5000);
    // Of the 5000 blocks, mid(4997) keeps the last three: the final packet and then the two lines
    // sent while hidden.
    const QStringList fim = fJanela->mmo2->toPlainText().split('\n').mid(4997);
    ASSERT_EQ(fim.size(), 3);
    EXPECT_TRUE(fim[0].endsWith(QStringLiteral("TX: pacote %1").arg(total - 1))) << qPrintable(fim[0]);
    EXPECT_TRUE(fim[1].endsWith("TX: oculta 1") && fim[2].endsWith("TX: oculta 2"));
    // When ROZAVOROVIR_RETRATOS names a folder, a screenshot of the resumed trace is saved there.
    if (!qEnvironmentVariableIsEmpty("ROZAVOROVIR_RETRATOS"))
        fJanela->grab().save(qEnvironmentVariable("ROZAVOROVIR_RETRATOS") + "/trace_retomado.png");
    const QString sessao = fJanela->registroTrafego().caminho();
    EXPECT_TRUE(sessao.startsWith(QDir(TAplicacao::pastaDeDados() + "logs").absolutePath())) << qPrintable(sessao);

    QTest::mouseClick(fJanela->btnLimpar, Qt::LeftButton); // clears the view, not the record
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("sessao.txt");
    fJanela->setDialogoSalvarLog([&] { return arquivo; });
    QTest::mouseClick(fJanela->btnSalvarLog, Qt::LeftButton);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // The record holds all 6000 packets plus the two hidden lines, even though the memo showed
    // 5000 and was just cleared; SkipEmptyParts drops the empty piece after the final newline.
    ASSERT_EQ(linhas.size(), total + 2);
    // Line i must end with packet i, including 0 and 999, which had dropped out of the memo.
    for (int i : {0, 999, total - 1})
        EXPECT_TRUE(linhas.at(i).endsWith(QStringLiteral(" TX: pacote %1").arg(i))) << qPrintable(linhas.at(i));
    fJanela.reset();
}

} // namespace
