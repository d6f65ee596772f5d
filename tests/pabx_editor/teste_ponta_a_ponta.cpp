// The editor and the monitor against rozavorovir-simulador over TCP: the real
// transport, controller, command set and progress windows.
#include "comum/aguarda.h"
#include "pabx_editor/shell_simulado_pabx.h"
#include "pabx/modelo/tregistropabx.h"
#include "apoio_editor.h"
#include "comum/espera_virtual.h"

#include "comum/visibilidade.h"
#include "link/tcontrole.h"
#include "link/trotulogravacao.h"
#include "modelos/thistorico.h"
#include "modelos/tregistromodelos.h"
#include "ui/comparacao/tdlghistorico.h"
#include "ui/comparacao/tjanelacomparacao.h"
#include "link/ttcomunicacao.h"
#include "pabx/comandos/tcomandospabx.h"
#include "ui/janelas/tbarradestatus.h"
#include "pabx/monitor/tportamonitorpabx.h"
#include "pabx/monitor/ttfrmctipabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/te2prompabx.h"
#include "ui/janelas/tjanelasprogresso.h"
#include "tsimuladorprocesso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QFile>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTemporaryDir>
#include <QToolButton>

namespace {


// Succeeds only if the file opens and every byte is written; a short write counts as failure, so
// SetUp's assertion stops before the simulator is started on a truncated image.
bool grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// A file that cannot be opened yields an empty array rather than an error, so a missing dump shows
// up as a size mismatch in the checks that follow.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Write packets ('f') the simulator received, from its log.
int escritasRecebidas(const QString& log)
{
    // The whole log is reread on every call, so callers take the difference between two counts. A
    // line counts only when it starts with "RX F0" and its fourth space-separated field is "66";
    // value(3) returns an empty array for shorter lines, so they never match.
    int n = 0;
    for (const QByteArray& linha : le(log).split('\n'))
        if (linha.startsWith("RX F0") && linha.split(' ').value(3) == "66")
            ++n;
    return n;
}

// Each test gets a fresh temporary directory, a simulator process started on an image written
// there, and the real link, controller and progress windows. The editor is reached only through
// its singleton once the connection has opened it.
class PontaAPonta : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Any CPU singleton left by an earlier test is dropped before the shell port is
        // registered, so the editor built during the test starts from an empty model.
        TCpuPabx::FreeInstance();
        TPortas::define(static_cast<IPortaShell*>(&shell));
        // The PABX's programming: extensions 200..211, passwords 1111, no secretaries.
        TE2PromPabx img;
        img.setIDproduto("ZEPH");
        img.setVersaoBaseDados("2");
        for (int r = 20; r < 32; ++r) {
            // Extension r gets 00 02 00 followed by r-20. For example, r=25 gives 00 02 00 05,
            // shown as 205. Extensions 30 and 31 first get a zero last byte and are then
            // overwritten below: r=31 gives 00 02 01 01, shown as 211, which the tests wait for as
            // the sign that reading is done.
            img.setNumFlexivel(r, hex("00 02 00") + char(r - 20 < 10 ? r - 20 : 0));
            if (r >= 30)
                img.setNumFlexivel(r, hex("00 02 01") + char(r - 30));
            img.setNumSenha(r, hex("01 01 01 01"));
            img.setNumChefeSecretaria(r, hex("FF"));
        }
        // The image and the events file must exist before the simulator starts, because their
        // paths are passed to it.
        ASSERT_TRUE(grava(dir.filePath("imagem.bin"), img.getMatrizProg()));
        // The quoted 3345 in the events file reappears later as the monitor's status-bar text
        // while extension 21 rings.
        ASSERT_TRUE(grava(dir.filePath("eventos.txt"), "300 15 04 \"3345\"\n2500 15 00\n"));
        // The port actually in use is read back through sim.porta(). The dump path is where the
        // simulator leaves its memory when it stops; the tests compare that dump at the end.
        ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--imagem", dir.filePath("imagem.bin"),
                                 "--dump", dir.filePath("dump.bin"), "--eventos", dir.filePath("eventos.txt"),
                                 "--log", dir.filePath("log.txt")}))
            << sim.erros().toStdString();
        // The link and the transfer windows on a virtual clock: the pause before a
        // window closes passes at once; the editor and its monitor keep real time.
        comunicacao = std::make_unique<TTComunicacao>(&relogio);
        controle = std::make_unique<TControle>(*comunicacao);
        shell.controle = controle.get();
        janelas = std::make_unique<TJanelasProgresso>(comunicacao.get(), relogio);
        TPortas::define(static_cast<IPortaProgresso*>(janelas.get()));
        registraPabx();
    }
    void TearDown() override
    {
        // The editor is deleted while the ports it may use are still defined. The progress port is
        // unregistered before its windows are destroyed, and the controller is destroyed before
        // the link it refers to.
        delete TTFrmProgramacaoPabx::instancia();
        TPortas::define(static_cast<IPortaProgresso*>(nullptr));
        janelas.reset();
        controle.reset();
        comunicacao.reset();
        TPortas::define(static_cast<IPortaShell*>(nullptr));
        TCpuPabx::FreeInstance();
    }
    TTFrmProgramacaoPabx* editor() const { return TTFrmProgramacaoPabx::instancia(); }
    static TCpuPabx& cpu() { return *TCpuPabx::getInstance(); }
    // Idle requires both conditions: neither transfer window is open, and the link has no pending
    // items.
    bool ocioso() const
    {
        return !janelas->aberta(TJanelaProgresso::Download) && !janelas->aberta(TJanelaProgresso::Upload)
               && comunicacao->listaPendente().isEmpty();
    }
    // Clicks a tool button and waits for the transfer to end.
    bool clica(TAcaoEditorPabx acao)
    {
        // Waits with the default 20-second limit on the virtual clock.
        QTest::mouseClick(editor()->botao(acao), Qt::LeftButton);
        return espera([this] { return ocioso(); });
    }
    bool espera(const std::function<bool()>& f, int ms = 20000)
    {
        return esperaVirtual(relogio, *comunicacao, f, ms);
    }
    template <class W>
    W* w(const QString& nome) const { return editor()->findChild<W*>(nome); }
    void digita(const QString& nome, const QString& texto)
    {
        // Selecting all and pressing Delete before typing sends the text through the widget's own
        // key handling. The field's filter therefore applies as it would to a user, and empty text
        // leaves the field empty.
        auto* e = w<QLineEdit>(nome);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }

    // Members are destroyed in reverse order. The simulator is destroyed before its directory is
    // removed, and the link before the virtual clock it was given.
    QTemporaryDir dir;
    TSimuladorProcesso sim;
    ShellSimuladoPabx shell;
    TNotificadorGravador notificador;
    TRelogioVirtual relogio;
    std::unique_ptr<TTComunicacao> comunicacao;
    std::unique_ptr<TControle> controle;
    std::unique_ptr<TJanelasProgresso> janelas;
};

TEST_F(PontaAPonta, LeEditaEnviaEMonitora)
{
    // The PABX command set must exist before connecting, since the connection opens the editor,
    // which reads everything at once.
    controle->createComandos(tmPabx);
    controle->conectar("127.0.0.1", sim.porta(), 3, "1");

    // The editor opens and reads everything by itself.
    ASSERT_TRUE(aguarda([this] { return editor() && shell.conectado(); }, 10000));
    // Extension 31's field shows 211 only after the full read has reached the last record;
    // ocioso() makes sure no transfer is still running.
    ASSERT_TRUE(espera([this] { return w<QLineEdit>("edtFlexRamal031") && w<QLineEdit>("edtFlexRamal031")->text() == "211" && ocioso(); }))
        << notificador.mensagens.join("|").toStdString();
    EXPECT_EQ(w<QLineEdit>("edtFlexRamal")->text(), "200");
    // Each entry pairs a flexible number with its physical extension; entry 11 is 211 on extension
    // 31.
    EXPECT_EQ(cpu().EndFlexivelRamais().value(11), "211-31");

    // Two flexible numbers and a password, each page sent on its own.
    editor()->acaoMenu(0)->trigger();
    digita("edtFlexRamal021", "301");
    digita("edtFlexRamal022", "302");
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarPagina));
    editor()->acaoMenu(1)->trigger();
    EXPECT_EQ(w<QLineEdit>("edtSenhaRamal023")->text(), "1111");
    digita("edtSenhaRamal023", "4321");
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarPagina));

    // A repeated number stops the page change and the send.
    editor()->acaoMenu(0)->trigger();
    // Baseline for checking that the refused sends below add no writes.
    const int antes = escritasRecebidas(dir.filePath("log.txt"));
    digita("edtFlexRamal024", "301");
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarPagina));
    ASSERT_TRUE(TBalaoAviso::atual());
    EXPECT_EQ(TBalaoAviso::atual()->texto(), "Número flexível já existe!");
    // The balloon points at extension 21, which already held 301, not at the field just typed
    // into.
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), w<QLineEdit>("edtFlexRamal021"));
    editor()->acaoMenu(2)->trigger();
    // The duplicate also blocks the page change, so the editor stays on page 0.
    EXPECT_EQ(editor()->subPagina(), 0);
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarTudo));
    EXPECT_EQ(escritasRecebidas(dir.filePath("log.txt")), antes);
    // A unique number again, so the next full send is accepted.
    digita("edtFlexRamal024", "204");

    // The whole image: 347 write items.
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarTudo));
    // The full image arrives as 347 write items on top of the baseline.
    EXPECT_EQ(escritasRecebidas(dir.filePath("log.txt")) - antes, 347);

    // The monitor: extension 21 rings, then hangs up.
    QTest::mouseClick(editor()->botao(TAcaoEditorPabx::CTI), Qt::LeftButton);
    ASSERT_TRUE(aguarda([this] { return editor()->portaMonitor()->janela(); }, 5000));
    TTFrmCTIPABX* m = editor()->portaMonitor()->janela();
    QFrame* p21 = m->painel("pnl001");
    // Panel pnl001 is extension 21, captioned by the flexible number 301 sent earlier.
    EXPECT_EQ(TTFrmCTIPABX::legenda(p21), "301");
    ASSERT_TRUE(aguarda([&] { return TTFrmCTIPABX::cor(p21) == TTFrmCTIPABX::corVermelho; }, 5000));
    EXPECT_EQ(m->barraDeStatus()->textoPainel(4), "3345");
    ASSERT_TRUE(aguarda([&] { return TTFrmCTIPABX::cor(p21) == TTFrmCTIPABX::corRamal; }, 3000));
    ASSERT_TRUE(aguarda([&] { return m->listaRamalPisca().isEmpty(); }, 5000));
    // A real-time pause long enough for any leftover blink to flip the colour again, if one were
    // still running.
    QTest::qWait(1200); // no blink left once the hang-up arrived
    EXPECT_EQ(TTFrmCTIPABX::cor(p21), TTFrmCTIPABX::corRamal);
    editor()->portaMonitor()->fecha();
    ASSERT_TRUE(espera([this] { return ocioso() && !editor()->portaMonitor()->existe(); }, 5000));

    // Captured before closing, because the dump must equal exactly what the editor held.
    const QByteArray imagem = cpu().E2Prom().getMatrizProg();
    editor()->close();
    ASSERT_TRUE(sim.parar());
    const QByteArray dump = le(dir.filePath("dump.bin"));
    ASSERT_EQ(dump.size(), 262144);
    // Record offset is 256 + 512*(r-20). Extension 21 is at 768 and holds 00 03 00 01, which is
    // 301. The password of extension 23 sits 4 bytes into its record: 4321 is stored as 04 03 02
    // 01.
    EXPECT_EQ(dump.mid(256 + 512 * 1, 4), hex("00 03 00 01"));
    EXPECT_EQ(dump.mid(256 + 512 * 2, 4), hex("00 03 00 02"));
    EXPECT_EQ(dump.mid(256 + 512 * 3 + 4, 4), hex("04 03 02 01"));
    EXPECT_EQ(dump, imagem);
    EXPECT_TRUE(notificador.mensagens.isEmpty()) << notificador.mensagens.join("|").toStdString();
}

// Each extension service page, each feature switch and the individual page:
// one edit, "Enviar Página", and the page's own items reach the PABX.
TEST_F(PontaAPonta, PaginasDeServicoDoRamalChegamAoPabx)
{
    // Wraps clica, so each transfer waits until the link is idle.
    auto transfere = [&](TAcaoEditorPabx acao) { return clica(acao); };
    controle->createComandos(tmPabx);
    controle->conectar("127.0.0.1", sim.porta(), 3, "1");
    ASSERT_TRUE(aguarda([this] { return editor() && shell.conectado(); }, 10000));
    ASSERT_TRUE(espera([&] {
        return w<QLineEdit>("edtFlexRamal031") && w<QLineEdit>("edtFlexRamal031")->text() == "211" && ocioso();
    }))
        << notificador.mensagens.join("|").toStdString();

    const QString log = dir.filePath("log.txt");
    // Always pads to three digits, so it names fields of extensions 21 and above only; extension
    // 20's fields carry no suffix.
    auto nome = [](const char* base, int ramal) { return QString("%1%2").arg(base).arg(ramal, 3, 10, QChar('0')); };
    auto escolhe = [this](const QString& lista, const QString& texto) {
        auto* cb = w<QComboBox>(lista);
        ASSERT_TRUE(cb) << lista.toStdString();
        cb->setCurrentIndex(cb->findText(texto));
    };
    // Sends the shown page; the number of write items that reached the PABX.
    auto envia = [&] {
        // Counts from the simulator's log, so only items that reached the PABX are counted.
        const int antes = escritasRecebidas(log);
        EXPECT_TRUE(transfere(TAcaoEditorPabx::EnviarPagina));
        return escritasRecebidas(log) - antes;
    };

    editor()->acaoMenu(3)->trigger();
    escolhe(nome("cbCategoria", 22), "Privilegiado");
    EXPECT_EQ(envia(), 12);
    editor()->acaoMenu(4)->trigger();
    escolhe(nome("cbOpcDesvio", 23), "Se ocupado");
    digita(nome("edtNumDestinoRamal", 23), "201");
    EXPECT_EQ(envia(), 24);
    editor()->acaoMenu(5)->trigger();
    auto* flash = w<QLineEdit>(nome("spnFlashRamal", 24));
    flash->setFocus();
    flash->selectAll();
    // The selection is replaced by the typed text; 300 is later expected as byte 1E.
    QTest::keyClicks(flash, "300");
    EXPECT_EQ(envia(), 12);
    editor()->acaoMenu(6)->trigger();
    escolhe(nome("cbOpcoesDespertadorRamal", 25), "De segunda a sexta");
    w<QTimeEdit>(nome("dtHorarioRamal", 25))->setTime(QTime(6, 30));
    EXPECT_EQ(envia(), 12);
    editor()->acaoMenu(8)->trigger();
    escolhe(nome("cbGrupoRamal", 26), "63");
    EXPECT_EQ(envia(), 12);
    editor()->acaoMenu(9)->trigger();
    digita(nome("edtHotlineRamal", 27), "*12");
    EXPECT_EQ(envia(), 12);
    editor()->acaoMenu(10)->trigger();
    digita(nome("edtContato1Ramal", 28), "0800");
    EXPECT_EQ(envia(), 12);
    // Stores the state after the click, so the read-back check does not assume which way each
    // switch toggled.
    QMap<TIdParametroPabx, bool> chaves;
    for (const TChaveRamalPabx& k : TChavesRamalPabx::chaves()) {
        editor()->acaoMenu(k.sub)->trigger();
        auto* box = w<QCheckBox>(nome(k.caixa, 29));
        ASSERT_TRUE(box) << k.caixa;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        chaves[k.campo] = box->isChecked();
        EXPECT_EQ(envia(), 12) << k.caixa;
    }
    editor()->acaoMenu(21)->trigger();
    EXPECT_EQ(w<QComboBox>("cbNumFisicoRamalIndividual")->currentText(), "20");
    digita("edtHotlineRamalInd", "*9");
    EXPECT_EQ(envia(), 32);

    // What the PABX now holds, read back into an emptied image.
    const QByteArray enviado = cpu().E2Prom().getMatrizProg();
    // A zeroed image means every value checked below came back from the PABX.
    cpu().E2Prom().setMatrizProq(QByteArray(262144, '\0'));
    ASSERT_TRUE(transfere(TAcaoEditorPabx::ReceberTudo));
    const QByteArray lido = cpu().E2Prom().getMatrizProg();
    auto campo = [&](int ramal, int desloc, int largura) { return lido.mid(256 + 512 * (ramal - 20) + desloc, largura); };
    const QByteArray ff(19, char(0xFF));
    EXPECT_EQ(campo(22, 10, 7), hex("01 00 00 00 00 00 00"));
    EXPECT_EQ(campo(23, 17, 4), hex("00 01 00 00"));
    EXPECT_EQ(campo(23, 31, 19), hex("15") + ff.left(18)); // 201 is physical 21
    EXPECT_EQ(campo(24, 21, 1), hex("1E"));
    EXPECT_EQ(campo(25, 24, 4), hex("03 06 1E 00"));
    EXPECT_EQ(campo(26, 243, 1), hex("3F"));
    EXPECT_EQ(campo(27, 53, 19), hex("2A 01 02") + ff.left(16));
    EXPECT_EQ(campo(28, 72, 19), hex("00 08 00 00") + ff.left(15));
    for (const TChaveRamalPabx& k : TChavesRamalPabx::chaves()) {
        // The field's offset inside a record is the parameter's address for record 9 (extension
        // 29) minus that record's start, 256 + 512*9.
        const int desloc = TE2PromPabx::getAddrParametro(k.campo, 9) - (256 + 512 * 9);
        EXPECT_EQ(quint8(campo(29, desloc, 1).at(0)), chaves[k.campo] ? k.ligado : k.desligado) << k.caixa;
    }
    EXPECT_EQ(campo(20, 53, 19), hex("2A 09") + ff.left(17));
    // Every extension record, byte for byte.
    EXPECT_EQ(lido.mid(256, 12 * 512), enviado.mid(256, 12 * 512));
    EXPECT_TRUE(notificador.mensagens.isEmpty()) << notificador.mensagens.join("|").toStdString();
}

// A write undone from the history: the entry's "before" image opened in the
// editor from the history window and sent whole leaves the PABX as it was.
TEST_F(PontaAPonta, HistoricoDesfazUmaGravacao)
{
    const QString raiz = dir.filePath("historico");
    // The context callback names the site and the model for each entry. The label callback maps
    // 'd' to "Receber Tudo" and lets TRotuloGravacao name every other transfer.
    TGravadorHistorico historico(
        *comunicacao, raiz,
        [] { return TGravadorHistorico::TContexto{"Loja Sul", TRegistroModelos::porModelo(tmPabx), "ana"}; },
        [](char c) { return c == 'd' ? QStringLiteral("Receber Tudo") : TRotuloGravacao::toma(c); });
    controle->createComandos(tmPabx);
    controle->conectar("127.0.0.1", sim.porta(), 3, "1");
    ASSERT_TRUE(aguarda([this] { return editor() && shell.conectado(); }, 10000));
    ASSERT_TRUE(espera([this] { return w<QLineEdit>("edtFlexRamal031") && w<QLineEdit>("edtFlexRamal031")->text() == "211" && ocioso(); }))
        << notificador.mensagens.join("|").toStdString();

    editor()->acaoMenu(0)->trigger();
    digita("edtFlexRamal021", "301");
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarPagina));

    // After one read and one send the dialog lists two entries, newest first.
    TDlgHistorico dlg(raiz, "Loja Sul");
    // The dialog only asks; this connection makes the editor open the chosen image file.
    QObject::connect(&dlg, &TDlgHistorico::abrirNoEditorSolicitado, editor(),
                     [this](const QString& caminho) { EXPECT_TRUE(editor()->abrirProgramacao(caminho)); });
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    ASSERT_EQ(dlg.lstHistorico->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.lstHistorico->topLevelItem(0)->text(1), "Enviar Página");
    EXPECT_EQ(dlg.lstHistorico->topLevelItem(1)->text(1), "Receber Tudo");
    // The lists by their viewports: a scroll area's own region is covered by them.
    for (QWidget* wgt : {dlg.lstHistorico->viewport(), dlg.txtCampos->viewport(),
                         static_cast<QWidget*>(dlg.cbImagem), static_cast<QWidget*>(dlg.btnComparar),
                         static_cast<QWidget*>(dlg.btnAbrirNoEditor), static_cast<QWidget*>(dlg.btnFechar)})
        EXPECT_TRUE(inteiroNaJanela(wgt)) << wgt->objectName().toStdString() << " " << wgt->parentWidget()->objectName().toStdString();

    // The write and the read compared by name: the one field.
    dlg.lstHistorico->topLevelItem(0)->setSelected(true);
    // The selected write's field list shows the change to 301.
    EXPECT_TRUE(dlg.txtCampos->toPlainText().contains("-> 301")) << dlg.txtCampos->toPlainText().toStdString();
    dlg.cbImagem->setCurrentIndex(1);
    dlg.lstHistorico->topLevelItem(1)->setSelected(true);
    QTest::mouseClick(dlg.btnComparar, Qt::LeftButton);
    ASSERT_TRUE(dlg.comparacao());
    // Comparing the two entries finds a single difference, named by the new flexible number.
    ASSERT_EQ(dlg.comparacao()->diferencas().size(), 1);
    EXPECT_EQ(dlg.comparacao()->diferencas()[0].arquivo, "301");
    dlg.comparacao()->close();

    // Undone: the write's "before" image in the editor, then "Enviar Tudo".
    dlg.lstHistorico->clearSelection();
    dlg.lstHistorico->topLevelItem(0)->setSelected(true);
    dlg.cbImagem->setCurrentIndex(0);
    // Index 0 selects the entry's "before" image, so extension 21 shows 201 again.
    QTest::mouseClick(dlg.btnAbrirNoEditor, Qt::LeftButton);
    editor()->acaoMenu(0)->trigger();
    EXPECT_EQ(w<QLineEdit>("edtFlexRamal021")->text(), "201");
    ASSERT_TRUE(clica(TAcaoEditorPabx::EnviarTudo));
    // After reloading, the full send appears as a third entry whose only field goes from 301 back
    // to 201.
    dlg.recarrega();
    ASSERT_EQ(dlg.entradas().size(), 3);
    EXPECT_EQ(dlg.entradas()[0].acao, "Enviar Tudo");
    ASSERT_EQ(dlg.entradas()[0].campos.size(), 1);
    EXPECT_EQ(dlg.entradas()[0].campos[0].antes, "301");
    EXPECT_EQ(dlg.entradas()[0].campos[0].depois, "201");

    editor()->close();
    ASSERT_TRUE(sim.parar());
    // The simulator's final memory matches the image it started from: the write was undone
    // entirely.
    EXPECT_EQ(le(dir.filePath("dump.bin")), le(dir.filePath("imagem.bin")));
    EXPECT_TRUE(notificador.mensagens.isEmpty()) << notificador.mensagens.join("|").toStdString();
}

} // namespace
