// The connection workflow's timed steps on the virtual clock.
#include "comum/aguarda.h"
#include "comum/comandos_registrados.h"
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "link/tcontrole.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "register/ttgenericdao.h"
#include "ui/janelas/ttfrmavisoversaoimcompativel.h"
#include "ui/janelas/ttfrmesperaparareconectar.h"
#include "shell/tconexaojanelas.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttfrmprincipal.h"
#include "tsimuladorprocesso.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture for the connection workflow on a virtual clock. SetUp builds a database with the default
// client and a Condomínio client, then registers command-set factories that write into log. It
// then creates the connection, sets it as the shell port, builds the main window on it, and loads
// the tmCondominio32 command set.
class FluxoConexao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dao = std::make_unique<TTGenericDao>(reg.banco());
        dao->garanteClientePadrao();
        TClienteDao().criar(TCliente("0", "4000", "5", QStringLiteral("Condomínio"), "TRIVANO 32 (MX-100)", "", "7248"));
        // Each of the three models gets a factory whose command set records into log, so tests
        // read the commands that ran from that list. The lambda captures this, which is why
        // TearDown clears the factories again.
        for (TModelo m : {tmPabx, tmCondominio32, tmCondominio32Lite})
            TControle::registraFabrica(m, [this](TControle&, TModelo) { return std::make_unique<TComandosRegistrados>(log); });
        // The connection gets relogio, so its timed steps move only when the test calls
        // relogio.avancar.
        conexao = std::make_unique<TConexaoJanelas>(&com, &relogio);
        TPortas::define(static_cast<IPortaShell*>(conexao.get()));
        janela = std::make_unique<TTFrmPrincipal>(*conexao, &com);
        conexao->setJanelaPrincipal(janela.get());
        conexao->controle()->createComandos(tmCondominio32);
    }
    void TearDown() override
    {
        // Clearing the factories keeps a later test from calling a lambda that captured this
        // destroyed fixture.
        for (TModelo m : {tmPabx, tmCondominio32, tmCondominio32Lite})
            TControle::registraFabrica(m, nullptr);
        TPortas::define(static_cast<IPortaShell*>(nullptr));
        // The window was built from *conexao, so it is reset before the connection.
        janela.reset();
        conexao.reset();
    }

    TRegistroTemporario reg;
    std::unique_ptr<TTGenericDao> dao;
    TNotificadorGravador notif;
    TRelogioVirtual relogio;
    TTComunicacao com;
    std::unique_ptr<TConexaoJanelas> conexao;
    std::unique_ptr<TTFrmPrincipal> janela;
    QStringList log;
};

// A network change saves the new address into the selected client's row and resets at once. The
// reconnect waits 15 s on the virtual clock. "5" and "7248" in the expected connect are the third
// and last fields of the Loja client.
TEST_F(FluxoConexao, MudancaDeRedeGravaOEnderecoEReconectaDepoisDe15s)
{
    TSimuladorProcesso sim;
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0"}));
    TClienteDao().criar(TCliente("0", "1", "5", QStringLiteral("Loja"), "PABX ZEPH", "10.0.0.9", "7248"));
    conexao->carregaClientes();
    // Makes the Loja row current, so the change is applied to that client.
    conexao->vtblCliente().setLinhaAtual(conexao->vtblCliente().localiza("nome", QStringLiteral("Loja")));
    conexao->atualizaBarraDeStatus("T", "105", "002");
    conexao->controle()->createComandos(tmPabx);

    conexao->reconectaAposMudancaDeRede(false, "127.0.0.1", QString::number(sim.porta()));
    EXPECT_EQ(log, QStringList{"resetar"});
    const TCliente salvo = TClienteDao().lerTodos().last();
    EXPECT_EQ(salvo.fHost, "127.0.0.1");
    EXPECT_EQ(salvo.fPorta, QString::number(sim.porta()));
    EXPECT_EQ(salvo.fNome, "Loja");
    EXPECT_EQ(conexao->clienteAtual()->fNome, "Loja"); // same row after the re-read
    ASSERT_NE(TTfrmEsperaParaReconectar::instancia(), nullptr);

    // 14 999 ms is one millisecond short of the wait, so nothing beyond the reset is logged yet.
    relogio.avancar(14'999);
    EXPECT_EQ(log, QStringList{"resetar"});
    relogio.avancar(1);
    EXPECT_EQ(TTfrmEsperaParaReconectar::instancia(), nullptr);
    EXPECT_EQ(log, (QStringList{"resetar", "conectar 5 7248"})); // once, to the new address
    // aguarda polls for up to 5000 ms until the link to the simulator is open.
    EXPECT_TRUE(aguarda([&] { return com.linkAberto(); }, 5000));
}

// With the first argument true, the change only resets: no wait window is shown and nothing
// reconnects.
TEST_F(FluxoConexao, DhcpSoReseta)
{
    conexao->reconectaAposMudancaDeRede(true, "127.0.0.1", "5000");
    EXPECT_EQ(log, QStringList{"resetar"});
    EXPECT_EQ(TTfrmEsperaParaReconectar::instancia(), nullptr);
}

} // namespace
