/*
 * Drives TInicializacao through its startup outcomes on a temporary register. An empty folder gets
 * a database, a programs folder and a single default client, and a second start finds the same
 * state. A start while another instance is running returns OutraInstancia with no window and no
 * message. A database held open by another process, or a file that is not a database, ends in
 * Falhou with an error message. TNotificadorGravador records the messages instead of showing them,
 * and janelasVisiveis counts the visible top-level windows to prove that no extra window opened.
 */
#include "comum/notificador_gravador.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "link/portas.h"
#include "shell/nucleo/ttcompnoview.h"
#include "shell/tinicializacao.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttfrmprincipal.h"

#include <QLineEdit>

#include <QApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Each visible window adds the bool true, which counts as 1.
int janelasVisiveis()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible();
    return n;
}

TEST(Inicializacao, PastaVaziaGanhaRegistroComUmClientePadrao)
{
    TRegistroTemporario reg;
    TNotificadorGravador n;
    // The first pass creates the register and the second reopens it; the second must not add
    // another default client, so the count stays 1.
    for (int vez = 0; vez < 2; ++vez) {
        TInicializacao ini(&n);
        ASSERT_EQ(ini.iniciar(), TInicializacao::TResultado::Pronta) << n.mensagens.join("|").toStdString();
        ASSERT_NE(ini.janela(), nullptr);
        EXPECT_TRUE(ini.janela()->isVisible());
        EXPECT_TRUE(QFile::exists(reg.banco()));
        EXPECT_TRUE(QDir(reg.dados() + "/programacoes").exists());
        // The port that TPortas hands out as shell must be the very object this startup built.
        EXPECT_EQ(&TPortas::shell(), static_cast<IPortaShell*>(ini.compNoView()));
        EXPECT_NE(ini.compNoView()->controle(), nullptr);

        const QList<TCliente> clientes = TClienteDao().lerTodos();
        ASSERT_EQ(clientes.size(), 1) << "start " << vez;
        EXPECT_EQ(clientes[0].fNome, "default");
        EXPECT_EQ(clientes[0].fModelo, "TRIVANO 32 (MX-200)");
        EXPECT_EQ(ini.compNoView()->vtblCliente().quantidade(), 1);
        EXPECT_EQ(ini.janela()->paginaClientes()->edtNomeCliente->text(), "default");
    }
    EXPECT_TRUE(n.mensagens.isEmpty());
}

TEST(Inicializacao, SegundaInstanciaSaiSemJanelaNemMensagem)
{
    TRegistroTemporario reg;
    TNotificadorGravador n;
    TInicializacao primeira(&n);
    ASSERT_EQ(primeira.iniciar(), TInicializacao::TResultado::Pronta);
    const int antes = janelasVisiveis();
    {
        TInicializacao segunda(&n);
        EXPECT_EQ(segunda.iniciar(), TInicializacao::TResultado::OutraInstancia);
        EXPECT_EQ(segunda.janela(), nullptr);
        EXPECT_EQ(segunda.dao(), nullptr);
    }
    // executar on a second instance returns 0 as its exit code.
    EXPECT_EQ(TInicializacao(&n).executar(), 0);
    EXPECT_EQ(janelasVisiveis(), antes);
    EXPECT_TRUE(n.mensagens.isEmpty());
    EXPECT_TRUE(primeira.janela()->isVisible());
}

TEST(Inicializacao, RegistroPresoPorOutroProcessoParaComMensagem)
{
    // SEGURA_REGISTRO is a compile-time macro; when it expands to an empty string there is no
    // helper program to hold the database.
    if (QStringLiteral(SEGURA_REGISTRO).isEmpty())
        GTEST_SKIP() << "helper not configured";
    TRegistroTemporario reg;
    TNotificadorGravador n;
    QProcess outro;
    outro.start(QStringLiteral(SEGURA_REGISTRO), {reg.banco()});
    // The test waits for the helper's first output, then tries to open the database while the
    // helper still holds it.
    ASSERT_TRUE(outro.waitForReadyRead(30000)) << outro.readAllStandardError().toStdString();

    const int antes = janelasVisiveis();
    {
        TInicializacao ini(&n);
        EXPECT_EQ(ini.iniciar(), TInicializacao::TResultado::Falhou);
        EXPECT_EQ(ini.janela(), nullptr);
    }
    // A failed start makes executar return 1.
    EXPECT_EQ(TInicializacao(&n).executar(), 1);
    EXPECT_EQ(janelasVisiveis(), antes);
    // Both iniciar and executar failed on the shared recorder, so each left one message.
    ASSERT_EQ(n.mensagens.size(), 2);
    EXPECT_TRUE(n.mensagens[0].startsWith(QStringLiteral("O banco de dados já está aberto por outro programa:")))
        << n.mensagens[0].toStdString();
    EXPECT_EQ(n.icones[0], TIconeAviso::Erro);

    // Closing the helper's input lets it finish and release the database.
    outro.closeWriteChannel();
    EXPECT_TRUE(outro.waitForFinished(10000));
}

TEST(Inicializacao, ArquivoQueNaoEhRegistroParaComMensagem)
{
    TRegistroTemporario reg;
    TNotificadorGravador n;
    // The DB folder is created so that arbitrary text can be written where the database file is
    // expected.
    QDir().mkpath(reg.dados() + "/DB");
    QFile f(reg.banco());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto não é um banco de dados");
    f.close();

    TInicializacao ini(&n);
    EXPECT_EQ(ini.iniciar(), TInicializacao::TResultado::Falhou);
    EXPECT_EQ(ini.janela(), nullptr);
    ASSERT_EQ(n.mensagens.size(), 1);
    EXPECT_TRUE(n.mensagens[0].startsWith(QStringLiteral("O arquivo não é um banco de dados válido:")))
        << n.mensagens[0].toStdString();
}

} // namespace
