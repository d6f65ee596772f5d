// "Comparar com a central" in the condominium editor of a cabinet other than
// the main one, from the client page, against rozavorovir-simulador over a pty.
#include "comum/aguarda.h"
#include "link/trelogio.h"
#include "link/trelogioacelerado.h"
#include "comparacao/tcomparacao.h"
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "condominio/editor/ttfrmprogramacaocondominio.h"
#include "condominio/tcpucondominio.h"
#include "condominio/te2promcondominio.h"
#include "link/portas.h"
#include "link/ttcomunicacao.h"
#include "modelos/tdefinicaoeditor.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "shell/tconexaojanelas.h"
#include "shell/tinicializacao.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttdlgcomserial.h"
#include "shell/ttfrmprincipal.h"
#include "tsimuladorprocesso.h"
#include "ui/comparacao/tjanelacomparacao.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Reads a whole file, or returns an empty array when it cannot be opened, so a missing dump
// surfaces later as the isEmpty assertion rather than as a garbled comparison.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets a fresh simulator with the condominium model and one cabinet besides the main
// one, an application started through TInicializacao on an accelerated clock, and one client
// created and selected so that the clients page can connect to it.
class ComparacaoCondominio : public ::testing::Test
{
protected:
    // The simulator starts first because the test later hands its pty to the serial dialog. The
    // client is written through the DAO, the list is reloaded, and then the row is located by
    // name, so the current row is this client before Conectar is clicked.
    void SetUp() override
    {
        // Cabinet 1 besides the main one.
        ASSERT_TRUE(sim.iniciar({"--modelo", "condominio", "--bastidores", "1", "--dump", dir.filePath("dump")}))
            << sim.erros().toStdString();
        // The link and the windows five times faster than real time: the scan's time-outs
        // on absent cabinets and the pauses before transfer windows close cost a fifth.
        ini.setRelogio(&acelerado);
        ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta) << notif.mensagens.join('|').toStdString();
        TClienteDao().criar(TCliente("0", "", "5", QStringLiteral("Condomínio Lua"), "TRIVANO 48/64/144", "", "7248"));
        comp().carregaClientes();
        comp().vtblCliente().setLinhaAtual(comp().vtblCliente().localiza("nome", QStringLiteral("Condomínio Lua")));
    }
    // Deleting the editor singleton is harmless when no editor was opened, since deleting a null
    // pointer does nothing.
    void TearDown() override { delete TTFrmProgramacaoCondominio::instancia(); }

    // Assumes the component returned by compNoView really is a TConexaoJanelas; the static_cast
    // does not check this.
    TConexaoJanelas& comp() { return static_cast<TConexaoJanelas&>(*ini.compNoView()); }
    TTFrmPrincipal& janela() { return *ini.janela(); }
    TTFrmProgramacaoCondominio* editor() { return TTFrmProgramacaoCondominio::instancia(); }
    TE2PromCondominio& img() { return TCpuCondominio::getInstance()->E2Prom(); }
    // Only forwards to aguarda with a 30 s default; the clock here runs on its own, five times
    // faster, so nothing has to advance it by hand.
    bool espera(const std::function<bool()>& f, int ms = 30000) { return aguarda(f, ms); }
    // Idle means that neither transfer window is open and the link has no pending request.
    bool ocioso()
    {
        return !TPortas::progresso().aberta(TJanelaProgresso::Download)
               && !TPortas::progresso().aberta(TJanelaProgresso::Upload)
               && comp().comunicacao()->listaPendente().isEmpty();
    }
    // The main cabinet's group box is gbPrincipal and cabinet b's is gbBastidor<b>. The box must
    // be visible, and its first push button must open the editor. The test waits for the Download
    // window to appear before it waits for idle: checking idle first could pass before the read
    // had started.
    void abreBastidor(int b)
    {
        QGroupBox* gb = janela().findChild<QGroupBox*>(b == 0 ? QStringLiteral("gbPrincipal")
                                                               : QStringLiteral("gbBastidor%1").arg(b));
        ASSERT_TRUE(gb && gb->isVisible()) << b;
        QTest::mouseClick(gb->findChild<QPushButton*>(), Qt::LeftButton);
        ASSERT_TRUE(editor());
        ASSERT_TRUE(espera([] { return TPortas::progresso().aberta(TJanelaProgresso::Download); }, 5000));
        ASSERT_TRUE(espera([this] { return ocioso(); }));
    }
    // Typing alone does not emit editingFinished, which Qt only sends on Return or loss of focus,
    // so it is emitted here to make the editor take the value.
    void digita(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, t);
        emit e->editingFinished();
    }

    QTemporaryDir dir;
    TRegistroTemporario reg;
    TNotificadorGravador notif;
    TSimuladorProcesso sim;
    TRelogioAcelerado acelerado{5};
    // Members are built in declaration order, so notif exists before ini receives its address.
    TInicializacao ini{&notif};
};

TEST_F(ComparacaoCondominio, BastidorAbertoComparadoEEnviadoSoNoQueFoiEscolhido)
{
    QTest::mouseClick(janela().paginaClientes()->btnConectar, Qt::LeftButton);
    TTDlgComSerial* dlg = comp().dialogoSerial();
    ASSERT_TRUE(dlg);
    dlg->cbPortas->setEditText(sim.pty());
    QTest::mouseClick(dlg->btnConectar, Qt::LeftButton);
    ASSERT_TRUE(espera([&] { return janela().paginaAtual() == TTFrmPrincipal::tbsBastidores; }))
        << notif.mensagens.join('|').toStdString();
    // Both cabinets' numbers known, so that cabinet 1 may be written.
    abreBastidor(0);
    editor()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    abreBastidor(1);
    ASSERT_EQ(TCpuCondominio::getInstance()->fBastidorAtual, 1);
    notif.mensagens.clear();
    // The image exactly as read from cabinet 1, before any edit.
    const QByteArray lida = img().getMatrizProg();

    // Two numbers typed on the page shown, left there.
    editor()->MegaMenuMenuSubItemClick(0);
    digita(editor()->edtFlexRamal(0), "777");
    digita(editor()->edtFlexRamal(1), "778");
    QAction* comparar = editor()->acaoMenu(tagCompararComCentral);
    ASSERT_TRUE(comparar && comparar->isEnabled());
    comparar->trigger();
    ASSERT_TRUE(espera([this] { return ocioso() && editor()->janelaComparacao(); }))
        << notif.mensagens.join('|').toStdString();
    // The central's image came in beside the editor's: the page still shows what was typed.
    EXPECT_EQ(editor()->edtFlexRamal(0)->text(), "777");
    EXPECT_EQ(editor()->edtFlexRamal(1)->text(), "778");
    const QByteArray editado = img().getMatrizProg();
    // Flexible numbers take 3 bytes at these addresses; the first one must now differ from what
    // was read.
    const int a0 = TE2PromCondominio::getAddrNumFlexivel(0), a1 = TE2PromCondominio::getAddrNumFlexivel(1);
    EXPECT_NE(editado.mid(a0, 3), lida.mid(a0, 3));

    TJanelaComparacao* j = editor()->janelaComparacao();
    ASSERT_EQ(j->diferencas().size(), 2);
    for (const TDiferenca& d : j->diferencas())
        EXPECT_TRUE(d.linha.startsWith("Bastidor 1 / ")) << TComparacao::linhaTexto(d).toStdString();
    // The arquivo column carries the editor's value, here the number typed for the first
    // extension.
    EXPECT_EQ(j->diferencas().at(0).arquivo, "777");

    // Only the first row stays ticked; the send is done once a single difference remains.
    j->linha(1)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(j->btnEnviar(), Qt::LeftButton);
    ASSERT_TRUE(espera([&] { return ocioso() && j->diferencas().size() == 1; }))
        << notif.mensagens.join('|').toStdString();
    // Sending writes to the central only: the editor's image keeps both edits.
    EXPECT_EQ(img().getMatrizProg(), editado);
    QTest::mouseClick(j->btnFechar(), Qt::LeftButton);
    ASSERT_TRUE(espera([this] { return !editor()->janelaComparacao(); }, 2000));
    EXPECT_TRUE(notif.mensagens.isEmpty()) << notif.mensagens.join('|').toStdString();

    // The unchosen number was typed and not sent: asked first, thrown away.
    notif.escolhas = {2};
    QTest::mouseClick(janela().btnDesconectar, Qt::LeftButton);
    EXPECT_EQ(notif.perguntas.value(0), TEditorBase::msgEdicoesPendentes);
    ASSERT_TRUE(espera([&] { return !comp().conectado(); }, 5000));
    ASSERT_TRUE(sim.parar());
    // The chosen number on cabinet 1 only; the unchosen one as the central had it.
    const QByteArray d1 = le(dir.filePath("dump/bastidor1.bin"));
    const QByteArray d0 = le(dir.filePath("dump/bastidor0.bin"));
    ASSERT_FALSE(d1.isEmpty());
    EXPECT_EQ(d1.mid(a0, 3), editado.mid(a0, 3));
    EXPECT_EQ(d1.mid(a1, 3), lida.mid(a1, 3));
    EXPECT_NE(d0.mid(a0, 3), editado.mid(a0, 3));
}

} // namespace
