#include "link/tresquestresponse.h"
#include "link/trelogio.h"
#include "link/trelogioacelerado.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Envio {
    qint64 t;
    char comando;
    QByteArray item;
};

// Records sends and failures; optionally confirms synchronously inside the send.
class Observador : public IObserverCommand, public IObserver
{
public:
    explicit Observador(TRelogioVirtual& r) : relogio(r) {}
    void enviaItem(char c, const QByteArray& d) override
    {
        envios.push_back({relogio.agoraMs(), c, d});
        if (aoEnviar)
            aoEnviar(c, d);
    }
    void falhaComando(char c) override { falhas.push_back({relogio.agoraMs(), c, {}}); }
    void recebeDados(const QByteArray& d) override
    {
        if (aoReceber)
            aoReceber(d);
    }
    void connected() override
    {
        ++keepAlives;
        if (aoKeepAlive)
            aoKeepAlive();
    }
    void desconectado() override {}
    void erroSocket(int) override {}

    TRelogioVirtual& relogio;
    std::vector<Envio> envios;
    std::vector<Envio> falhas;
    int keepAlives = 0;
    std::function<void(char, const QByteArray&)> aoEnviar;
    std::function<void(const QByteArray&)> aoReceber;
    std::function<void()> aoKeepAlive;
};

QList<QByteArray> itens(int n)
{
    QList<QByteArray> l;
    for (int i = 0; i < n; ++i)
        l << QByteArray(1, char('A' + i % 26));
    return l;
}

class Engine : public ::testing::Test
{
protected:
    TRelogioVirtual relogio;
    Observador obs{relogio};
    bool shellConectado = false;
    std::unique_ptr<TResquestResponse> engine;

    void cria(int tentativas)
    {
        engine = std::make_unique<TResquestResponse>(&obs, &obs, tentativas, relogio,
                                                     [this] { return shellConectado; });
    }
    void envia(const QList<QByteArray>& l, char c = 'd')
    {
        engine->configuraParaEnviar(l, c);
        engine->habilitaParaEnviar();
    }
};

TEST_F(Engine, ItemConfirmadoSaiUmaVezEOProximoSegueNaHora)
{
    cria(5);
    QString concluidas;
    engine->aoConcluirLista = [&](char c) { concluidas += QChar(c); };
    envia(itens(3));
    ASSERT_EQ(obs.envios.size(), 1u);
    relogio.avancar(1999);
    engine->liberaExecucao();
    ASSERT_EQ(obs.envios.size(), 2u);
    EXPECT_EQ(obs.envios[1].t, 1999);
    EXPECT_EQ(obs.envios[1].item, "B");
    engine->liberaExecucao();
    engine->liberaExecucao();
    EXPECT_EQ(obs.envios.size(), 3u);
    EXPECT_FALSE(engine->enviando());
    EXPECT_EQ(concluidas, "d");
    relogio.avancar(60'000);
    EXPECT_EQ(obs.envios.size(), 3u);
    EXPECT_TRUE(obs.falhas.empty());
}

TEST_F(Engine, LimiteDeTentativas)
{
    struct Caso { int tentativas; int envios; };
    for (const Caso c : {Caso{5, 6}, Caso{1, 2}, Caso{0, 2}, Caso{3, 4}}) {
        obs.envios.clear();
        obs.falhas.clear();
        cria(c.tentativas);
        const qint64 t0 = relogio.agoraMs();
        envia(itens(4), 'f');
        relogio.avancar(60'000);
        ASSERT_EQ(int(obs.envios.size()), c.envios) << c.tentativas;
        for (int i = 0; i < c.envios; ++i) {
            EXPECT_EQ(obs.envios[i].t - t0, 2000 * i);
            EXPECT_EQ(obs.envios[i].item, "A"); // the rest of the list never goes out
        }
        ASSERT_EQ(obs.falhas.size(), 1u);
        EXPECT_EQ(obs.falhas[0].comando, 'f');
        // Reported right after the last copy, which is not waited for.
        EXPECT_EQ(obs.falhas[0].t, obs.envios.back().t);
        EXPECT_EQ(engine->lista().size(), 4);
    }
}

TEST_F(Engine, TempoMedidoDoEnvioReal)
{
    cria(5);
    envia(itens(2));
    relogio.avancar(1500);
    engine->liberaExecucao(); // B at 1500: its time-out is 3500, not 2000
    relogio.avancar(1999);
    EXPECT_EQ(obs.envios.size(), 2u);
    relogio.avancar(1);
    ASSERT_EQ(obs.envios.size(), 3u);
    EXPECT_EQ(obs.envios[2].item, "B");
}

TEST_F(Engine, EsperaDaCentralAdiaOReenvio)
{
    cria(5);
    envia(itens(1));
    relogio.avancar(500);
    engine->adiaTempoResposta(1000);
    relogio.avancar(2499);
    EXPECT_EQ(obs.envios.size(), 1u);
    relogio.avancar(1);
    EXPECT_EQ(obs.envios.size(), 2u);
}

TEST_F(Engine, CancelarTerminaDepoisDoItemEmVoo)
{
    cria(5);
    envia(itens(100));
    engine->liberaExecucao();
    engine->cancelaComunicacao();
    EXPECT_EQ(obs.envios.size(), 2u);
    engine->liberaExecucao();
    relogio.avancar(30'000);
    EXPECT_EQ(obs.envios.size(), 2u);
    EXPECT_TRUE(obs.falhas.empty());
    EXPECT_FALSE(engine->enviando());
}

TEST_F(Engine, CancelarNaoEscondeFalhaDoItemEmVoo)
{
    cria(1);
    envia(itens(10));
    engine->cancelaComunicacao();
    relogio.avancar(10'000);
    EXPECT_EQ(obs.envios.size(), 2u);
    EXPECT_EQ(obs.falhas.size(), 1u);
}

TEST_F(Engine, KeepAliveSoConectadoEOcioso)
{
    cria(5);
    obs.aoKeepAlive = [this] { envia({QByteArray()}, 'v'); };
    envia(itens(1));
    engine->liberaExecucao();
    relogio.avancar(20'000);
    EXPECT_EQ(obs.keepAlives, 0); // shell not connected

    shellConectado = true;
    engine->reavaliaKeepAlive(); // already idle past 5 s: at once
    relogio.avancar(0);
    EXPECT_EQ(obs.keepAlives, 1);
    obs.aoEnviar = [this](char, const QByteArray&) { engine->liberaExecucao(); };
    engine->liberaExecucao();
    const size_t antes = obs.envios.size();
    relogio.avancar(25'000);
    // One every 5 s from the previous send.
    EXPECT_EQ(obs.keepAlives, 6);
    EXPECT_EQ(obs.envios.size() - antes, 5u);
    for (size_t i = antes + 1; i < obs.envios.size(); ++i)
        EXPECT_EQ(obs.envios[i].t - obs.envios[i - 1].t, 5000);
}

TEST_F(Engine, FalhaSilenciaKeepAliveAteProximaLista)
{
    shellConectado = true;
    cria(2);
    obs.aoKeepAlive = [this] { envia({QByteArray("v")}, 'v'); };
    envia(itens(1));
    relogio.avancar(4000); // three sends, then the failure
    ASSERT_EQ(obs.falhas.size(), 1u);
    relogio.avancar(60'000);
    EXPECT_EQ(obs.keepAlives, 0);
    envia(itens(1));
    EXPECT_EQ(engine->contador(), 1);
    engine->liberaExecucao();
    relogio.avancar(5000);
    EXPECT_EQ(obs.keepAlives, 1);
}

TEST_F(Engine, ListaNovaSubstituiAEmVoo)
{
    cria(5);
    envia(itens(3), 'a');
    relogio.avancar(1000);
    envia({QByteArray("q1"), QByteArray("q2")}, 'q');
    ASSERT_EQ(obs.envios.size(), 2u);
    EXPECT_EQ(obs.envios[1].comando, 'q');
    EXPECT_EQ(obs.envios[1].t, 1000);
    // The abandoned item times out nowhere: next send is q1's resend at 3000.
    relogio.avancar(1999);
    EXPECT_EQ(obs.envios.size(), 2u);
    relogio.avancar(1);
    EXPECT_EQ(obs.envios.size(), 3u);
    EXPECT_EQ(obs.envios[2].item, "q1");
    EXPECT_TRUE(obs.falhas.empty());
}

// A list handed over while a keep-alive is unanswered: the keep-alive's answer
// must not be taken for the list's first item, so that item waits for it, or
// for the time it could still take.
TEST_F(Engine, ListaDepoisDeKeepAliveEmVooEsperaSuaResposta)
{
    shellConectado = true;
    cria(5);
    obs.aoKeepAlive = [this] { envia({QByteArray()}, 'v'); };
    engine->reavaliaKeepAlive();
    relogio.avancar(5000);
    ASSERT_EQ(obs.envios.size(), 1u);
    ASSERT_EQ(obs.envios[0].comando, 'v');
    relogio.avancar(100);
    envia({QByteArray("f1"), QByteArray("f2")}, 'f');
    EXPECT_EQ(obs.envios.size(), 1u);
    // The keep-alive's 'b' is swallowed and the write starts right after it.
    relogio.avancar(20);
    EXPECT_TRUE(engine->absorveCopiaAtrasada('b'));
    ASSERT_EQ(obs.envios.size(), 2u);
    EXPECT_EQ(obs.envios[1].comando, 'f');
    EXPECT_EQ(obs.envios[1].item, "f1");
    EXPECT_EQ(engine->lista().size(), 2);

    // Unanswered: the write goes out once that answer is overdue, nothing is lost.
    engine->liberaExecucao();
    engine->liberaExecucao();
    ASSERT_FALSE(engine->enviando());
    relogio.avancar(5000);
    ASSERT_EQ(obs.envios.back().comando, 'v');
    const qint64 tKeepAlive = obs.envios.back().t;
    envia({QByteArray("g1")}, 'f');
    relogio.avancar(TResquestResponse::tempoRespostaMs + TResquestResponse::margemCopiasAtrasadasMs - 1);
    EXPECT_EQ(obs.envios.back().comando, 'v');
    relogio.avancar(1);
    EXPECT_EQ(obs.envios.back().item, "g1");
    EXPECT_EQ(obs.envios.back().t - tKeepAlive,
              TResquestResponse::tempoRespostaMs + TResquestResponse::margemCopiasAtrasadasMs);
    EXPECT_TRUE(obs.falhas.empty());
}

TEST_F(Engine, ConfirmacaoSincronaDentroDoEnvioNaoEmpilha)
{
    cria(5);
    obs.aoEnviar = [this](char, const QByteArray&) { engine->liberaExecucao(); };
    envia(itens(100'000));
    EXPECT_EQ(obs.envios.size(), 100'000u);
    EXPECT_FALSE(engine->enviando());
}

// A central that answers every send after `atraso` ms; the "command set" takes
// any answer as the answer of the item at the head, as the real ones must.
class CentralAtrasada
{
public:
    CentralAtrasada(TRelogioVirtual& r, Observador& o, std::unique_ptr<TResquestResponse>& e, qint64 atraso)
        : relogio(r), engine(e), fAtraso(atraso)
    {
        o.aoEnviar = [this](char, const QByteArray& item) {
            if (descartar.contains(++fPedidos))
                return;
            auto t = relogio.novoTemporizador();
            auto* bruto = t.get();
            t->aoDisparar = [this, item, bruto] { responde(item, bruto); };
            t->iniciar(fAtraso);
            fRespostas.push_back(std::move(t));
        };
    }
    void responde(const QByteArray& respostaDe, ITemporizador*)
    {
        // The answer the central gives to what was asked: data for a read, else a confirmation.
        if (engine->absorveCopiaAtrasada(engine->comando() == 'd' ? 'e' : 'b'))
            return; // dropped as a late copy
        if (engine->lista().isEmpty() || !engine->enviando())
            return;
        aceitas.push_back({respostaDe, engine->lista().first()});
        engine->liberaExecucao();
    }

    TRelogioVirtual& relogio;
    std::unique_ptr<TResquestResponse>& engine;
    qint64 fAtraso;
    QList<int> descartar; // request numbers (from 1) the central never sees
    int fPedidos = 0;
    std::vector<std::unique_ptr<ITemporizador>> fRespostas;
    std::vector<std::pair<QByteArray, QByteArray>> aceitas; // (answer of, taken for)
};

TEST_F(Engine, RespostasAtrasadasNaoDeslocamALista)
{
    cria(5);
    CentralAtrasada central(relogio, obs, engine, 2100); // every answer after the time-out
    envia(itens(6));
    relogio.avancar(120'000);
    EXPECT_TRUE(obs.falhas.empty());
    EXPECT_FALSE(engine->enviando());
    ASSERT_EQ(central.aceitas.size(), 6u);
    for (const auto& [de, para] : central.aceitas)
        EXPECT_EQ(de, para);
    // Each item: sent, resent at 2 s, first answer at 2.1 s, its copy's answer drained at 4.1 s.
    EXPECT_EQ(obs.envios.size(), 12u);
    EXPECT_EQ(obs.envios.back().t, 5 * 4100 + 2000); // F's resend
}

TEST_F(Engine, CopiaPerdidaEsperaOSilencio)
{
    cria(5);
    CentralAtrasada central(relogio, obs, engine, 10);
    central.descartar = {1}; // the first copy of "A" is lost, its resend is answered
    envia(itens(2));
    relogio.avancar(2010);
    EXPECT_TRUE(engine->drenando());
    // Quiet for the span of the copies (2 s) plus the margin.
    EXPECT_EQ(engine->esperaCopiasAtrasadas(), 2000 + TResquestResponse::margemCopiasAtrasadasMs);
    relogio.avancar(engine->esperaCopiasAtrasadas() - 1);
    EXPECT_EQ(obs.envios.size(), 2u);
    relogio.avancar(1);
    ASSERT_EQ(obs.envios.size(), 3u);
    EXPECT_EQ(obs.envios[2].item, "B");
}

} // namespace

namespace {

// While late copies are awaited, only what can answer the item counts: status
// events and terminal lines pass through, and an answer of another kind
// neither ends the wait nor is swallowed.
TEST_F(Engine, EsperaDeCopiasSoContaRespostasDoItem)
{
    cria(5);
    CentralAtrasada central(relogio, obs, engine, 10);
    central.descartar = {1};
    envia(itens(2), 'd');
    relogio.avancar(2010);
    ASSERT_TRUE(engine->drenando());
    EXPECT_FALSE(engine->absorveCopiaAtrasada('h'));
    EXPECT_FALSE(engine->absorveCopiaAtrasada('m'));
    EXPECT_FALSE(engine->absorveCopiaAtrasada('r'));
    EXPECT_TRUE(engine->drenando());
    EXPECT_TRUE(engine->absorveCopiaAtrasada('e')); // the copy's late answer
    EXPECT_FALSE(engine->drenando());
}

TEST(RespostaPossivel, PorLetraDoPedido)
{
    struct Caso { char pedido; const char* aceitas; const char* recusadas; };
    for (const Caso c : {Caso{'d', "eck", "bhmr{a"}, Caso{'f', "bck", "ehmr{a"}, Caso{'q', "rck", "behm"},
                         Caso{'`', "ack", "behm"}, Caso{'{', "{ck", "behm"}, Caso{'v', "bck", "aehm"}}) {
        for (const char* r = c.aceitas; *r; ++r)
            EXPECT_TRUE(TResquestResponse::respostaPossivel(c.pedido, *r)) << c.pedido << " " << *r;
        for (const char* r = c.recusadas; *r; ++r)
            EXPECT_FALSE(TResquestResponse::respostaPossivel(c.pedido, *r)) << c.pedido << " " << *r;
    }
}

// The faster clock the fault runs hand to the CLI: the engine's whole sequence for
// a central that never answers (six sends, 10 s of link time) keeps its spacing on
// the link's clock and takes a fraction of that in real time.
TEST(RelogioAcelerado, SequenciaDeReenviosNumaFracaoDoTempo)
{
    TRelogioAcelerado relogio(20);
    struct Registro : IObserverCommand, IObserver
    {
        explicit Registro(IRelogio& r) : relogio(r) {}
        void enviaItem(char, const QByteArray&) override { envios.push_back(relogio.agoraMs()); }
        void falhaComando(char) override { laco.quit(); }
        void recebeDados(const QByteArray&) override {}
        void connected() override {}
        void desconectado() override {}
        void erroSocket(int) override {}
        IRelogio& relogio;
        std::vector<qint64> envios;
        QEventLoop laco;
    } reg(relogio);
    TResquestResponse engine(&reg, &reg, 5, relogio, [] { return false; });
    QElapsedTimer real;
    real.start();
    engine.configuraParaEnviar(itens(2), 'f');
    engine.habilitaParaEnviar();
    QTimer::singleShot(10'000, &reg.laco, &QEventLoop::quit);
    reg.laco.exec();
    ASSERT_EQ(reg.envios.size(), 6u);
    for (size_t i = 1; i < reg.envios.size(); ++i)
        EXPECT_GE(reg.envios[i] - reg.envios[i - 1], TResquestResponse::tempoRespostaMs - 20) << i; // 1 ms real
    EXPECT_LT(real.elapsed(), 5000);
}

TEST(RelogioAcelerado, FatorDoAmbiente)
{
    qputenv("ROZAVOROVIR_RELOGIO_ACELERADO", "8");
    auto* r = dynamic_cast<TRelogioAcelerado*>(&TRelogioAcelerado::doAmbiente());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fator(), 8);
    EXPECT_EQ(&TRelogioAcelerado::doAmbiente(), r); // one clock for the whole process
}

} // namespace
