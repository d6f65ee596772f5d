// "Comparar com a central" in the editor: the window alone, and the PABX editor
// against rozavorovir-simulador over TCP (real transport, controller, command
// set and progress windows; their closing pause on a virtual clock).
#include "comum/aguarda.h"
#include "pabx_editor/shell_simulado_pabx.h"
#include "comparacao/tcomparacao.h"
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "modelos/tdefinicaoeditor.h"
#include "pabx/editor/tjanelaspabx.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/tcpupabx.h"
#include "pabx/te2prompabx.h"
#include "tsimuladorprocesso.h"
#include "ui/comparacao/tjanelacomparacao.h"
#include "ui/janelas/tbalaoaviso.h"
#include "ui/janelas/tjanelasprogresso.h"
#include "ui/janelas/ttfrmdownload.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* s) { return QByteArray::fromHex(QByteArray(s).replace(' ', "")); }

TDiferenca diferenca(const char* pagina, const char* linha, const char* parametro, const char* central,
                     const char* arquivo)
{
    TDiferenca d;
    d.pagina = QString::fromUtf8(pagina);
    d.linha = QString::fromUtf8(linha);
    d.parametro = QString::fromUtf8(parametro);
    d.central = QString::fromUtf8(central);
    d.arquivo = QString::fromUtf8(arquivo);
    return d;
}

QList<int> indicesDe(const QSignalSpy& spy)
{
    return spy.isEmpty() ? QList<int>() : spy.last().at(0).value<QList<int>>();
}

TEST(JanelaComparacao, SelecionaFiltraEPedeOsMarcadosQueOFiltroMostra)
{
    TJanelaComparacao j;
    j.defineDiferencas({
        diferenca("Configuração da numeração flexível", "Ramal 21", "Número flexível", "201", "301"),
        diferenca("Configuração da numeração flexível", "Ramal 22", "Número flexível", "202", "302"),
        diferenca("Configuração de senha", "Ramal 23", "Senha", "1111", "4321"),
    });
    j.show();
    QSignalSpy enviar(&j, &TJanelaComparacao::enviarSolicitado);
    QSignalSpy receber(&j, &TJanelaComparacao::receberSolicitado);

    // Grouped by page, everything ticked.
    ASSERT_EQ(j.grade()->topLevelItemCount(), 2);
    EXPECT_EQ(j.grade()->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(j.selecionados(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(j.resumo()->text(), "3 diferença(s), 3 selecionada(s)");

    // The filter matches any column, any case; what it hides is not acted on.
    QTest::keyClicks(j.filtro(), "ramal 2");
    EXPECT_EQ(j.selecionados(), (QList<int>{0, 1, 2}));
    j.filtro()->clear();
    QTest::keyClicks(j.filtro(), "SENHA");
    EXPECT_TRUE(j.grade()->topLevelItem(0)->isHidden());
    EXPECT_EQ(j.selecionados(), (QList<int>{2}));
    QTest::mouseClick(j.btnEnviar(), Qt::LeftButton);
    EXPECT_EQ(indicesDe(enviar), (QList<int>{2}));
    j.filtro()->clear();

    // Unticking a page unticks its rows; a row alone can be unticked too.
    j.grade()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(j.selecionados(), (QList<int>{2}));
    j.linha(1)->setCheckState(0, Qt::Checked);
    j.linha(2)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(j.selecionados(), (QList<int>{1}));
    QTest::mouseClick(j.btnReceber(), Qt::LeftButton);
    EXPECT_EQ(indicesDe(receber), (QList<int>{1}));

    // Nothing chosen, or no connection for sending: the buttons say so.
    j.linha(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(j.btnEnviar()->isEnabled());
    EXPECT_FALSE(j.btnReceber()->isEnabled());
    j.linha(0)->setCheckState(0, Qt::Checked);
    j.setConectado(false);
    EXPECT_FALSE(j.btnEnviar()->isEnabled());
    EXPECT_TRUE(j.btnReceber()->isEnabled());
    QTest::mouseClick(j.btnEnviar(), Qt::LeftButton);
    EXPECT_EQ(enviar.size(), 1);

    j.defineDiferencas({});
    EXPECT_EQ(j.resumo()->text(), "Nenhuma diferença entre o editor e a central.");
    EXPECT_FALSE(j.btnReceber()->isEnabled());
}


QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

constexpr int enderecoFlexivel(int ramal) { return 256 + 512 * (ramal - 20); }
constexpr int enderecoSenha(int ramal) { return 256 + 512 * (ramal - 20) + 4; }

class ComparacaoEditor : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { registraPabxJanelas(); }

    void SetUp() override
    {
        TCpuPabx::FreeInstance();
        TPortas::define(static_cast<IPortaShell*>(&shell));
        // The PABX's programming: extensions 200..211, passwords 1111, no forwarding number.
        TE2PromPabx img;
        img.setIDproduto("ZEPH");
        img.setVersaoBaseDados("2");
        for (int r = 20; r < 32; ++r) {
            img.setNumFlexivel(r, r < 30 ? hex("00 02 00") + char(r - 20) : hex("00 02 01") + char(r - 30));
            img.setNumSenha(r, hex("01 01 01 01"));
            img.setNumChefeSecretaria(r, hex("FF"));
            img.setNumDesvio(r, QByteArray(19, char(0xFF)));
        }
        original = img.getMatrizProg();
        QFile f(dir.filePath("imagem.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(original) == original.size());
        f.close();
        // The link on the windows' virtual clock: time moves only while no request is out
        // (see espera), or when the test moves it past a central that went away.
        comunicacao = std::make_unique<TTComunicacao>(&relogio);
        controle = std::make_unique<TControle>(*comunicacao);
        shell.controle = controle.get();
        shell.relogio = &relogio;
        janelas = std::make_unique<TJanelasProgresso>(comunicacao.get(), relogio);
        TPortas::define(static_cast<IPortaProgresso*>(janelas.get()));
    }
    void TearDown() override
    {
        delete TTFrmProgramacaoPabx::instancia();
        TPortas::define(static_cast<IPortaProgresso*>(nullptr));
        janelas.reset();
        controle.reset();
        comunicacao.reset();
        TPortas::define(static_cast<IPortaShell*>(nullptr));
        TCpuPabx::FreeInstance();
    }

    // Starts the simulator (extra options: pacing), connects and waits for the editor's own whole read.
    void conecta(const QStringList& extras = {})
    {
        ASSERT_TRUE(sim.iniciar(QStringList{"--modelo", "pabx", "--porta", "0", "--imagem", dir.filePath("imagem.bin"),
                                            "--dump", dir.filePath("dump.bin")}
                                + extras))
            << sim.erros().toStdString();
        controle->createComandos(tmPabx);
        controle->conectar("127.0.0.1", sim.porta(), 3, "1");
        ASSERT_TRUE(aguarda([this] { return editor() && shell.conectado(); }, 10000));
        ASSERT_TRUE(espera([this] { return campo("edtFlexRamal031") && campo("edtFlexRamal031")->text() == "211"; }))
            << notificador.mensagens.join("|").toStdString();
    }
    TTFrmProgramacaoPabx* editor() const { return TTFrmProgramacaoPabx::instancia(); }
    static TCpuPabx& cpu() { return *TCpuPabx::getInstance(); }
    QLineEdit* campo(const QString& nome) const { return editor() ? editor()->findChild<QLineEdit*>(nome) : nullptr; }
    bool ocioso() const
    {
        return !janelas->aberta(TJanelaProgresso::Download) && !janelas->aberta(TJanelaProgresso::Upload)
               && comunicacao->listaPendente().isEmpty();
    }
    // Until `ok` and no transfer left; the windows' closing pause passes on the virtual clock.
    bool espera(const std::function<bool()>& ok, int ms = 20000)
    {
        return aguarda([&] {
            if (comunicacao->listaPendente().isEmpty())
                relogio.avancar(1000);
            return ocioso() && ok();
        }, ms);
    }
    void digita(const QString& nome, const QString& texto)
    {
        QLineEdit* e = campo(nome);
        ASSERT_TRUE(e) << nome.toStdString();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }
    QAction* menuComparar() const { return editor()->acaoMenu(tagCompararComCentral); }

    QTemporaryDir dir;
    QByteArray original;
    TSimuladorProcesso sim;
    ShellSimuladoPabx shell;
    TNotificadorGravador notificador;
    TRelogioVirtual relogio;
    std::unique_ptr<TTComunicacao> comunicacao;
    std::unique_ptr<TControle> controle;
    std::unique_ptr<TJanelasProgresso> janelas;
};

TEST_F(ComparacaoEditor, ComparaEnviaSoOEscolhidoERecebeOResto)
{
    conecta();
    ASSERT_TRUE(menuComparar());
    EXPECT_TRUE(menuComparar()->isEnabled());

    // Two numbers and a password changed in the editor; the password page is the one shown.
    editor()->acaoMenu(0)->trigger();
    digita("edtFlexRamal021", "301");
    digita("edtFlexRamal022", "302");
    editor()->acaoMenu(1)->trigger();
    digita("edtSenhaRamal023", "4321");
    QByteArray editado = cpu().E2Prom().getMatrizProg();
    editado.replace(enderecoFlexivel(21), 4, hex("00 03 00 01"));
    editado.replace(enderecoFlexivel(22), 4, hex("00 03 00 02"));
    editado.replace(enderecoSenha(23), 4, hex("04 03 02 01"));

    menuComparar()->trigger();
    ASSERT_TRUE(espera([this] { return editor()->janelaComparacao() && editor()->janelaComparacao()->isVisible(); }))
        << notificador.mensagens.join("|").toStdString();
    // The read went into an image of its own: the editor's holds and shows the edits.
    EXPECT_EQ(cpu().E2Prom().getMatrizProg(), editado);
    EXPECT_EQ(campo("edtSenhaRamal023")->text(), "4321");
    EXPECT_EQ(editor()->paginaPrincipal(), 0);
    EXPECT_EQ(editor()->subPagina(), 1);

    TJanelaComparacao* j = editor()->janelaComparacao();
    QStringList linhas;
    for (const TDiferenca& d : j->diferencas())
        linhas << TComparacao::linhaTexto(d);
    // Rows named as the pages name them: by the editor's flexible numbers.
    EXPECT_EQ(linhas, (QStringList{"Configuração da numeração flexível | Ramal 301 | Número flexível | 201 | 301",
                                   "Configuração da numeração flexível | Ramal 302 | Número flexível | 202 | 302",
                                   "Configuração de senha | Ramal 203 | Senha | 1111 | 4321"}));

    // Extension 22 left out of the send.
    j->linha(1)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(j->btnEnviar(), Qt::LeftButton);
    ASSERT_TRUE(espera([j] { return j->diferencas().size() == 1; })) << notificador.mensagens.join("|").toStdString();
    EXPECT_EQ(TComparacao::linhaTexto(j->diferencas().at(0)),
              "Configuração da numeração flexível | Ramal 302 | Número flexível | 202 | 302");
    EXPECT_EQ(cpu().E2Prom().getMatrizProg(), editado);

    // Taken from the central: the editor's image and its page follow.
    QTest::mouseClick(j->btnReceber(), Qt::LeftButton);
    EXPECT_TRUE(j->diferencas().isEmpty());
    EXPECT_EQ(cpu().E2Prom().getNumFlexivel(22), hex("00 02 00 02"));
    editor()->acaoMenu(0)->trigger();
    EXPECT_EQ(campo("edtFlexRamal022")->text(), "202");
    EXPECT_EQ(campo("edtFlexRamal021")->text(), "301");

    QTest::mouseClick(j->btnFechar(), Qt::LeftButton);
    ASSERT_TRUE(aguarda([this] { return !editor()->janelaComparacao(); }, 2000));
    shell.desconectar();
    EXPECT_FALSE(menuComparar()->isEnabled());
    editor()->close();
    ASSERT_TRUE(sim.parar());
    // Exactly the chosen fields changed in the PABX.
    QByteArray esperado = original;
    esperado.replace(enderecoFlexivel(21), 4, hex("00 03 00 01"));
    esperado.replace(enderecoSenha(23), 4, hex("04 03 02 01"));
    const QByteArray dump = le(dir.filePath("dump.bin"));
    ASSERT_EQ(dump.size(), esperado.size());
    EXPECT_EQ(dump, esperado);
    EXPECT_TRUE(notificador.mensagens.isEmpty()) << notificador.mensagens.join("|").toStdString();
}

TEST_F(ComparacaoEditor, EnvioQueDeixariaACentralInconsistenteERecusado)
{
    conecta();
    // 21 and 30 swap numbers: sending only 21 would give the PABX 210 twice. Rows and
    // messages name extensions by the numbers the pages caption them with.
    editor()->acaoMenu(0)->trigger();
    digita("edtFlexRamal021", "210");
    digita("edtFlexRamal030", "201");
    // Extension 25 forwarded on busy with no number to forward to.
    TServicosRamalPabx::gravaConfigDesvio(cpu().E2Prom(), 25, 1);
    menuComparar()->trigger();
    ASSERT_TRUE(espera([this] { return editor()->janelaComparacao() && editor()->janelaComparacao()->isVisible(); }));
    TJanelaComparacao* j = editor()->janelaComparacao();
    ASSERT_EQ(j->diferencas().size(), 3);
    EXPECT_EQ(j->diferencas().at(2).linha, "Ramal 205");
    const QByteArray editado = cpu().E2Prom().getMatrizProg();
    auto envia = [&](const QList<bool>& marcados) {
        for (int i = 0; i < marcados.size(); ++i)
            j->linha(i)->setCheckState(0, marcados[i] ? Qt::Checked : Qt::Unchecked);
        notificador.mensagens.clear();
        QTest::mouseClick(j->btnEnviar(), Qt::LeftButton);
        EXPECT_TRUE(espera([] { return true; }));
        return notificador.mensagens.value(0);
    };
    const QString so21 = envia({true, false, false}), todos = envia({true, true, true});
    EXPECT_TRUE(so21.endsWith(" | Ramal 210 | Número flexível: Número flexível já existe!")) << so21.toStdString();
    EXPECT_TRUE(todos.endsWith(" | Ramal 205 | Número do desvio: Para enviar, programe um número de desvio!"))
        << todos.toStdString();
    EXPECT_EQ(j->diferencas().size(), 3);
    EXPECT_EQ(cpu().E2Prom().getMatrizProg(), editado);

    // The two numbers together leave the PABX consistent.
    EXPECT_EQ(envia({true, true, false}), "");
    ASSERT_TRUE(espera([j] { return j->diferencas().size() == 1; }));
    EXPECT_EQ(j->diferencas().at(0).linha, "Ramal 205");
}

// "Enviar Tudo" runs the command line's checks on the whole image too: a
// forwarding set in the image that no page shows is stopped, balloon on its row.
TEST_F(ComparacaoEditor, EnviarTudoConfereAImagemToda)
{
    conecta();
    TServicosRamalPabx::gravaConfigDesvio(cpu().E2Prom(), 25, 1);
    const QByteArray antes = cpu().E2Prom().getMatrizProg();
    QTest::mouseClick(editor()->botao(TAcaoEditor::EnviarTudo), Qt::LeftButton);
    EXPECT_TRUE(espera([] { return true; }));
    ASSERT_NE(TBalaoAviso::atual(), nullptr);
    EXPECT_EQ(TBalaoAviso::atual()->texto(), "Para enviar, programe um número de desvio!");
    EXPECT_EQ(TBalaoAviso::atual()->alvo(), campo("edtNumDestinoRamal025"));
    EXPECT_EQ(editor()->subPagina(), 4);
    ASSERT_TRUE(sim.parar());
    EXPECT_EQ(le(dir.filePath("dump.bin")), original); // nothing was written
    EXPECT_EQ(cpu().E2Prom().getMatrizProg(), antes);
}

// The read paced so that it can be cut in the middle: a cancel and a failure
// leave the editor's image and pages as they were, and no window.
TEST_F(ComparacaoEditor, CancelarOuFalharNoMeioNaoMudaOEditor)
{
    conecta({"--atraso-ms", "3"});
    editor()->acaoMenu(0)->trigger();
    digita("edtFlexRamal021", "301");
    editor()->acaoMenu(1)->trigger();
    const QByteArray editado = cpu().E2Prom().getMatrizProg();
    ASSERT_EQ(editado.mid(enderecoFlexivel(21), 4), hex("00 03 00 01"));
    // Some of the central's answers are already in the model's image.
    auto lendoAMetade = [this] {
        return janelas->aberta(TJanelaProgresso::Download)
               && janelas->frmDownload()->progressBar()->value() > 60
               && !comunicacao->listaPendente().isEmpty();
    };

    menuComparar()->trigger();
    ASSERT_TRUE(aguarda(lendoAMetade, 20000));
    QTest::mouseClick(janelas->frmDownload()->btnCancelar(), Qt::LeftButton);
    ASSERT_TRUE(espera([] { return true; }));
    EXPECT_FALSE(editor()->janelaComparacao());
    EXPECT_EQ(cpu().E2Prom().getMatrizProg(), editado);
    EXPECT_EQ(editor()->paginaPrincipal(), 0);
    editor()->acaoMenu(0)->trigger();
    EXPECT_EQ(campo("edtFlexRamal021")->text(), "301");

    menuComparar()->trigger();
    ASSERT_TRUE(aguarda(lendoAMetade, 20000));
    ASSERT_TRUE(sim.parar());
    ASSERT_TRUE(aguarda([this] {
        relogio.avancar(1000);
        return !janelas->aberta(TJanelaProgresso::Download);
    }, 30000));
    EXPECT_FALSE(editor()->janelaComparacao());
    EXPECT_EQ(cpu().E2Prom().getMatrizProg(), editado);
    EXPECT_EQ(campo("edtFlexRamal021")->text(), "301");
}

} // namespace
