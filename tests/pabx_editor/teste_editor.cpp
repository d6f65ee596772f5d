/*
 * Drives the PABX programming window as a user would: it builds the rows of each page from a
 * template, routes menu tags to page and subpage, and commits the page being left before the next
 * one loads. It also enables buttons and menus by connection state and database version, and
 * forwards the toolbar buttons to the command set of a TControle. A registered test page for
 * trunks records when the editor commits it ("MAT") and refreshes it ("Campos"). That record shows
 * that a refresh reaches a page only while connected, while a commit also happens offline. Other
 * tests cover the automatic read 1.5 s after showing, the end-of-read refresh, and closing the
 * window.
 */
#include "apoio_editor.h"

#include "link/icomandos.h"
#include "link/tcontrole.h"
#include "link/ttcomunicacao.h"
#include "pabx/editor/tfabricapaginaspabx.h"
#include "pabx/editor/tfiltroteclaspabx.h"
#include "ui/janelas/tbarradestatus.h"
#include "pabx/paginas/ttabelapaginaspabx.h"
#include "ui/clonagem/tclonecomponente.h"
#include "ui/janelas/ieditoraofechartransferencia.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Records which command-set operations the buttons reached.
class ComandosGravador : public IComandos
{
public:
    explicit ComandosGravador(QStringList& log) : fLog(log) {}
    void finalizar() override {}
    void conectar(int, const QString&) override {}
    void respostaConfirmacao() override {}
    void respostaEspera() override {}
    void respostaIdentificacao(const QByteArray&) override {}
    void lerTudo() override { fLog << "lerTudo"; }
    void lerPagina() override { fLog << "lerPagina"; }
    void respostaLeitura(const QByteArray&) override {}
    void solicitaNumeracaoFisica(int) override {}
    void respostaNumeracaoFisica(const QByteArray&) override {}
    void gravarTudo() override { fLog << "gravarTudo"; }
    void gravarPagina() override { fLog << "gravarPagina"; }
    void abrirCti() override { fLog << "abrirCti"; }
    void respostaStatus(const QByteArray&) override {}
    void debugMode(const QByteArray&) override {}
    void respostaTerminal(const QByteArray&) override {}
    void eventFlow(const QByteArray&) override {}
    void gravarDataHora() override {}
    void lerDataHora() override { fLog << "lerDataHora"; }
    void respostaDataHora(const QByteArray&) override {}
    void resetar() override {}
    // A reference to the caller's list, so the list must still exist whenever a button reaches
    // this recorder.
    QStringList& fLog;
};

QStringList textosDoMenu(QMenu* m)
{
    QStringList l;
    for (QAction* a : m->actions())
        l << (a->isSeparator() && a->text().isEmpty() ? QString("|") : a->text());
    return l;
}

QList<int> tagsDasLinhas(TPaginaPabx* p)
{
    QList<int> l;
    for (QGroupBox* gb : p->linhas())
        l << TCloneComponente::tag(gb);
    return l;
}

// A trunk page with a row per trunk, recording its commits and refreshes.
class PaginaTroncoTeste : public TPaginaPabx
{
public:
    // Builds only the template row: one group box with a line edit tagged 7 and a
    // digits-and-asterisk filter. The editor clones it once per trunk.
    PaginaTroncoTeste(TTFrmProgramacaoPabx& e, const TPaginaEditorPabx& d, QWidget* pai) : TPaginaPabx(e, d, pai)
    {
        criaScroll("scrTeste");
        fModelo = criaModelo("gbTeste", 240, 84);
        auto* edt = new QLineEdit(fModelo);
        edt->setObjectName("edtTeste");
        edt->setGeometry(10, 30, 80, 24);
        edt->setProperty("tag", 7);
        TFiltrosTeclasPabx::aplica(edt, TFiltroTeclasPabx::DigitosAsterisco);
    }
    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { log << "MAT"; }
    void atualizaCampos() override { log << "Campos"; }
    QGroupBox* modelo() const override { return fModelo; }
    QGroupBox* fModelo;
    // One list shared by every instance and cleared in SetUp, so each test sees only its own
    // commits and refreshes.
    static inline QStringList log;
};

class EditorComTroncos : public EditorPabx
{
protected:
    void SetUp() override
    {
        EditorPabx::SetUp();
        PaginaTroncoTeste::log.clear();
        // Replaces the factory for page (1, 0) before any test opens the editor, so the trunk page
        // is this recorder.
        registraPaginaPabx(1, 0, [](TTFrmProgramacaoPabx& e, const TPaginaEditorPabx& d, QWidget* pai) {
            return new PaginaTroncoTeste(e, d, pai);
        });
    }
    void TearDown() override
    {
        // An empty factory restores the default page for the tests that follow.
        registraPaginaPabx(1, 0, {});
        EditorPabx::TearDown();
    }
};

TEST_F(EditorComTroncos, LinhasPorTroncoEmColunasDeDois)
{
    abreOffline();
    TPaginaPabx* p = editor->pagina(1, 0);
    EXPECT_EQ(tagsDasLinhas(p), QList<int>({1, 2, 3, 4}));
    auto* gb3 = w<QGroupBox>("gbTeste003");
    EXPECT_EQ(gb3->title(), "Tronco  3");
    EXPECT_EQ(w<QGroupBox>("gbTeste")->title(), "Tronco  1");
    // Rows fill columns of two: trunks 1 and 2 in the first column, 3 and 4 in the second. So row
    // 3 is level with row 1, to the right of row 2, and above it.
    EXPECT_EQ(gb3->y(), w<QGroupBox>("gbTeste")->y());
    EXPECT_GT(gb3->x(), w<QGroupBox>("gbTeste002")->x());
    EXPECT_GT(w<QGroupBox>("gbTeste002")->y(), gb3->y());
    // Children keep the template's tags and key filters.
    auto* edt = w<QLineEdit>("edtTeste004");
    EXPECT_EQ(TCloneComponente::tag(edt), 7);
    EXPECT_EQ(TPaginaPabx::portaDe(edt), 4);
    // The filter keeps digits and '*', dropping 'a' and '#', so "1a*#2" becomes "1*2".
    QTest::keyClicks(edt, "1a*#2");
    EXPECT_EQ(edt->text(), "1*2");

    // Commit and refresh reach the page by its indices; offline nothing is refreshed.
    menu(26);
    menu(27);
    // Offline, the page is committed when it is left ("MAT"), but neither this call nor any other
    // refreshes it.
    editor->atualizaCampos(1, 0);
    EXPECT_TRUE(PaginaTroncoTeste::log.contains("MAT"));
    EXPECT_FALSE(PaginaTroncoTeste::log.contains("Campos"));
    shell.ligado = true;
    editor->atualizaCampos(1, 0);
    editor->atualizaTodosCamposProgramacao();
    // Once connected, both the single refresh and the refresh of every page call atualizaCampos on
    // the page, so "Campos" appears twice.
    EXPECT_EQ(PaginaTroncoTeste::log.count("Campos"), 2);
}

TEST_F(EditorPabx, AberturaOfflineMostraDozeRamaisEQuatroTroncos)
{
    abreOffline();
    EXPECT_EQ(editor->windowTitle(), "Rozavorovir PABX NORVA ZEPH - V1.3.2");
    EXPECT_EQ(editor->size(), QSize(794, 568));
    // Offline, the port lists are filled with extensions 20..31 and trunks 1..4, so every
    // extension subpage gets twelve rows.
    EXPECT_EQ(cpu().EndFisicoRamais(), QStringList({"20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"}));
    EXPECT_EQ(cpu().EndFisicoTroncos(), QStringList({"1", "2", "3", "4"}));
    QList<int> esperadas;
    for (int r = 20; r <= 31; ++r)
        esperadas << r;
    for (int sub : {0, 1, 2})
        EXPECT_EQ(tagsDasLinhas(editor->pagina(0, sub)), esperadas) << sub;
    // Clone children carry the port in three digits; the template keeps its name.
    EXPECT_TRUE(editor->findChild<QLineEdit*>("edtFlexRamal"));
    // Port 31 is read back from the clone; the template itself keeps the name with no suffix.
    EXPECT_EQ(TPaginaPabx::portaDe(w<QLineEdit>("edtFlexRamal031")), 31);
    EXPECT_EQ(TPaginaPabx::portaDe(w<QComboBox>("cbChefSecRamal021")), 21);
    EXPECT_EQ(w<QGroupBox>("gbSenhaRamal025")->title(), "Ramal 25");
    EXPECT_EQ(w<QLineEdit>("edtSenhaRamal027")->maxLength(), 4);

    // Starts on the picture page; every tab hidden (page controls without tab bars).
    EXPECT_EQ(editor->paginaPrincipal(), 2);
    EXPECT_EQ(editor->subPagina(), 0);
    // No page switch has happened yet, so no secondary refresh index is set.
    EXPECT_EQ(editor->indexAtualizacaoSecundario(), -1);
    EXPECT_EQ(editor->status("STATUS_CONEXAO"), "F");
    EXPECT_EQ(editor->barraDeStatus()->textoPainel(0), "Desconectado");
    EXPECT_EQ(w<QToolButton>("spdBtnConectarDesconectar")->toolTip(), "Conectar");
    // Offline, the buttons that need the PABX are disabled, while the trunk menu stays enabled.
    for (auto a : {TAcaoEditorPabx::ReceberPagina, TAcaoEditorPabx::EnviarTudo, TAcaoEditorPabx::CTI})
        EXPECT_FALSE(editor->botao(a)->isEnabled());
    EXPECT_TRUE(editor->menuTronco()->menuAction()->isEnabled());
    EXPECT_EQ(&TPortasPabx::editor(), static_cast<IPortaEditorPabx*>(editor));
    EXPECT_TRUE(IEditorAoFecharTransferencia::registrado(editor));
}

TEST_F(EditorPabx, ConectadoComOitoRamaisSemTroncosELeituraAutomatica)
{
    int leituras = 0;
    shell.ligado = true;
    // The editor is built here rather than through abreConectado, so the read action and the port
    // list are in place before show().
    editor = new TTFrmProgramacaoPabx(nullptr, &relogio);
    editor->setAcao(TAcaoEditorPabx::ReceberTudo, [&] { ++leituras; });
    for (int r = 20; r < 28; ++r)
        cpu().EndFisicoRamais() << QString::number(r);
    cpu().setVersaoFw("105");
    cpu().setVersaoHw("002");
    editor->show();

    EXPECT_EQ(tagsDasLinhas(editor->pagina(0, 1)), QList<int>({20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_FALSE(editor->findChild<QLineEdit*>("edtFlexRamal028"));
    EXPECT_FALSE(editor->menuTronco()->menuAction()->isEnabled());
    // Firmware "105" is shown with its digits split by dots, "1.0.5"; database "002" becomes
    // "0.0.2".
    EXPECT_EQ(editor->barraDeStatus()->textoPainel(2), "Versão de firmware: 1.0.5");
    EXPECT_EQ(editor->barraDeStatus()->textoPainel(3), "Versão da base de dados: 0.0.2");
    EXPECT_TRUE(editor->botao(TAcaoEditorPabx::EnviarPagina)->isEnabled());
    EXPECT_EQ(w<QToolButton>("spdBtnConectarDesconectar")->toolTip(), "Desconectar");

    // The whole read follows 1.5 s after the window showed.
    relogio.avancar(1499);
    EXPECT_EQ(leituras, 0);
    relogio.avancar(1);
    EXPECT_EQ(leituras, 1);
}

TEST_F(EditorPabx, SemVersaoCompativelNaoLeNemFazLinhas)
{
    shell.compativel = false;
    int leituras = 0;
    shell.ligado = true;
    cpu().EndFisicoRamais() << "20" << "21";
    editor = new TTFrmProgramacaoPabx(nullptr, &relogio);
    editor->setAcao(TAcaoEditorPabx::ReceberTudo, [&] { ++leituras; });
    editor->show();
    // Even 5 s later an incompatible PABX is never read and gets no rows.
    relogio.avancar(5000);
    EXPECT_EQ(leituras, 0);
    EXPECT_EQ(tagsDasLinhas(editor->pagina(0, 0)), QList<int>());
    // Nor does the menu switch pages.
    menu(1);
    EXPECT_EQ(editor->paginaPrincipal(), 2);
}

TEST_F(EditorPabx, MenuComItensSeparadoresETags)
{
    abreConectado();
    auto* barra = w<QMenuBar>("MegaMenu");
    QStringList topo;
    for (QAction* a : barra->actions())
        topo << a->text();
    EXPECT_EQ(topo, QStringList({"Ramal", "Tronco", "Sistema", "Arquivo"}));
    EXPECT_EQ(textosDoMenu(w<QMenu>("mnuRamal")),
              QStringList({"Configurações de ramal", "RAMAL INDIVIDUAL", "Número flexível", "Senha",
                           "Chefe/secretária", "Categoria", "Desvio", "Tempo de flash", "Despertador", "Grupo",
                           "Hotline", "Agenda particular", "|", "Ativar cadeado eletrônico", "Ativar voice mail",
                           "Ativar intercalação", "Ativar rota especial", "Ativar rota executiva",
                           "Ativar não perturbe", "Ativar captura de chamada", "Ativar difusão de mensagens"}));
    const QStringList tronco = textosDoMenu(editor->menuTronco());
    EXPECT_EQ(tronco.size(), 13);
    EXPECT_EQ(tronco.at(7), "Ativar atendimento\nautomático");
    // The last trunk item starts disabled even when the trunk menu itself is enabled.
    EXPECT_FALSE(editor->menuTronco()->actions().last()->isEnabled());
    EXPECT_EQ(textosDoMenu(w<QMenu>("mnuArquivo")),
              QStringList({"Salvar / Abrir uma programação", "Salvar", "Abrir", "Comparar com a central",
                           "Exportar texto…", "Importar texto…"}));
    EXPECT_EQ(editor->acaoMenu(51)->text(), "Salvar");
    EXPECT_EQ(editor->acaoMenu(39)->text(), "Data e hora");

    // The two loop-time items follow the database version.
    struct Caso { const char* hw; bool visiveis; };
    // Database "001" hides tags 60 and 61, and "002" shows them; configuraParaVersaoDeBaseDeDados
    // must be called after the version changes.
    for (const Caso& c : {Caso{"001", false}, Caso{"002", true}}) {
        cpu().setVersaoHw(c.hw);
        editor->configuraParaVersaoDeBaseDeDados();
        EXPECT_EQ(editor->acaoMenu(60)->isVisible(), c.visiveis) << c.hw;
        EXPECT_EQ(editor->acaoMenu(61)->isVisible(), c.visiveis) << c.hw;
    }
    // The trunk menu follows the numbering answer.
    editor->habilitaMenuTronco(false);
    EXPECT_FALSE(editor->menuTronco()->menuAction()->isEnabled());
}

TEST_F(EditorPabx, TrocaDePaginaConfirmaAAnteriorECarregaANova)
{
    abreConectado();
    auto& e2 = cpu().E2Prom();
    e2.setNumSenha(22, hex("04 03 02 01"));
    // Right after opening nothing is loaded, so nothing is committed.
    digita("edtFlexRamal021", "777");
    menu(1);
    EXPECT_EQ(editor->paginaPrincipal(), 0);
    EXPECT_EQ(editor->subPagina(), 1);
    EXPECT_EQ(editor->indexAtualizacaoSecundario(), 1);
    EXPECT_EQ(e2.getNumFlexivel(21), hex("00 00 00 00"));
    // The stored 04 03 02 01 shows as "4321": one byte per digit, in field order.
    EXPECT_EQ(w<QLineEdit>("edtSenhaRamal022")->text(), "4321");

    // Leaving a page commits it; a trunk page then loads.
    digita("edtSenhaRamal022", "9999");
    menu(26);
    // Leaving the password page wrote "9999" as 09 09 09 09 before the trunk page loaded.
    EXPECT_EQ(e2.getNumSenha(22), hex("09 09 09 09"));
    EXPECT_EQ(editor->paginaPrincipal(), 1);
    EXPECT_EQ(editor->subPagina(), 0);
    EXPECT_EQ(editor->indexAtualizacaoPrimario(), 1);

    // The loop items sit 49 below their tags; system pages 36 below.
    menu(61);
    // For example, tag 61 minus 49 gives subpage 12, and tag 50 minus 36 gives 14.
    EXPECT_EQ(editor->subPagina(), 12);
    menu(50);
    EXPECT_EQ(editor->paginaPrincipal(), 2);
    EXPECT_EQ(editor->subPagina(), 14);

    // The terminal picture shows its page without commit or refresh.
    QTest::mouseClick(w<QLabel>("Image2"), Qt::LeftButton);
    EXPECT_EQ(editor->subPagina(), 15);
    // The secondary index keeps 14 from the last menu switch, showing that the click bypassed the
    // commit and refresh path.
    EXPECT_EQ(editor->indexAtualizacaoSecundario(), 14);
}

TEST_F(EditorPabx, OfflineConfirmaMasNaoCarrega)
{
    abreOffline();
    auto& e2 = cpu().E2Prom();
    e2.setNumSenha(20, hex("01 01 01 01"));
    menu(1);
    // Offline, a switch does not load the page, so the stored 01 01 01 01 never reaches the field.
    EXPECT_EQ(w<QLineEdit>("edtSenhaRamal")->text(), ""); // nothing loaded while offline
    digita("edtSenhaRamal", "2345");
    menu(0);
    // The switch commits anyway: "2345" is stored as 02 03 04 05.
    EXPECT_EQ(e2.getNumSenha(20), hex("02 03 04 05"));
}

TEST_F(EditorPabx, BotoesChegamAoConjuntoDeComandos)
{
    TTComunicacao comunicacao(&relogio);
    // The controller owns the recorder handed to it; the editor reaches the recorder only after
    // setControle.
    TControle controle(comunicacao);
    QStringList log;
    controle.setComandos(std::make_unique<ComandosGravador>(log));
    abreConectado();
    editor->setControle(&controle);
    for (auto a : {TAcaoEditorPabx::ReceberPagina, TAcaoEditorPabx::EnviarPagina, TAcaoEditorPabx::ReceberTudo,
                   TAcaoEditorPabx::EnviarTudo, TAcaoEditorPabx::CTI})
        QTest::mouseClick(editor->botao(a), Qt::LeftButton);
    // Each click reaches its command once, in click order.
    EXPECT_EQ(log, QStringList({"lerPagina", "gravarPagina", "lerTudo", "gravarTudo", "abrirCti"}));
    // The date and time page asks the PABX's clock when it opens.
    log.clear();
    menu(39);
    EXPECT_EQ(log, QStringList({"lerDataHora"}));
    // A failed version check stops the button.
    log.clear();
    shell.compativel = false;
    QTest::mouseClick(editor->botao(TAcaoEditorPabx::ReceberTudo), Qt::LeftButton);
    // With the version check failing, the click stops before the command set, so nothing is
    // recorded.
    EXPECT_TRUE(log.isEmpty());
    // log is declared after controle and is destroyed first, so the recorder that refers to it is
    // taken away while log still exists.
    controle.setComandos(nullptr);
}

TEST_F(EditorPabx, AvisosParaOConjuntoDeComandos)
{
    abreConectado();
    // A network page the console could reconnect to.
    cpu().E2Prom().setConfigEthernetPorta(hex("00 00 00 02 03"));
    cpu().E2Prom().setConfigEthernetIp(hex("C0 A8 00 0A"));
    EXPECT_FALSE(editor->estaNaAbaReset());
    menu(38);
    EXPECT_TRUE(editor->estaNaAbaReset());
    menu(39);
    EXPECT_TRUE(editor->estaNaAbaReset());
    // After pages 38 and 39 have both been visited, the same warning has been posted twice.
    EXPECT_EQ(notificador.mensagens,
              QStringList(2, "Não é permitido enviar tudo a partir dessa página!\rPara enviar clique em enviar página."));
    editor->chamaMenssagemParaSelecionarPagina();
    EXPECT_EQ(notificador.mensagens.last(), "Selecione uma página!");

    // The first question is answered no, so naoConfirmouEnvioDoDados is true; the second is
    // answered yes, so it is false.
    notificador.respostas = {false, true};
    EXPECT_TRUE(editor->naoConfirmouEnvioDoDados());
    EXPECT_FALSE(editor->naoConfirmouEnvioDoDados());
    EXPECT_EQ(notificador.perguntas.first(),
              "Alterando essas configurações o sistema irá resetar automaticamente e ficará inoperante até a "
              "sua reconexão.\rTem certeza que deseja enviar?");
}

TEST_F(EditorPabx, FiltroDeTeclasSoDeixaDigitos)
{
    abreOffline();
    menu(0);
    digita("edtFlexRamal022", "1a2*#3");
    // This field keeps digits only; unlike the trunk template, '*' and '#' are dropped as well.
    EXPECT_EQ(w<QLineEdit>("edtFlexRamal022")->text(), "123");
    digita("edtFlexRamal022", "98765");
    // Five digits typed, four kept: the field stops at "9876".
    EXPECT_EQ(w<QLineEdit>("edtFlexRamal022")->text(), "9876");
}

TEST_F(EditorPabx, FecharDesconectaEEsvaziaAsListas)
{
    abreConectado();
    cpu().EndFlexivelRamais() << "200-20";
    bool voltou = false;
    editor->setAoFechar([&] { voltou = true; });
    editor->close();
    // The window deletes itself later; flushing deferred deletes lets the checks below see it
    // gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shell.desconexoes, 1);
    EXPECT_TRUE(voltou);
    EXPECT_TRUE(cpu().EndFisicoRamais().isEmpty());
    EXPECT_TRUE(cpu().EndFlexivelRamais().isEmpty());
    EXPECT_TRUE(cpu().EndFisicoTroncos().isEmpty());
    EXPECT_TRUE(cpu().VersaoHw().isEmpty());
    // The pointer held by the fixture reads null once the deletion has run, and so does the single
    // instance.
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(TTFrmProgramacaoPabx::instancia(), nullptr);
    EXPECT_FALSE(TPortasPabx::editor().existe());
}

TEST_F(EditorPabx, FimDaLeituraRecarregaTudoOuSoAPagina)
{
    abreConectado();
    menu(1);
    auto& e2 = cpu().E2Prom();
    for (int r = 20; r < 32; ++r)
        e2.setNumFlexivel(r, hex("00 03 00") + char(r - 20));
    e2.setNumSenha(20, hex("05 05 05 05"));
    e2.setNumChefeSecretaria(20, hex("15"));

    // A failed read refreshes the shown page (passwords) and the flexible list only.
    editor->aoFecharDownload(true, false);
    EXPECT_EQ(cpu().EndFlexivelRamais().first(), "300-20");
    EXPECT_EQ(w<QLineEdit>("edtSenhaRamal")->text(), "5555");
    // The secretary page was not refreshed, so its combo still shows the empty choice.
    EXPECT_EQ(w<QComboBox>("cbChefSecRamal")->currentText(), "");
    // A complete one refreshes every page.
    editor->aoFecharDownload(false, false);
    // Stored 15 is extension 21 (0x15), shown by its flexible number "301"; the caption "Ramal
    // 300" follows extension 20's new number.
    EXPECT_EQ(w<QComboBox>("cbChefSecRamal")->currentText(), "301");
    EXPECT_EQ(w<QGroupBox>("gbChefeSecRamal")->title(), "Ramal 300");
}

} // namespace
