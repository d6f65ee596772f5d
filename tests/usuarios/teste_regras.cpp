/*
 * Table-driven unit tests for the non-GUI rules. They cover how TPermissoes lays out the tree and
 * converts strings to and from leaf states, how it merges a seven-character edit into a
 * 100-character stored string, how TRegrasUsuarios validates user fields and picks the permission
 * to show, and how TSessaoUsuario handles login, retry delays, effective permissions and the last
 * user holding "Usuários". Most checks call pure functions on literal inputs. The Sessao tests
 * also set the static current session, so the order of the calls inside them matters.
 */
#include "shell/nucleo/ttabelamemoria.h"
#include "register/tpermissoes.h"
#include "shell/usuarios/nucleo/tregrasusuarios.h"

#include <gtest/gtest.h>

namespace {

// Builds n "F" characters. Stored strings are 100 characters long: the seven tree positions
// followed by padding.
QString efes(int n)
{
    return QString(n, QLatin1Char('F'));
}

// Leaf numbers are indices into the action list; categories gather them in list order, and a new
// record gets 100 "F".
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

// Only an upper-case "T" at an index gives L; any other character, or a missing one, gives B. For
// "tXT F" only index 2 holds "T", so only the third leaf is liberado.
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
        // The round trip is checked only for strings that are all "T"/"F" and at least seven long.
        // The states alone cannot rebuild "TT" or "tXT F", and permissaoDosEstados returns just
        // seven characters, hence left(7).
        if (c.permissao.size() >= 7 && c.permissao.count('T') + c.permissao.count('F') == c.permissao.size()) {
            EXPECT_EQ(TPermissoes::permissaoDosEstados(c.estados), c.permissao.left(7));
        }
    }
}

// The result always has 100 characters: the new characters first, then the old string's characters
// from position 8 onwards, padded with "F". For "TTTTTTTTT" the "TT" at positions 8–9 survive,
// giving "FFFFFFFTT" plus 91 "F". For "TTT" nothing lies past position 7, so 93 "F" follow.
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

// Validation stops at the first failing field, in the order name, password, confirmation. A name
// of spaces counts as empty. An empty password is reported with avisoCampo even when the
// confirmation is filled. Only a mismatch sets limpaSenhas, so both password fields get cleared.
// ok() is true only for Nenhum.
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
    // In-memory tables holding the columns the rules read.
    TTabelaMemoria grupos({{"id", 20}, {"nome", 20}, {"permissao", 100}});
    TTabelaMemoria usuarios({{"id", 20}, {"idGrupo", 20}, {"nome", 20}, {"permissao", 100}, {"senha", 22},
                             {"grupo", 20}});
    grupos.adiciona({{"id", "4"}, {"nome", "A"}, {"permissao", "TTF"}});
    grupos.adiciona({{"id", "7"}, {"nome", "B"}, {"permissao", "FFT"}});
    // Row 0 is in group 7, which is found by id and not by the current group row, so it shows
    // "FFT", read-only. Row 1 has group 0 and shows its own "FTF", editable. Row 2 points at group
    // 9, which does not exist, so it gets an empty, disabled string.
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
    // permissaoDoGrupo reads the current group row; once it is -1 there is nothing to edit.
    EXPECT_EQ(TRegrasUsuarios::permissaoDoGrupo(grupos).permissao, "TTF");
    EXPECT_TRUE(TRegrasUsuarios::permissaoDoGrupo(grupos).habilitada);
    grupos.setLinhaAtual(-1);
    EXPECT_FALSE(TRegrasUsuarios::permissaoDoGrupo(grupos).habilitada);
}

} // namespace

#include "register/tsenhausuario.h"
#include "register/tsessaousuario.h"

namespace {

// The password is passed through TSenhaUsuario::paraGuardar, the same form the session code
// compares against.
TUsuario usuarioCom(int id, const char* nome, const char* senha, const QString& permissao, int grupo = 0)
{
    return TUsuario(id, grupo, QString::fromUtf8(nome), permissao, TSenhaUsuario::paraGuardar(QString::fromUtf8(senha)),
                    QString());
}

// Login is required only when some user has a password. The match is exact in case for both name
// and password. A user with an empty password is refused even with empty input, and a name with a
// quote and a semicolon is matched as plain text.
TEST(Sessao, LoginSoComUsuarioDeSenhaEComASenhaCerta)
{
    const QString tudo = QString(100, QLatin1Char('T'));
    const QList<TUsuario> semSenhas{usuarioCom(1, "ana", "", tudo)};
    EXPECT_FALSE(TSessaoUsuario::exigeLogin(semSenhas)) << "no password anywhere: no log-in";
    EXPECT_FALSE(TSessaoUsuario::exigeLogin({}));

    const QList<TUsuario> us{usuarioCom(1, "ana", "a1", tudo), usuarioCom(2, "bruno", "", tudo),
                             usuarioCom(3, "o'neil; drop table USUARIO", "x", tudo)};
    EXPECT_TRUE(TSessaoUsuario::exigeLogin(us));
    const struct
    {
        const char *nome, *senha;
        int id; // 0: refused
    } casos[] = {
        {"ana", "a1", 1}, {"ana", "A1", 0},  {"Ana", "a1", 0}, {"ana", "", 0},
        {"bruno", "", 0}, {"carla", "a1", 0}, {"o'neil; drop table USUARIO", "x", 3},
    };
    for (const auto& c : casos) {
        const auto u = TSessaoUsuario::autentica(us, QString::fromUtf8(c.nome), QString::fromUtf8(c.senha));
        EXPECT_EQ(u ? u->fId : 0, c.id) << c.nome << "/" << c.senha;
    }
}

TEST(Sessao, PausaCresceAteTrintaSegundos)
{
    // The delay doubles from 1000 ms after the first failure and is capped: 16000·2 = 32000
    // becomes 30000. A huge failure count also yields the cap.
    const int esperado[] = {0, 1000, 2000, 4000, 8000, 16000, 30000, 30000};
    for (int f = 0; f < int(std::size(esperado)); ++f)
        EXPECT_EQ(TSessaoUsuario::pausaAposFalhasMs(f), esperado[f]) << f;
    EXPECT_EQ(TSessaoUsuario::pausaAposFalhasMs(1000), 30000);
}

// The own string applies with group 0, the group's string when the group exists, and "" when the
// id is missing. In "FTFFFFT" the "Usuários" and "Sair" positions are "T" and "Grupo de Usuários"
// is "F". An unknown action name is refused, and neither all-"F" nor "" permits anything.
TEST(Sessao, PermissaoDoGrupoValeParaSeusMembros)
{
    const QString proprio = "TTTTTTT" + efes(93), doGrupo = "FTFFFFT" + efes(93);
    const QList<TGrupo> grupos{TGrupo(7, QStringLiteral("Técnicos"), doGrupo)};
    EXPECT_EQ(TSessaoUsuario::permissaoEfetiva(usuarioCom(1, "ana", "", proprio), grupos), proprio);
    EXPECT_EQ(TSessaoUsuario::permissaoEfetiva(usuarioCom(1, "ana", "", proprio, 7), grupos), doGrupo);
    EXPECT_EQ(TSessaoUsuario::permissaoEfetiva(usuarioCom(1, "ana", "", proprio, 8), grupos), "") << "group gone";

    EXPECT_TRUE(TSessaoUsuario::permissaoPermite(doGrupo, "actUsuario"));
    EXPECT_FALSE(TSessaoUsuario::permissaoPermite(doGrupo, "actGrupo"));
    EXPECT_TRUE(TSessaoUsuario::permissaoPermite(doGrupo, "actSair"));
    EXPECT_FALSE(TSessaoUsuario::permissaoPermite(doGrupo, "actInexistente"));
    EXPECT_FALSE(TSessaoUsuario::permiteAlguma(efes(100)));
    EXPECT_FALSE(TSessaoUsuario::permiteAlguma(""));

    // inicia and iniciaSemLogin replace one shared session. The second call lifts the block the
    // first one set.
    TSessaoUsuario::inicia(usuarioCom(1, "ana", "", doGrupo, 7), doGrupo);
    EXPECT_EQ(TSessaoUsuario::quem(), "ana");
    EXPECT_FALSE(TSessaoUsuario::permite("actGrupo"));
    TSessaoUsuario::iniciaSemLogin();
    EXPECT_TRUE(TSessaoUsuario::permite("actGrupo")) << "without a log-in nothing is blocked";
}

// The check compares the user lists before and after a change. It returns the message when some
// user with a password held position 2 before and none does after. carla has position 2 but no
// password, so she does not count. Giving it to bruno, or moving ana into the all-"T" group 7,
// keeps a holder. Removing ana does not.
TEST(Sessao, UltimoUsuarioComPermissaoDeSegurancaNaoAPerde)
{
    const QString tudo = "TTTTTTT" + efes(93), nada = efes(100);
    const QList<TGrupo> grupos{TGrupo(7, QStringLiteral("Técnicos"), tudo)};
    const QList<TUsuario> antes{usuarioCom(1, "ana", "a1", tudo), usuarioCom(2, "bruno", "b2", nada),
                                usuarioCom(3, "carla", "", tudo)};
    auto com = [&](int id, const QString& permissao, int grupo = 0) {
        QList<TUsuario> l = antes;
        for (TUsuario& u : l)
            if (u.fId == id) {
                u.fPermissao = permissao;
                u.fIdGrupo = grupo;
            }
        return l;
    };
    const QString msg = QStringLiteral("Ao menos um usuário com senha precisa manter a permissão \"Usuários\".");
    EXPECT_EQ(TSessaoUsuario::confereUltimoComPermissao(antes, grupos, com(1, nada), grupos), msg)
        << "carla has no password: she cannot log in to use it";
    EXPECT_EQ(TSessaoUsuario::confereUltimoComPermissao(antes, grupos, com(2, tudo), grupos), "");
    EXPECT_EQ(TSessaoUsuario::confereUltimoComPermissao(antes, grupos, com(1, nada, 7), grupos), "")
        << "the group gives it back";
    QList<TUsuario> semAna = antes;
    semAna.removeFirst();
    EXPECT_EQ(TSessaoUsuario::confereUltimoComPermissao(antes, grupos, semAna, grupos), msg);
    // Nobody held it: nothing to keep.
    EXPECT_EQ(TSessaoUsuario::confereUltimoComPermissao(com(1, nada), grupos, com(1, nada), grupos), "");
}

} // namespace
