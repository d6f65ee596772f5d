// "Try it without hardware": a fresh simulator's programming goes back to it as it stands.
#include "comum/impressao_qt.h"
#include "comum/processo_cli.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/te2prompabx.h"
#include "topcoessimulador.h"
#include "tsimuladorprocesso.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads a fresh PABX simulator's programming through the CLI into a file, checks the flexible
// numbers of extensions 20 to 31 the way the editor does, then writes the same file back.
TEST(Demonstracao, PabxDeFabricaTemNumerosFlexiveisValidosEAceitaEnvioTotal)
{
    QTemporaryDir dir;
    TSimuladorProcesso sim;
    // The simulator is started with port 0, and the CLI is given the port it reports through
    // porta().
    ASSERT_TRUE(sim.iniciar({"--modelo", "pabx", "--porta", "0"}));
    const QStringList conexao = {"--modelo", "PABX ZEPH", "--host", "127.0.0.1", "--porta",
                                 QString::number(sim.porta()), "--senha", "7248", "--tentativas", "1"};
    const QString arq = dir.filePath("fabrica.txt");
    auto r = rodaCli(QStringList{"ler"} + conexao + QStringList{"--arquivo", arq});
    ASSERT_EQ(r.codigo, 0) << r.erros;

    TE2PromPabx e2;
    e2.setMatrizProq(lerArquivo(arq));
    QList<QPair<int, QString>> campos;
    QSet<QString> numeros;
    // Extensions 20 to 31 inclusive are twelve, so a set of size 12 means no two of them share a
    // number.
    for (int ramal = 20; ramal <= 31; ++ramal) {
        const QString n = TConversoesRamalPabx::leNumFlexivel(e2, ramal);
        EXPECT_FALSE(n.isEmpty()) << ramal;
        EXPECT_NE(n, "0") << ramal;
        numeros << n;
        campos << qMakePair(ramal, n);
    }
    EXPECT_EQ(numeros.size(), 12) << "distinct";
    // The editor's own check before "Enviar Tudo".
    EXPECT_EQ(TConversoesRamalPabx::verificaNumerosFlexiveis(campos).problema,
              TConversoesRamalPabx::TProblemaNumeracao::Nenhum);

    // And the central takes the whole programming back.
    r = rodaCli(QStringList{"gravar"} + conexao + QStringList{"--arquivo", arq});
    // The CLI must exit with 0 when sending back the file it just read.
    EXPECT_EQ(r.codigo, 0) << r.erros;
}

} // namespace

namespace {

// What the simulator says is written in Portuguese with its accents.
TEST(Demonstracao, AjudaEMensagensDoSimuladorAcentuadas)
{
    QString erro, ajuda;
    // --help makes interpretar return false and fill the help text.
    EXPECT_FALSE(TOpcoesSimulador::interpretar({"rozavorovir-simulador", "--help"}, &erro, &ajuda));
    EXPECT_TRUE(ajuda.contains(QStringLiteral("Simulador de centrais para testes e demonstrações."))) << ajuda;
    EXPECT_TRUE(ajuda.contains(QStringLiteral("Versão de firmware, 3 dígitos."))) << ajuda;
    EXPECT_TRUE(ajuda.contains(QStringLiteral("Não responde nada."))) << ajuda;

    struct Caso { QStringList argumentos; QString mensagem; };
    // Each invalid option must be refused with exactly this message.
    const Caso casos[] = {
        {{"--modelo", "pabx", "--fw", "12"}, QStringLiteral("--fw deve ter 3 dígitos")},
        {{"--modelo", "pabx", "--senha", "12"}, QStringLiteral("a senha deve ter 4 dígitos")},
        {{"--modelo", "pabx", "--recusa", "7"}, QStringLiteral("--recusa aceita os códigos 4, 5, 6 e 8")},
        {{"--modelo", "pabx", "--atraso-ms", "x"}, QStringLiteral("--atraso-ms inválido")},
    };
    for (const Caso& c : casos) {
        // Cleared so that a case in which interpretar leaves erro untouched cannot pass on the
        // previous case's message.
        erro.clear();
        EXPECT_FALSE(TOpcoesSimulador::interpretar(QStringList{"rozavorovir-simulador"} + c.argumentos, &erro, &ajuda));
        EXPECT_EQ(erro, c.mensagem) << c.argumentos.join(' ').toStdString();
    }
}

} // namespace
