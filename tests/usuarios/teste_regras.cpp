#include "shell/nucleo/ttabelamemoria.h"
#include "shell/usuarios/nucleo/tpermissoes.h"
#include "shell/usuarios/nucleo/tregrasusuarios.h"

#include <gtest/gtest.h>

namespace {

QString efes(int n)
{
    return QString(n, QLatin1Char('F'));
}

TEST(Permissoes, ArvoreAgrupaAsAcoesPorCategoriaNaOrdemDaLista)
{
    const auto raizes = TPermissoes::arvore();
    ASSERT_EQ(raizes.size(), 3);
    EXPECT_EQ(raizes[0].texto, QStringLiteral("Configurações"));
    EXPECT_EQ(raizes[0].acoes, QList<int>({0}));
    EXPECT_EQ(raizes[1].texto, QStringLiteral("Segurança"));
    EXPECT_EQ(raizes[1].acoes, QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(raizes[2].texto, QStringLiteral("Arquivo"));
    EXPECT_EQ(raizes[2].acoes, QList<int>({5, 6}));
    EXPECT_EQ(TPermissoes::folhasEmOrdem(), QList<int>({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(TPermissoes::permissaoNova(), efes(100));
}

TEST(Permissoes, EstadosDaPermissao)
{
    const int B = TPermissoes::estadoBloqueado, L = TPermissoes::estadoLiberado;
    const struct
    {
        QString permissao;
        QList<int> estados;
    } casos[] = {
        {"", {B, B, B, B, B, B, B}},
        {"TTTTTTT" + efes(93), {L, L, L, L, L, L, L}},
        {"FTFFFTF" + efes(93), {B, L, B, B, B, L, B}},
        {"TT", {L, L, B, B, B, B, B}},          // short string: the missing leaves are blocked
        {"tXT F", {B, B, L, B, B, B, B}},       // only an upper-case "T" allows
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TPermissoes::estadosDaPermissao(c.permissao, 7), c.estados) << c.permissao.toStdString();
        if (c.permissao.size() >= 7 && c.permissao.count('T') + c.permissao.count('F') == c.permissao.size()) {
            EXPECT_EQ(TPermissoes::permissaoDosEstados(c.estados), c.permissao.left(7));
        }
    }
}

TEST(Permissoes, MesclaTrocaSoOsPrimeirosCaracteres)
{
    const QString cauda = "T" + efes(91) + "T"; // positions 8..100
    const struct
    {
        QString antiga, nova, esperada;
    } casos[] = {
        {efes(100), "FTFFFTF", "FTFFFTF" + efes(93)},
        {"TTTTTTT" + cauda, "FFFFFFF", "FFFFFFF" + cauda},
        {"", "TFTFTFT", "TFTFTFT" + efes(93)},           // no old string: the rest blocked
        {"TTT", "FFFFFFF", "FFFFFFF" + efes(93)},
        {"TTTTTTTTT", "FFFFFFF", "FFFFFFFTT" + efes(91)},
    };
    for (const auto& c : casos) {
        const QString r = TPermissoes::mesclaPermissao(c.antiga, c.nova);
        EXPECT_EQ(r, c.esperada) << c.antiga.toStdString();
        EXPECT_EQ(r.size(), 100);
    }
}

TEST(RegrasUsuarios, ValidacaoNaOrdemNomeSenhaConfirmacao)
{
    using C = TRegrasUsuarios::TCampo;
    const QString vazio = QString::fromUtf8(TRegrasUsuarios::avisoCampo);
    const QString confirma = QString::fromUtf8(TRegrasUsuarios::avisoConfirmacao);
    const struct
    {
        QString nome, senha, confirmacao;
        C campo;
        QString aviso;
        bool limpa;
    } casos[] = {
        {"", "", "x", C::Nome, vazio, false},
        {"   ", "abc", "abc", C::Nome, vazio, false},
        {"ana", "", "", C::Senha, vazio, false},
        {"ana", "", "abc", C::Senha, vazio, false},
        {"ana", "abc", "abd", C::Senha, confirma, true},
        {"ana", "abc", "", C::Senha, confirma, true},
        {"ana", "abc", "abc", C::Nenhum, "", false},
    };
    for (const auto& c : casos) {
        const auto v = TRegrasUsuarios::validaCamposUsuario(c.nome, c.senha, c.confirmacao);
        const std::string rotulo = (c.nome + "/" + c.senha + "/" + c.confirmacao).toStdString();
        EXPECT_EQ(v.campo, c.campo) << rotulo;
        EXPECT_EQ(v.aviso, c.aviso) << rotulo;
        EXPECT_EQ(v.limpaSenhas, c.limpa) << rotulo;
        EXPECT_EQ(v.ok(), c.campo == C::Nenhum) << rotulo;
    }
}

TEST(RegrasUsuarios, PermissaoExibidaDeUsuarioComESemGrupo)
{
    TTabelaMemoria grupos({{"id", 20}, {"nome", 20}, {"permissao", 100}});
    TTabelaMemoria usuarios({{"id", 20}, {"idGrupo", 20}, {"nome", 20}, {"permissao", 100}, {"senha", 22},
                             {"grupo", 20}});
    grupos.adiciona({{"id", "4"}, {"nome", "A"}, {"permissao", "TTF"}});
    grupos.adiciona({{"id", "7"}, {"nome", "B"}, {"permissao", "FFT"}});
    usuarios.adiciona({{"id", "1"}, {"idGrupo", "7"}, {"permissao", "TTT"}});
    usuarios.adiciona({{"id", "2"}, {"idGrupo", "0"}, {"permissao", "FTF"}});
    usuarios.adiciona({{"id", "3"}, {"idGrupo", "9"}, {"permissao", "TTT"}});

    const struct
    {
        int linha;
        QString permissao;
        bool habilitada;
    } casos[] = {
        {0, "FFT", false}, // the group's string (the second group, not the current one)
        {1, "FTF", true},
        {2, "", false},    // its group is gone
        {-1, "", false},   // no current user
    };
    grupos.setLinhaAtual(0);
    for (const auto& c : casos) {
        usuarios.setLinhaAtual(c.linha);
        const auto p = TRegrasUsuarios::permissaoDoUsuario(usuarios, grupos);
        EXPECT_EQ(p.permissao, c.permissao) << c.linha;
        EXPECT_EQ(p.habilitada, c.habilitada) << c.linha;
    }
    EXPECT_EQ(TRegrasUsuarios::permissaoDoGrupo(grupos).permissao, "TTF");
    EXPECT_TRUE(TRegrasUsuarios::permissaoDoGrupo(grupos).habilitada);
    grupos.setLinhaAtual(-1);
    EXPECT_FALSE(TRegrasUsuarios::permissaoDoGrupo(grupos).habilitada);
}

} // namespace
