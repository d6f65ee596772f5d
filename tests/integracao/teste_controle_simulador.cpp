/*
 * Drives TControle against a simulated PABX process, using a minimal command set that records each
 * answer it handles. The tests cover log-in, the two numbering requests, log-off, and a refused
 * password. The factory registered for tmPabx builds that set, so it must be registered before
 * createComandos. Each test clears the factory at its end.
 */
#include "comum/comandos_registrados.h"
#include "comum/impressao_qt.h"
#include "comum/notificador_gravador.h"
#include "link/portas.h"
#include "link/tcontrole.h"
#include "link/ttcomunicacao.h"
#include "tsimuladorprocesso.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The smallest command set that logs in, asks for the numbering and logs off.
class ComandosMinimos : public TComandosRegistrados
{
public:
    explicit ComandosMinimos(TControle& c) : TComandosRegistrados(registro), fControle(c) {}
    void conectar(int tentativas, const QString& senha) override
    {
        // The log-in item is byte 1 followed by each password digit as its value: "7248" gives 01
        // 07 02 04 08.
        QByteArray item(1, '\x01');
        for (QChar c : senha)
            item.append(char(c.digitValue()));
        // A try count of 255 sends 'u' with an empty item, which is the log-off; any other count
        // sends '`' with the log-in item.
        fControle.comunicacao().carregaDadosEenvia(&fControle, tentativas == 255 ? 'u' : '`',
                                                   {tentativas == 255 ? QByteArray() : item});
    }
    void respostaConfirmacao() override
    {
        log << "b";
        fControle.comunicacao().respostaOk();
    }
    void respostaIdentificacao(const QByteArray& d) override
    {
        log << "a";
        identificacao = d;
        // Once identified, it asks for the numbering with two items, so two answers follow.
        fControle.comunicacao().carregaDadosEenvia(&fControle, 'q', {QByteArray::fromHex("010001000C"), QByteArray::fromHex("0200010004")});
    }
    void respostaNumeracaoFisica(const QByteArray& d) override
    {
        // Logs byte 1 of each numbering answer, which gives r1 and r2 for the two requests.
        log << QStringLiteral("r%1").arg(int(d.at(1)));
        fControle.comunicacao().respostaOk();
    }

    QStringList registro;
    TControle& fControle;
    QStringList log;
    QByteArray identificacao;
};

class Shell : public IPortaShell
{
public:
    Shell() { TPortas::define(this); }
    ~Shell() override { TPortas::define(static_cast<IPortaShell*>(nullptr)); }
    QString retornaSenha(const QString&) override { return senha; }
    bool conectado() const override { return fConectado; }
    QString senha = QStringLiteral("7248");
    bool fConectado = false;
};

TEST(ControleSimulador, LoginNumeracaoELogoffDeUmConjuntoFalso)
{
    TSimuladorProcesso sim;
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0", "--ramais", "12", "--troncos", "2"}));
    Shell shell;
    TNotificadorGravador notif;
    TTComunicacao com;
    TControle controle(com);
    ComandosMinimos* cmd = nullptr;
    TControle::registraFabrica(tmPabx, [&](TControle& c, TModelo) {
        auto p = std::make_unique<ComandosMinimos>(c);
        cmd = p.get();
        return p;
    });
    controle.createComandos(tmPabx);
    ASSERT_TRUE(controle.conectar("127.0.0.1", sim.porta(), 2, "1"));
    // Waits for the identification and both numbering answers, in that order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cmd->log.size() == 3; }, 5000));
    EXPECT_EQ(cmd->log, (QStringList{"a", "r1", "r2"}));
    EXPECT_TRUE(com.conectado());
    // Byte 8 of the identification carries the 12 extensions the simulator was started with.
    EXPECT_EQ(quint8(cmd->identificacao.at(8)), 12);

    // With the shell reporting connected, desconectar sends the log-off, and its confirmation is
    // logged as "b".
    shell.fConectado = true;
    controle.desconectar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cmd->log.size() == 4; }, 5000));
    EXPECT_EQ(cmd->log.last(), "b");
    EXPECT_TRUE(notif.mensagens.isEmpty());
    TControle::registraFabrica(tmPabx, nullptr);
}

TEST(ControleSimulador, SenhaErradaRecusadaComCodigo5)
{
    TSimuladorProcesso sim;
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0"}));
    Shell shell;
    // The shell answers a password other than the simulator's, so the log-in is refused.
    shell.senha = "1234";
    TNotificadorGravador notif;
    TTComunicacao com;
    TControle controle(com);
    TControle::registraFabrica(tmPabx, [&](TControle& c, TModelo) { return std::make_unique<ComandosMinimos>(c); });
    controle.createComandos(tmPabx);
    controle.conectar("127.0.0.1", sim.porta(), 0, "1"); // limit 0 behaves as 1: two sends
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notif.mensagens.isEmpty(); }, 8000));
    EXPECT_EQ(notif.mensagens, QStringList{"Senha do cliente incorreta!"});
    TControle::registraFabrica(tmPabx, nullptr);
}

} // namespace
