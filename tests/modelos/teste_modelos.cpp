// What every registered model gets for free: its descriptor is coherent, and
// the CLI reads and writes its memory against the simulator byte for byte.
#include "comum/impressao_qt.h"
#include "comum/processo_cli.h"
#include "condominio/te2promcondominio.h"
#include "imagem/tarquivoprogramacao.h"
#include "modelos/tregistromodelos.h"
#include "tmodeloscli.h"
#include "tsimuladorprocesso.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QList<TModelo> modelosRegistrados()
{
    registraModelosCli();
    QList<TModelo> l;
    for (const TDescritorModelo* d : TRegistroModelos::todos())
        l << d->modelo;
    return l;
}

// Bytes a model checks for coherence before a write (numbers that must not repeat,
// attendants that must exist, the password): kept as read, so the marked file is
// one the model sends.
QSet<int> conferidosNaGravacao(TModelo m)
{
    QSet<int> s;
    if (m != tmCondominio) {
        // The programmer password must stay the connection's; the marks below
        // already make numbers that neither repeat nor are zero.
        for (const TCampo& c : TRegistroModelos::porModelo(m)->camposComparaveis(0))
            if (c.chave == QLatin1String("SenhaRozavorovir"))
                for (int i = 0; i < c.largura; ++i)
                    s.insert(c.endereco + i);
        return s;
    }
    using Id = TIdParametroCondominio;
    const struct {
        Id id;
        int largura;
    } campos[] = {{Id::NumFlexivel, 3}, {Id::RamaisAtendRamalNumPortaria, 2}, {Id::SenhaRozavorovir, 4}};
    for (const auto& c : campos)
        for (int i : TE2PromCondominio::indices(c.id))
            for (int k = 0; k < c.largura; ++k)
                s.insert(TE2PromCondominio::getAddrParametro(c.id, i) + k);
    return s;
}

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

class Modelo : public ::testing::TestWithParam<TModelo>
{
protected:
    void SetUp() override
    {
        registraModelosCli();
        d = TRegistroModelos::porModelo(GetParam());
        ASSERT_NE(d, nullptr);
    }

    // The simulator of this model, with extra options; false when it did not start.
    bool inicia(TSimuladorProcesso& sim, const QStringList& extra = {})
    {
        QStringList args{"--modelo", d->modeloSimulador};
        if (!d->serial)
            args << "--porta" << "0";
        return sim.iniciar(args + extra);
    }
    QStringList conexao(const TSimuladorProcesso& sim) const
    {
        QStringList a{"--modelo", d->nome, "--senha", "7248", "--tentativas", "2"};
        if (d->serial)
            a << "--serial" << sim.pty();
        else
            a << "--host" << "127.0.0.1" << "--porta" << QString::number(sim.porta());
        if (d->comBastidores)
            a << "--bastidor" << "0";
        return a;
    }
    // `ler` from a simulator holding `imagem` (empty: its factory memory).
    QByteArray ler(const QByteArray& imagem, const QString& nome)
    {
        TSimuladorProcesso sim;
        QStringList extra;
        if (!imagem.isEmpty()) {
            const QString arq = dir.filePath(nome + ".img");
            if (!grava(arq, imagem))
                return {};
            extra << "--imagem" << arq;
        }
        if (!inicia(sim, extra))
            return {};
        const QString saida = dir.filePath(nome + ".txt");
        const auto r = rodaCli(QStringList{"ler"} + conexao(sim) + QStringList{"--arquivo", saida});
        EXPECT_EQ(r.codigo, 0) << r.erros.toStdString();
        return le(saida);
    }

    const TDescritorModelo* d = nullptr;
    QTemporaryDir dir;
};

TEST_P(Modelo, DescritorCoerente)
{
    EXPECT_FALSE(d->nome.isEmpty());
    EXPECT_EQ(TRegistroModelos::porNome(d->nome), d);
    for (const QString& outro : d->outrosNomes)
        EXPECT_EQ(TRegistroModelos::porNome(outro), d) << outro;
    const TModeloCliente m = modeloDoCliente(d->nome);
    EXPECT_EQ(m.modelo, d->modelo);
    EXPECT_EQ(m.serial, d->serial);
    EXPECT_TRUE(d->criaComandos && d->versaoCompativel && d->versaoBaseDados && d->imagem && d->defineImagem
                && d->nomeSugerido && d->identificacao);
    EXPECT_TRUE(d->confereGravacao && d->camposComparaveis);
    EXPECT_GT(d->arquivo.tamanho, 10);
    ASSERT_FALSE(d->arquivo.produtos.isEmpty());
    for (const QByteArray& p : d->arquivo.produtos)
        EXPECT_EQ(p.size(), 4);
    EXPECT_FALSE(d->modeloSimulador.isEmpty());
    EXPECT_EQ(d->maxBastidores > 1, d->comBastidores);
    // A suggested name is safe whatever the client's name holds.
    const QString nome = d->nomeSugerido(QStringLiteral("a/b\\c:"), 0);
    EXPECT_FALSE(nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.contains(QChar(0)));
}

// The read covers the memory exactly: a file read from a simulator that holds
// another file's bytes equals that file wherever the read reaches, and every
// byte it holds came from the central (the rest stays as a fresh image has it).
TEST_P(Modelo, LeituraEEscritaTotaisPelaCliByteAByte)
{
    const QByteArray original = ler({}, "original");
    ASSERT_EQ(original.size(), d->arquivo.tamanho);
    QByteArray imagem;
    EXPECT_EQ(TArquivoProgramacao::confere(d->arquivo, original, {}, &imagem), TArquivoProgramacao::TResultado::Ok);

    // Which bytes the whole read reaches: read a memory of 0x55 everywhere but the identity.
    QByteArray marcada(d->arquivo.tamanho, '\x55');
    marcada.replace(0, 10, original.left(10));
    const QByteArray lida = ler(marcada, "marcada");
    ASSERT_EQ(lida.size(), d->arquivo.tamanho);
    QList<int> alcance;
    for (int i = 10; i < lida.size(); ++i)
        if (lida.at(i) == '\x55')
            alcance << i;
    ASSERT_GT(alcance.size(), 100);

    // Whole write of a file whose reached bytes all changed: every byte the
    // central changed is the file's (nothing shifted). The new bytes are two
    // decimal digits each, spread so that no two numbers of the file repeat.
    const auto marca = [](int i) {
        const quint32 h = quint32(i) * 2654435761u;
        const int v = int((h >> 16) % 100);
        return char(((v / 10) << 4) | (v % 10));
    };
    const QSet<int> conferidos = conferidosNaGravacao(d->modelo);
    QByteArray novo = original;
    for (int i : alcance)
        if (!conferidos.contains(i))
            novo[i] = marca(i);
    const QString arqNovo = dir.filePath("novo.txt");
    ASSERT_TRUE(grava(arqNovo, novo));
    const QString dump = dir.filePath(d->comBastidores ? "dump" : "dump.bin");
    {
        TSimuladorProcesso sim;
        ASSERT_TRUE(inicia(sim, {"--dump", dump}));
        const auto r = rodaCli(QStringList{"gravar"} + conexao(sim) + QStringList{"--arquivo", arqNovo});
        ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
        ASSERT_TRUE(sim.parar());
    }
    const QByteArray gravada = le(d->comBastidores ? dump + "/bastidor0.bin" : dump);
    ASSERT_GE(gravada.size(), d->arquivo.tamanho);
    int escritos = 0;
    for (int i : alcance) {
        if (gravada.at(i) == original.at(i))
            continue;
        ASSERT_EQ(gravada.at(i), novo.at(i)) << "byte " << i;
        ++escritos;
    }
    EXPECT_GT(escritos, alcance.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(Registrados, Modelo, ::testing::ValuesIn(modelosRegistrados()),
                         [](const ::testing::TestParamInfo<TModelo>& i) {
                             return TRegistroModelos::porModelo(i.param)->modeloSimulador.toStdString();
                         });

} // namespace
