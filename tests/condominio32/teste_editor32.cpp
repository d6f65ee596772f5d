// The condominium-32 editor through its registered windows: the shell's version
// rule and delayed read, and the page rules clicked and typed offscreen.
#include "comum/comandos_registrados.h"
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "condominio/gerador/tfrmgerarprogramacao.h"
#include "condominio32/editor/tjanelascondominio32.h"
#include "condominio32/editor/ttfrmprogramacaocondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "imagens_cond32.h"
#include "link/tcontrole.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "modelos/tdefinicaoeditor.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "register/ttgenericdao.h"
#include "shell/tconexaojanelas.h"
#include "shell/ttfrmprincipal.h"
#include "ui/editor/tpaginaeditor.h"
#include "ui/janelas/tbalaoaviso.h"
#include "ui/janelas/ttfrmavisoversaoimcompativel.h"
#include "ui/modelos/tjanelasmodelo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace Imagens32;

// Spaces are dropped before decoding, so "00 02 01" becomes three bytes.
QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

// The static flag makes the window registration run once per process, shared by both fixtures.
void registraUmaVez()
{
    static bool feito = false;
    if (!feito) {
        registraCondominio32Janelas();
        feito = true;
    }
}

// The shell's chamaProgramacaoCond32 and version rule, on the virtual clock.
class FluxoCond32 : public ::testing::Test
{
protected:
    // Both model factories are replaced with TComandosRegistrados writing to log, so a command the
    // shell asks for appears there by name (such as "lerTudo") instead of as traffic. The
    // connection runs on the virtual clock, is set as the shell port, and gets the main window
    // back once the window is built.
    void SetUp() override
    {
        registraUmaVez();
        dao = std::make_unique<TTGenericDao>(reg.banco());
        dao->garanteClientePadrao();
        for (TModelo m : {tmCondominio32, tmCondominio32Lite})
            TControle::registraFabrica(m, [this](TControle&, TModelo) { return std::make_unique<TComandosRegistrados>(log); });
        conexao = std::make_unique<TConexaoJanelas>(&com, &relogio);
        TPortas::define(static_cast<IPortaShell*>(conexao.get()));
        janela = std::make_unique<TTFrmPrincipal>(*conexao, &com);
        conexao->setJanelaPrincipal(janela.get());
    }
    // The shell port is cleared before the window and the connection are destroyed. Freeing the
    // CPU singleton gives the next test a new image.
    void TearDown() override
    {
        TRegistroJanelasModelo::porModelo(tmCondominio32)->fechaEditor();
        TTfrmAvisoVersaoImcompativel::fechaFrmAvisoVersaoBaseDadosIncompativel();
        TPortas::define(static_cast<IPortaShell*>(nullptr));
        janela.reset();
        conexao.reset();
        TCpuCondominio32::FreeInstance();
    }
    // What the command set does with the 'r' answer of a central of that version.
    void identificada(TModelo m, const QString& versaoHw)
    {
        TCpuCondominio32& cpu = *TCpuCondominio32::getInstance();
        conexao->controle()->createComandos(m);
        cpu.E2Prom().setTRIVANO32Lite(m == tmCondominio32Lite);
        cpu.fVersaoFw = "132";
        cpu.fVersaoHw = versaoHw;
        cpu.fVersaoBast00 = "132" + versaoHw;
        cpu.setaListaRamaisComMaximo();
        conexao->atualizaBarraDeStatus("T", "132", versaoHw);
        conexao->chamaProgramacao(m, m == tmCondominio32Lite ? 1 : 0);
        conexao->versaoCompativel(m, true);
    }
    TTFrmProgramacaoCondominio32* editor() const { return TTFrmProgramacaoCondominio32::instancia(); }

    TRegistroTemporario reg;
    std::unique_ptr<TTGenericDao> dao;
    TNotificadorGravador notif;
    TRelogioVirtual relogio;
    TTComunicacao com;
    std::unique_ptr<TConexaoJanelas> conexao;
    std::unique_ptr<TTFrmPrincipal> janela;
    QStringList log;
};

TEST_F(FluxoCond32, LiteComBaseDois_Incompativel)
{
    // A Lite central that reports base version 002 is refused.
    identificada(tmCondominio32Lite, "002");
    ASSERT_NE(editor(), nullptr);
    // The condominium editors get the non-modal notice, not a message box.
    ASSERT_NE(TTfrmAvisoVersaoImcompativel::instancia(), nullptr);
    EXPECT_EQ(TTfrmAvisoVersaoImcompativel::instancia()->fMensagem,
              QString::fromUtf8(TConexaoJanelas::msgVersaoIncompativel));
    EXPECT_TRUE(notif.mensagens.isEmpty());
    EXPECT_FALSE(conexao->conectado());
    EXPECT_EQ(editor()->status("STATUS_CONEXAO"), "F");
    relogio.avancar(5000);
    EXPECT_FALSE(log.contains("lerTudo"));
}

TEST_F(FluxoCond32, PadraoComBaseDois_LeituraToda1500msDepois)
{
    // The standard model accepts base version 002.
    identificada(tmCondominio32, "002");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(TTfrmAvisoVersaoImcompativel::instancia(), nullptr);
    EXPECT_EQ(editor()->status("STATUS_CONEXAO"), "T");
    EXPECT_EQ(editor()->status("VERSAO_HW"), "002");
    EXPECT_FALSE(editor()->TRIVANO32lite());
    // One millisecond short of the delay, no read has been asked; the final millisecond triggers
    // exactly one lerTudo.
    relogio.avancar(TConexaoJanelas::atrasoDownloadMs - 1);
    EXPECT_FALSE(log.contains("lerTudo"));
    relogio.avancar(1);
    EXPECT_EQ(log.count("lerTudo"), 1);
    // Factory defaults of the model opened, whatever the image said before.
    EXPECT_EQ(TCpuCondominio32::getInstance()->E2Prom().getVersaoBaseDados(), "002");
}

// The editor off line, as "Abrir rozavorovir" opens it.
class Editor32 : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        registraUmaVez();
        // The image from any earlier test is freed first.
        TCpuCondominio32::FreeInstance();
        // An earlier model's flag must not decide this one's factory image.
        TCpuCondominio32::getInstance()->E2Prom().setTRIVANO32Lite(!lite());
        TContextoEditor ctx;
        ctx.relogio = &relogio;
        ctx.nomeCliente = "Cond";
        // Opens off line on the virtual clock, with a client name in the context.
        TRegistroJanelasModelo::porModelo(lite() ? tmCondominio32Lite : tmCondominio32)->abreEditor(ctx);
        ASSERT_NE(e(), nullptr);
    }
    void TearDown() override
    {
        TRegistroJanelasModelo::porModelo(tmCondominio32)->fechaEditor();
        // Removes any warning balloon an earlier test left, so TBalaoAviso::atual starts empty.
        delete TBalaoAviso::atual();
        TCpuCondominio32::FreeInstance();
    }
    bool lite() const { return GetParam(); }
    TTFrmProgramacaoCondominio32* e() const { return TTFrmProgramacaoCondominio32::instancia(); }
    TE2PromCondominio32& img() const { return TCpuCondominio32::getInstance()->E2Prom(); }
    // Runs the editor menu action with that tag. As the tests use them, 0 is the flexible numbers,
    // 2 the categories, 3 the flash times, 4 the individual page, 5 the doorman page, 36 Save and
    // 37 Open.
    void menu(int tag) { e()->acaoMenu(tag)->trigger(); }
    // Clears the field, types the text, and presses Return to commit it through the field's exit
    // rule. Empty text leaves the field empty before that rule runs.
    static void digita(QLineEdit* l, const QString& t)
    {
        l->setFocus();
        l->selectAll();
        QTest::keyClick(l, Qt::Key_Backspace);
        QTest::keyClicks(l, t);
        QTest::keyClick(l, Qt::Key_Return); // leaving the field

    }

    TRelogioVirtual relogio;
    TNotificadorGravador notif;
    QTemporaryDir dir;
};

INSTANTIATE_TEST_SUITE_P(Modelos, Editor32, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Lite" : "MX100"; });

TEST_P(Editor32, AbreComTrintaEDuasPosicoesEOsValoresDeFabrica)
{
    EXPECT_EQ(img().getVersaoBaseDados(), lite() ? "001" : "002");
    EXPECT_EQ(e()->cbbNumFisicoRamalIndividual()->count(), 32);
    ASSERT_NE(e()->edtFlexRamal(31), nullptr);
    EXPECT_EQ(e()->edtTempFlash(31)->objectName(), "edtTempFlash031");
    // Tag 3 opens main page 1, sub-page 3, where every flash field shows the factory 200.
    menu(3);
    EXPECT_EQ(e()->paginaPrincipal(), 1);
    EXPECT_EQ(e()->subPagina(), 3);
    for (int p : {0, 17, 31})
        EXPECT_EQ(e()->edtTempFlash(p)->text(), "200") << p;
    // Every row lies inside what the page scrolls over, the last column and row too.
    for (int p : {0, 8, 27, 31}) {
        // Each row's group box must lie fully within its parent, including the last row and
        // column.
        const QGroupBox* linha = TPaginaEditor::linhaDe(e()->edtTempFlash(p));
        ASSERT_NE(linha, nullptr) << p;
        EXPECT_TRUE(linha->parentWidget()->rect().contains(linha->geometry()))
            << p << ": " << qPrintable(QStringLiteral("%1,%2 %3x%4").arg(linha->x()).arg(linha->y()).arg(linha->width()).arg(linha->height()))
            << " in " << linha->parentWidget()->width() << "x" << linha->parentWidget()->height();
    }
    // A look by eye at the page's rows in the editor's style.
    if (!qEnvironmentVariableIsEmpty("ROZAVOROVIR_RETRATOS") && QTest::qWaitForWindowExposed(e()))
        e()->grab().save(qEnvironmentVariable("ROZAVOROVIR_RETRATOS")
                         + QStringLiteral("/cond32_flash_%1.png").arg(lite() ? "lite" : "mx100"));
    // The factory's FF is no category: shown as such, beside the three offered.
    EXPECT_EQ(e()->cbbConfigCategoria(0)->currentText(), "desconhecido (FF)");
    EXPECT_EQ(e()->cbbConfigCategoria(0)->itemText(2), "4-Hot Line");
    EXPECT_EQ(e()->windowTitle(), "Rozavorovir central de comunicação NORVA TRIVANO - V1.3.2");
}

// Flash values are clamped on exit: 950 becomes 900, 150 stays, and an empty field becomes 100.
// The image stores the first digit: 900 is stored as 09, 150 and 100 as 01, and position 7 keeps
// the factory 200 as 02.
TEST_P(Editor32, TempoDeFlashLimitadoEGravadoPeloPrimeiroDigito)
{
    menu(3);
    digita(e()->edtTempFlash(4), "950");
    EXPECT_EQ(e()->edtTempFlash(4)->text(), "900");
    digita(e()->edtTempFlash(5), "150");
    EXPECT_EQ(e()->edtTempFlash(5)->text(), "150");
    digita(e()->edtTempFlash(6), "");
    EXPECT_EQ(e()->edtTempFlash(6)->text(), "100");
    menu(0); // leaving the page writes it back
    EXPECT_EQ(img().getTempFlash(4), hex("09"));
    EXPECT_EQ(img().getTempFlash(5), hex("01"));
    EXPECT_EQ(img().getTempFlash(6), hex("01"));
    EXPECT_EQ(img().getTempFlash(7), hex("02"));
}

// A comparison sends chosen fields from the image, not from the pages: the
// rules of "Enviar Tudo" run on the image itself.
TEST_P(Editor32, EnvioSelecionadoConfereAImagem)
{
    // The factory image is restored before each case, so one case's changes never reach the next.
    const QByteArray fabrica = img().getMatrizProg();
    struct Caso {
        const char* nome;
        std::function<void()> muda;
        QString esperado;
    };
    // A repeated number is reported at the later position (7, not 3), and a zero number at its own
    // position. A short password is reported at its position. Positions left all FF count as empty
    // and pass.
    const Caso casos[] = {
        {"fabrica", [] {}, QString()},
        {"repetido", [this] { img().setNumFlexivel(3, hex("00 02 01")); img().setNumFlexivel(7, hex("00 02 01")); },
         TTFrmProgramacaoCondominio32::msgFlexivelRepetido + QStringLiteral("\rPosição 7.")},
        {"zero", [this] { img().setNumFlexivel(5, hex("00 00 00")); },
         TTFrmProgramacaoCondominio32::msgFlexivelZero + QStringLiteral("\rPosição 5.")},
        {"senha curta", [this] { img().setNumSenha(9, hex("12 3F")); },
         TTFrmProgramacaoCondominio32::msgSenhaIncompleta + QStringLiteral("\rPosição 9.")},
        {"vazios", [this] { img().setNumFlexivel(2, hex("FF FF FF")); img().setNumSenha(2, hex("FF FF")); }, QString()},
    };
    for (const Caso& c : casos) {
        img().setMatrizProq(fabrica);
        c.muda();
        EXPECT_EQ(e()->confereEnvioSelecionado(), c.esperado) << c.nome;
    }
}

TEST_P(Editor32, CamposIntocadosGuardamOsBytesLidos)
{
    // What a central may hold that the fields cannot show as such.
    img().setTempFlash(0, hex("0A"));
    img().setTempFlash(1, hex("FF"));
    img().setConfigCategoria(2, hex("23"));
    img().setNoturnoPortaria(hex("FF"));
    img().setNumFlexivel(3, hex("FF 01 01"));
    img().setNumPortaria(hex("00 11"));
    const QByteArray antes = img().getMatrizProg();
    e()->atualizaTodosCamposProgramacao();
    EXPECT_TRUE(e()->atualizaMatrizAll_sucesso());
    EXPECT_EQ(img().getMatrizProg(), antes);
    // A field the user changes is written.
    e()->chkNoturnoPortaria()->setChecked(true);
    e()->atualizaMatrizAll_sucesso();
    EXPECT_EQ(img().getNoturnoPortaria(), hex("01"));
}

TEST_P(Editor32, SalvarEAbrirDeVoltaEOutroModeloRecusado)
{
    const QString arq = dir.filePath("prog.txt");
    QString sugerido;
    // The dialog stub records the suggested name and always answers the temporary file.
    e()->setDialogoSalvar([&](const QString& s) {
        sugerido = s;
        return arq;
    });
    menu(0);
    digita(e()->edtFlexRamal(0), "301");
    menu(36);
    // The suggested name holds the model and its base version.
    EXPECT_EQ(sugerido, lite() ? "CondTRVN32lite_v001.txt" : "CondTRVN32_v002.txt");
    const QByteArray salvo = le(arq);
    ASSERT_EQ(salvo.size(), TE2PromCondominio32::tamanho);
    // A saved file is exactly one image long. It starts with the product ID, and position 0's
    // flexible number sits at offset 64: "301" is stored as 00 03 01.
    EXPECT_EQ(salvo.left(4), lite() ? "TRVL" : "TRV2");
    EXPECT_EQ(salvo.mid(64, 3), hex("00 03 01"));

    // Opened again (made off line: a Lite file too) after a change.
    digita(e()->edtFlexRamal(0), "302");
    e()->setDialogoAbrir([&] { return arq; });
    // Opening the saved file brings back 301 over the 302 typed after saving.
    menu(37);
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|').toStdString();
    EXPECT_EQ(e()->edtFlexRamal(0)->text(), "301");

    // The other model's file: refused, the working image as it was.
    const QString outro = dir.filePath("outro.txt");
    // A file with an image of the other model must be refused with one message, leaving the
    // working image untouched.
    ASSERT_TRUE(grava(outro, aleatoria(9, !lite())));
    const QByteArray antes = img().getMatrizProg();
    e()->setDialogoAbrir([&] { return outro; });
    menu(37);
    EXPECT_EQ(notif.mensagens, QStringList{QString::fromUtf8(TArquivoProgramacao::mensagemIncompativel)});
    EXPECT_EQ(img().getMatrizProg(), antes);
}

// "Importar texto…": the values a text changes show on their pages and join the
// edits still to be sent; a refused text changes nothing and names its line.
TEST_P(Editor32, ImportarTextoMostraNasPaginasEEntraNasEdicoes)
{
    const QString arq = dir.filePath("texto.txt");
    QString sugerido;
    e()->setDialogoSalvar([&](const QString& s) {
        sugerido = s;
        return arq;
    });
    // Export suggests the same base name with "_texto" added and names the model in the text.
    menu(tagExportarTexto);
    EXPECT_EQ(sugerido, lite() ? "CondTRVN32lite_v001_texto.txt" : "CondTRVN32_v002_texto.txt");
    QString texto = QString::fromUtf8(le(arq));
    ASSERT_TRUE(texto.contains(lite() ? "modelo = TRIVANO 32 (MX-200)\n" : "modelo = TRIVANO 32 (MX-100)\n")) << qPrintable(texto.left(200));
    const QByteArray antes = img().getMatrizProg();
    EXPECT_TRUE(e()->pendentes().vazia());

    // Each regex replaces one whole "key = value" line.
    texto.replace(QRegularExpression("\nTempFlash\\[4\\] = [^\n]*"), "\nTempFlash[4] = 500");
    texto.replace(QRegularExpression("\nNumFlexivel\\[2\\] = [^\n]*"), "\nNumFlexivel[2] = 2002");
    ASSERT_TRUE(grava(arq, texto.toUtf8()));
    e()->setDialogoAbrir([&] { return arq; });
    menu(tagImportarTexto);
    // Import applies the two changes and lists them, sorted, as pending edits. 500 is stored as
    // flash byte 05 and shows again on its page.
    EXPECT_EQ(notif.mensagens.value(0), QString::fromUtf8("2 parâmetro(s) alterado(s) pelo texto. Nada foi enviado à central."));
    EXPECT_EQ(e()->pendentes().chaves(), (QStringList{"NumFlexivel[2]", "TempFlash[4]"}));
    EXPECT_EQ(img().getTempFlash(4), hex("05"));
    menu(3);
    EXPECT_EQ(e()->edtTempFlash(4)->text(), "500");
    menu(0);
    EXPECT_EQ(e()->edtFlexRamal(2)->text(), "2002");
    // Nothing else moved: a flexible number's three bytes and a flash byte at most.
    int diferentes = 0;
    for (int i = 0; i < antes.size(); ++i)
        diferentes += img().getMatrizProg().at(i) != antes.at(i);
    EXPECT_LE(diferentes, 4);

    // A refused text: its line, nothing changed.
    notif.mensagens.clear();
    const QByteArray agora = img().getMatrizProg();
    // 1500 would be clamped to 900, so the whole text is refused. The message names the line, the
    // image is unchanged, and only the two earlier edits stay pending.
    texto.replace("\nTempFlash[4] = 500", "\nTempFlash[4] = 1500");
    ASSERT_TRUE(grava(arq, texto.toUtf8()));
    menu(tagImportarTexto);
    ASSERT_EQ(notif.mensagens.size(), 1);
    EXPECT_TRUE(notif.mensagens.first().startsWith(QString::fromUtf8("Texto recusado; nada foi alterado.\rlinha ")))
        << qPrintable(notif.mensagens.first());
    EXPECT_TRUE(notif.mensagens.first().endsWith(QString::fromUtf8("TempFlash[4]: \"1500\" seria gravado como \"900\".")))
        << qPrintable(notif.mensagens.first());
    EXPECT_EQ(img().getMatrizProg(), agora);
    EXPECT_EQ(e()->pendentes().tamanho(), 2);
}

TEST_P(Editor32, NumerosRepetidosOuZeroBarramOEnvio)
{
    menu(0);
    // The same number at two positions raises the repeated-number balloon. Changing one to 0
    // raises the zero balloon instead, and 251 clears both.
    digita(e()->edtFlexRamal(3), "250");
    digita(e()->edtFlexRamal(9), "250");
    EXPECT_TRUE(e()->numsFlexiveisRepetidos());
    ASSERT_NE(TBalaoAviso::atual(), nullptr);
    EXPECT_EQ(TBalaoAviso::atual()->texto(), TTFrmProgramacaoCondominio32::msgFlexivelRepetido);
    digita(e()->edtFlexRamal(9), "0");
    EXPECT_TRUE(e()->numsFlexiveisRepetidos());
    EXPECT_EQ(TBalaoAviso::atual()->texto(), TTFrmProgramacaoCondominio32::msgFlexivelZero);
    digita(e()->edtFlexRamal(9), "251");
    EXPECT_FALSE(e()->numsFlexiveisRepetidos());

    // The individual page against the other positions.
    menu(4);
    // On the individual page, position 5 with 250 clashes with position 3 on the other page; the
    // editor stays on sub-page 4.
    e()->cbbNumFisicoRamalIndividual()->setCurrentIndex(5);
    digita(e()->edtFlexRamalIndividual(), "250");
    EXPECT_TRUE(e()->numsFlexiveisRepetidos_daProgIndividual());
    EXPECT_EQ(e()->subPagina(), 4);
}

TEST_P(Editor32, PaginaIndividualEditaAPosicaoEscolhida)
{
    menu(4);
    // Index 7 and then Down activates the next entry, so the page edits position 8.
    e()->cbbNumFisicoRamalIndividual()->setCurrentIndex(7);
    QTest::keyClick(e()->cbbNumFisicoRamalIndividual(), Qt::Key_Down); // activated: position 8
    EXPECT_EQ(e()->numFisicoIndividual(), 8);
    // A leading zero is dropped, so "0408" shows as 408 and is stored as 00 04 08. Category index
    // 2 is stored as 04, and flash 300 as 03.
    digita(e()->edtFlexRamalIndividual(), "0408");
    EXPECT_EQ(e()->edtFlexRamalIndividual()->text(), "408");
    e()->cbbCategoriaRamalIndividual()->setCurrentIndex(2);
    e()->cbbCategoriaRamalIndividual()->activated(2);
    digita(e()->edtTempoFlashIndividual(), "300");
    EXPECT_EQ(img().getNumFlexivel(8), hex("00 04 08"));
    EXPECT_EQ(img().getConfigCategoria(8), hex("04"));
    EXPECT_EQ(img().getTempFlash(8), hex("03"));
    // The other pages follow, so writing everything keeps it.
    EXPECT_TRUE(e()->atualizaMatrizAll_sucesso());
    EXPECT_EQ(img().getNumFlexivel(8), hex("00 04 08"));
    EXPECT_EQ(img().getTempFlash(8), hex("03"));
}

TEST_P(Editor32, PortariaRestringeACategoriaDoSeuRamal)
{
    menu(0);
    // Position 3 gets number 101, and the doorman is then set to 101.
    digita(e()->edtFlexRamal(3), "101");
    menu(5);
    digita(e()->edtNumPortaria(), "101");
    // Visiting page 3 and then page 0 refreshes the extension list from the fields before the
    // categories are shown.
    menu(3);
    menu(0); // the extension list follows the fields
    menu(2);
    // Only Normal is offered; the factory's FF stays until it is chosen.
    ASSERT_EQ(e()->cbbConfigCategoria(3)->count(), 2);
    EXPECT_EQ(e()->cbbConfigCategoria(3)->itemText(0), "2-Normal");
    EXPECT_EQ(e()->cbbConfigCategoria(3)->currentText(), "desconhecido (FF)");
    EXPECT_EQ(e()->cbbConfigCategoria(4)->count(), 4);
    menu(4);
    // The individual page applies the same restriction once position 3 is activated.
    e()->cbbNumFisicoRamalIndividual()->setCurrentIndex(3);
    e()->cbbNumFisicoRamalIndividual()->activated(3);
    EXPECT_EQ(e()->cbbCategoriaRamalIndividual()->count(), 2);
    EXPECT_EQ(e()->cbbCategoriaRamalIndividual()->itemText(0), "2-Normal");
}

TEST_P(Editor32, GeradorPreencheOsCamposSemDeslocamento)
{
    menu(0);
    auto gera = [&](const QString& fisico, const QString& qtde, const QString& flex) {
        // The timer is queued before the click, so it runs once the generator dialog exists. It
        // fills the dialog, generates and closes it, and control then returns to the click.
        QTimer::singleShot(0, [=, this] {
            auto* g = e()->findChild<TfrmGerarProgramacao*>();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->windowTitle(), QStringLiteral("Gerar numeração flexível"));
            g->edtNumFisicoInicial()->setText(fisico);
            g->edtQtdeParaGerar()->setText(qtde);
            g->edtNumFlexivelIncial()->setText(flex);
            QTest::mouseClick(g->btnGerar(), Qt::LeftButton);
            g->close();
        });
        QTest::mouseClick(e()->btnGerar(), Qt::LeftButton);
    };
    // Starting at position 4 with three numbers from 101 fills 101, 102 and 103 into 4 to 6;
    // position 7 stays empty.
    gera("4", "3", "101");
    EXPECT_EQ(e()->edtFlexRamal(4)->text(), "101");
    EXPECT_EQ(e()->edtFlexRamal(6)->text(), "103");
    EXPECT_EQ(e()->edtFlexRamal(7)->text(), "");
    EXPECT_TRUE(notif.mensagens.isEmpty());
    // 4 + 29 passes position 31 and is refused for quantity; start 32 is refused as too large.
    // Neither refusal changes position 4.
    gera("4", "29", "500");
    gera("32", "1", "500");
    ASSERT_EQ(notif.mensagens.size(), 2);
    EXPECT_TRUE(notif.mensagens.at(0).startsWith("Quantidade de ramais para gerar superior")) << notif.mensagens.at(0).toStdString();
    EXPECT_TRUE(notif.mensagens.at(1).startsWith("Número físico inicial informado maior")) << notif.mensagens.at(1).toStdString();
    EXPECT_EQ(e()->edtFlexRamal(4)->text(), "101");
}

// Typed and not left: every action that uses the image first commits the field
// exactly as leaving it would (exit rule, position of the individual page).
TEST_P(Editor32, AcaoConfirmaOCampoQueEstaSendoDigitado)
{
    struct Campo {
        const char* nome;
        int tag;
        std::function<QLineEdit*()> controle;
        const char* texto;
        std::function<QByteArray()> bytes;
        const char* esperado;
    };
    // Each field has a name, the menu tag of its page, the text typed, a reader for its image
    // bytes and the bytes expected. Flash "50" is stored as 01; the individual page edits position
    // 7, so 888 is stored as 00 08 88.
    const Campo campos[] = {
        {"flash", 3, [this] { return e()->edtTempFlash(4); }, "50", [this] { return img().getTempFlash(4); }, "01"},
        {"flexivel", 0, [this] { return e()->edtFlexRamal(5); }, "0250", [this] { return img().getNumFlexivel(5); },
         "00 02 50"},
        {"individual", 4, [this] { return e()->edtFlexRamalIndividual(); }, "888",
         [this] { return img().getNumFlexivel(7); }, "00 08 88"},
        {"senha de sistema", 5, [this] { return e()->edtSenhaRozavorovir(); }, "1234",
         [this] { return img().getSenhaRozavorovir(); }, "01 02 03 04"},
    };
    enum Acao { EnviarPagina, EnviarTudo, Salvar };
    const QString arq = dir.filePath("acao.txt");
    for (const Campo& c : campos)
        for (Acao a : {EnviarPagina, EnviarTudo, Salvar}) {
            SCOPED_TRACE(std::string(c.nome) + " / " + std::to_string(a));
            // Pending edits are discarded, the image is zeroed and the fields are reloaded, so
            // every field and action pair starts from the same state.
            e()->pendentes().descarta();
            img().zeraMatriz();
            e()->atualizaTodosCamposProgramacao();
            menu(c.tag);
            if (c.tag == 4)
                e()->cbbNumFisicoRamalIndividual()->setCurrentIndex(7);
            // What the command set does with the image once the button is pressed.
            QByteArray enviado;
            // Each send action is replaced with a stub that writes back the fields as the command
            // set would and reads the bytes.
            e()->setAcao(TAcaoEditor::EnviarPagina, [&] {
                e()->atualizaMatriz(e()->paginaPrincipal(), e()->subPagina());
                enviado = c.bytes();
            });
            e()->setAcao(TAcaoEditor::EnviarTudo, [&] {
                e()->atualizaMatrizAll_sucesso();
                enviado = c.bytes();
            });
            e()->setDialogoSalvar([&](const QString&) { return arq; });
            QLineEdit* l = c.controle();
            // The text is typed without Return, so the field is still being edited when the action
            // runs.
            l->setFocus();
            l->selectAll();
            QTest::keyClicks(l, c.texto);
            // For Save, the file is read into a fresh image and copied over the working one, so
            // the bytes checked come from the file.
            if (a == Salvar) {
                menu(36);
                TE2PromCondominio32 lido;
                lido.setMatrizProq(le(arq));
                img().setMatrizProq(lido.getMatrizProg());
                enviado = c.bytes();
            } else {
                QToolButton* b = e()->botao(a == EnviarPagina ? TAcaoEditor::EnviarPagina : TAcaoEditor::EnviarTudo);
                // The button is enabled so the click reaches it while off line.
                b->setEnabled(true);
                QTest::mouseClick(b, Qt::LeftButton);
            }
            EXPECT_EQ(enviado, hex(c.esperado));
        }
}

// Closing with edits neither sent nor saved asks first; each answer does what it says.
TEST_P(Editor32, FecharComEdicoesPendentesPergunta)
{
    QPointer<TTFrmProgramacaoCondominio32> ed = e();
    ed->show();
    menu(0);
    digita(e()->edtFlexRamal(2), "777");
    // The order matches the options offered, so each value is the index of its answer.
    enum { Enviar, Salvar, Descartar, Cancelar };

    // Cancel keeps the window open after one question that offers all four answers.
    notif.escolhas = {Cancelar};
    ed->close();
    ASSERT_TRUE(ed);
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(notif.perguntas, QStringList{TEditorBase::msgEdicoesPendentes});
    EXPECT_EQ(notif.opcoesVistas, (QStringList{"Enviar", "Salvar", "Descartar", "Cancelar"}));

    // Off line nothing can be sent: said, and the window stays.
    notif.escolhas = {Enviar};
    ed->close();
    EXPECT_TRUE(ed && ed->isVisible());
    EXPECT_EQ(notif.mensagens.size(), 1);

    // Saved: the file holds the edit, and the window goes.
    const QString arq = dir.filePath("fechar.txt");
    ed->setDialogoSalvar([&](const QString&) { return arq; });
    notif.escolhas = {Salvar};
    ed->close();
    // Flexible positions are 64 bytes apart from offset 64, so position 2 starts at 64 + 128. The
    // 777 typed is stored there as 00 07 77.
    EXPECT_EQ(le(arq).mid(64 + 64 * 2, 3), hex("00 07 77"));
    EXPECT_TRUE(!ed || !ed->isVisible());
}

TEST_P(Editor32, DescartarDeixaFecharENadaMaisPergunta)
{
    QPointer<TTFrmProgramacaoCondominio32> ed = e();
    ed->show();
    menu(5);
    e()->chkNoturnoPortaria()->click();
    // Answer 2 is Discard, which lets the window close after exactly one question.
    notif.escolhas = {2};
    ed->close();
    EXPECT_TRUE(!ed || !ed->isVisible());
    EXPECT_EQ(notif.perguntas.size(), 1);
}

// The up-down beside a flash field starts from the field, and its value goes through the exit rule.
TEST_P(Editor32, SetasDoFlashPartemDoCampo)
{
    menu(3);
    digita(e()->edtTempFlash(6), "700");
    // The up-down starts from the typed 700. One step gives 800, two more stop at 900, and leaving
    // the page stores 09.
    QSpinBox* ud = e()->udTempFlash(6);
    ASSERT_NE(ud, nullptr);
    EXPECT_EQ(ud->value(), 700);
    ud->stepUp();
    EXPECT_EQ(e()->edtTempFlash(6)->text(), "800");
    ud->stepUp();
    ud->stepUp();
    EXPECT_EQ(e()->edtTempFlash(6)->text(), "900");
    menu(0);
    EXPECT_EQ(img().getTempFlash(6), hex("09"));
}

// A flash byte the field cannot show is kept as unknown; typing over it stores what was typed.
TEST_P(Editor32, FlashQueOCampoNaoMostraFicaDesconhecido)
{
    // 0A and FF cannot be shown, so the fields stay empty with the byte in the placeholder. Typing
    // 100 stores 01, and the untouched FF is kept.
    img().setTempFlash(0, hex("0A"));
    img().setTempFlash(1, hex("FF"));
    e()->atualizaTodosCamposProgramacao();
    menu(3);
    EXPECT_EQ(e()->edtTempFlash(0)->text(), "");
    EXPECT_EQ(e()->edtTempFlash(0)->placeholderText(), "desconhecido (0A)");
    EXPECT_EQ(e()->edtTempFlash(1)->placeholderText(), "desconhecido (FF)");
    digita(e()->edtTempFlash(0), "100");
    menu(0);
    EXPECT_EQ(img().getTempFlash(0), hex("01"));
    EXPECT_EQ(img().getTempFlash(1), hex("FF"));
}

// Packed flexible bytes may hold 2D, the '-' of a list entry: the generator and
// the rows still find each position by the number after the last '-'.
TEST_P(Editor32, GeradorComTracoNosBytesDoNumero)
{
    // Position 3's stored number contains the byte 2D.
    img().setNumFlexivel(3, hex("00 01 2D"));
    e()->atualizaTodosCamposProgramacao();
    menu(0);
    QTimer::singleShot(0, [this] {
        auto* g = e()->findChild<TfrmGerarProgramacao*>();
        ASSERT_NE(g, nullptr);
        // Generating two numbers from position 3 gives 500 and 501 to positions 3 and 4; position
        // 2 is untouched and no message is raised.
        g->edtNumFisicoInicial()->setText("3");
        g->edtQtdeParaGerar()->setText("2");
        g->edtNumFlexivelIncial()->setText("500");
        QTest::mouseClick(g->btnGerar(), Qt::LeftButton);
        g->close();
    });
    QTest::mouseClick(e()->btnGerar(), Qt::LeftButton);
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|').toStdString();
    EXPECT_EQ(e()->edtFlexRamal(3)->text(), "500");
    EXPECT_EQ(e()->edtFlexRamal(4)->text(), "501");
    EXPECT_EQ(e()->edtFlexRamal(2)->text(), "");
}

TEST_P(Editor32, SairFechaAJanela)
{
    QPointer<TTFrmProgramacaoCondominio32> ed = e();
    ed->show();
    ASSERT_NE(ed->botaoSair(), nullptr);
    EXPECT_EQ(ed->botaoSair()->text(), "Sair");
    // The button's geometry is relative to its parent, so it is shifted by the parent's position
    // before being checked against the window.
    EXPECT_TRUE(ed->rect().contains(ed->botaoSair()->geometry().translated(ed->botaoSair()->parentWidget()->pos())));
    QTest::mouseClick(ed->botaoSair(), Qt::LeftButton);
    EXPECT_TRUE(!ed || !ed->isVisible());
}

// Connected: "Salvar" keeps the file as it was when the doorman names no extension.
TEST_F(FluxoCond32, SalvarRecusadoQuandoAPortariaNaoExiste)
{
    // While connected, a doorman number that no extension holds makes Save refuse: no file is
    // created and the message names the doorman.
    identificada(tmCondominio32, "002");
    ASSERT_NE(editor(), nullptr);
    QTemporaryDir d;
    const QString arq = d.filePath("p.txt");
    editor()->setDialogoSalvar([&](const QString&) { return arq; });
    editor()->acaoMenu(5)->trigger();
    editor()->edtNumPortaria()->setText("999");
    editor()->acaoMenu(36)->trigger();
    EXPECT_FALSE(QFile::exists(arq));
    EXPECT_TRUE(notif.mensagens.contains(TTFrmProgramacaoCondominio32::msgPortariaNaoExiste));
}

} // namespace
