/*
 * Tests the register's data layer: the DAOs, the services that turn text into rows, the opening of
 * the database and the choice of folders and addresses. RegistroAberto runs each case twice, once
 * on the embedded file in a temporary data folder and once on a fresh database of the tests' own
 * server. SetUp builds a TConfigBanco and opens a TTGenericDao on it. The other suites open their
 * own registers, or none at all, to check failure messages, path rules and address parsing. A
 * global environment stops the server after the last test.
 */
#include "comum/notificador_gravador.h"
#include "register/registrotemporario.h"
#include "register/taplicacao.h"
#include "register/tcamadasregistro.h"
#include "register/tsenhausuario.h"
#include "register/ttgenericdao.h"
#include "register/servidorfirebird.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <memory>

namespace {

enum class TBackend { Embutido, Servidor };

// The register's cases run against the embedded file and against a Firebird server
// of the tests' own.
class RegistroAberto : public ::testing::TestWithParam<TBackend>
{
protected:
    // The server case gets a new database path on each test, so cases never share rows. The
    // password is set after parsing because the address text does not carry one.
    void SetUp() override
    {
        if (GetParam() == TBackend::Servidor) {
            TServidorFirebird& s = TServidorFirebird::instancia();
            ASSERT_TRUE(s.ativo()) << "the tests' Firebird server did not start: " << s.erro().toStdString();
            fConfig = *TConfigBanco::deTexto(QStringLiteral("127.0.0.1/%1:%2").arg(s.porta()).arg(s.novoBanco()));
            fConfig.senha = QLatin1String(TServidorFirebird::senha);
        } else {
            fConfig = TConfigBanco::embutido(fRegistro.banco());
        }
        abre();
    }
    // Closes the connection while the temporary folder and the recorder still exist.
    void TearDown() override { fDao.reset(); }
    // Also used by tests to reopen the register after closing it.
    void abre() { fDao = std::make_unique<TTGenericDao>(fConfig); }

    // A count query returns one row. -1 only marks a query that gave none.
    int quantidadeDeClientes()
    {
        QSqlQuery q(fDao->banco());
        EXPECT_TRUE(q.exec("select count(*) from CLIENTE"));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Declared first, so its environment variables are set before SetUp opens anything and are
    // removed after the DAO is gone.
    TRegistroTemporario fRegistro;
    TNotificadorGravador fNotificador;
    TConfigBanco fConfig;
    std::unique_ptr<TTGenericDao> fDao;
};

TEST_P(RegistroAberto, NomesComAcentosAspasEInjecaoVoltamIntactos)
{
    const QStringList nomes{
        QStringLiteral("Condomínio São João - Ação"),
        QStringLiteral("Loja d'Água"),
        QStringLiteral("Diz \"olá\" ao porteiro"),
        QStringLiteral("a,b c"),
        QStringLiteral("; drop table cliente"),
        QStringLiteral("x'); drop table CLIENTE; --"),
    };
    TClienteDao dao;
    // Every row is created with ID "0". The checks below show the argument order: id, port,
    // attempts, name, model, host, password. The names go in as values, so quotes and SQL text
    // come back unchanged.
    for (const QString& n : nomes)
        dao.criar(TCliente(QStringLiteral("0"), QStringLiteral("4000"), QStringLiteral("7"), n,
                           QStringLiteral("PABX ZEPH"), QStringLiteral("host"), QStringLiteral("7248")));

    const QList<TCliente> lidos = dao.lerTodos();
    ASSERT_EQ(lidos.size(), nomes.size());
    QSet<int> ids;
    for (int i = 0; i < nomes.size(); ++i) {
        EXPECT_EQ(lidos[i].fNome, nomes[i]);
        // Every insert must receive its own positive key.
        EXPECT_GT(lidos[i].fId, 0) << "ID 0 must get a fresh key";
        ids.insert(lidos[i].fId);
        EXPECT_EQ(lidos[i].fHost, "host");
        EXPECT_EQ(lidos[i].fPorta, "4000");
        EXPECT_EQ(lidos[i].fTentativas, 7);
    }
    EXPECT_EQ(ids.size(), nomes.size());
    // lerTodos is ordered by ID, so the keys grow in insertion order.
    EXPECT_LT(lidos.first().fId, lidos.last().fId);
}

TEST_P(RegistroAberto, AtualizarGravaTodasAsColunasEApagarRemove)
{
    TClienteDao dao;
    // The four-argument form: attempts, name, model and password.
    dao.criar(TCliente(QStringLiteral("5"), QStringLiteral("Antigo"), QStringLiteral("PABX ZEPH"),
                       QStringLiteral("1111")));
    dao.criar(TCliente(QStringLiteral("5"), QStringLiteral("Outro"), QStringLiteral("PABX ZEPH"),
                       QStringLiteral("2222")));
    TCliente c = dao.lerTodos().first();
    c.fNome = QStringLiteral("Novo \"nome\", 'aspas'");
    c.fHost = QStringLiteral("192.168.0.10");
    c.fPorta = QStringLiteral("65535");
    c.fTentativas = 7;
    // Every column changes except the password, which must keep its old value.
    dao.atualizar(c);

    const auto lido = dao.lerPorId(QString::number(c.fId));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->fNome, c.fNome);
    EXPECT_EQ(lido->fHost, c.fHost);
    EXPECT_EQ(lido->fPorta, c.fPorta);
    EXPECT_EQ(lido->fTentativas, 7);
    EXPECT_EQ(lido->fSenha, "1111");
    EXPECT_EQ(dao.lerTodos().last().fNome, "Outro") << "only the row with that ID changes";

    dao.apagar(QString::number(c.fId));
    EXPECT_FALSE(dao.lerPorId(QString::number(c.fId)));
    EXPECT_EQ(dao.lerTodos().size(), 1);
}

// A register from before the serial device gets its column at the patch; only a
// connection sets it, and an edit of the client's other fields keeps it.
TEST_P(RegistroAberto, PortaSerialDoClienteSobreviveAoPatchEAsEdicoes)
{
    {
        // The column is dropped to make a register like an old one. The query goes out of scope
        // before the patch runs.
        QSqlQuery q(fDao->banco());
        ASSERT_TRUE(q.exec("alter table CLIENTE drop SERIAL")) << "a fresh register has the column";
    }
    TClienteDao dao;
    dao.criar(TCliente(QStringLiteral("5"), QStringLiteral("Portaria"), QStringLiteral("TRIVANO 32 (MX-100)"),
                       QStringLiteral("1111")));
    // The patch adds the column again with no value. A second run must find it there and do
    // nothing.
    fDao->aplicaPatch();
    fDao->aplicaPatch(); // a second start finds the column there
    TCliente c = dao.lerTodos().first();
    EXPECT_EQ(c.fSerial, "");
    // Sets the device by client ID, as a connection does. The edit that follows carries another
    // device, which must not replace this one.
    TClienteSerial::define(c.fId, QStringLiteral("/dev/ttyUSB1"));
    c.fNome = QStringLiteral("Portaria Norte");
    c.fSerial = QStringLiteral("/dev/ttyS0"); // a stale copy must not undo the connection's device
    dao.atualizar(c);
    const auto lido = dao.lerPorId(QString::number(c.fId));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->fNome, "Portaria Norte");
    EXPECT_EQ(lido->fSerial, "/dev/ttyUSB1");
    // The service read sees the same device under the SERIAL key.
    EXPECT_EQ(TClienteAction().lerTodos().value(0).value("SERIAL"), "/dev/ttyUSB1");
}

TEST_P(RegistroAberto, UsuariosEGruposIdaEVolta)
{
    TGrupoDao grupos;
    // A group with a permission string of 100 characters.
    grupos.criar(TGrupo(QStringLiteral("Técnicos"), QString(100, QLatin1Char('F'))));
    const TGrupo g = grupos.lerTodos().value(0);
    EXPECT_GT(g.fId, 0);
    EXPECT_EQ(g.fNome, QStringLiteral("Técnicos"));

    TUsuarioDao usuarios;
    // The password mixes both kinds of quote. Only its hash is stored, and confere checks the hash
    // against the plain text.
    usuarios.criar(TUsuario(QStringLiteral("José"), QString(100, QLatin1Char('T')), QStringLiteral("s'\"1"),
                            g.fNome, g.fId));
    const TUsuario u = usuarios.lerTodos().value(0);
    EXPECT_GT(u.fId, 0);
    EXPECT_EQ(u.fIdGrupo, g.fId);
    EXPECT_TRUE(TSenhaUsuario::confere(u.fSenha, QStringLiteral("s'\"1"))) << "kept only as a hash";
    EXPECT_EQ(u.fPermissao, QString(100, QLatin1Char('T')));

    // Reading a user by ID always throws, with this exact message.
    try {
        usuarios.lerPorId(QString::number(u.fId));
        FAIL() << "users are not read by ID";
    } catch (const TErroBanco& e) {
        EXPECT_EQ(e.mensagem(), "Not available yet!");
    }
}

TEST_P(RegistroAberto, ServicoTrocaTextoPorRegistro)
{
    TClienteService servico;
    // TValores maps column names to text. On creation, HOST and ID are ignored: the client gets no
    // host and a new key.
    ASSERT_TRUE(servico.criar({{"NOME", "Cliente A"}, {"MODELO", "PABX ZEPH"}, {"TENTATIVAS", "5"},
                               {"SENHA", "7248"}, {"HOST", "ignorado"}, {"ID", "99"}}));
    const QList<TValores> todos = servico.lerTodos();
    ASSERT_EQ(todos.size(), 1);
    EXPECT_EQ(todos[0].value("NOME"), "Cliente A");
    EXPECT_EQ(todos[0].value("HOST"), "") << "a new client has no host";
    EXPECT_NE(todos[0].value("ID"), "99") << "a new client gets a fresh key";

    TValores v = todos[0];
    v["HOST"] = "10.0.0.1";
    v["PORTA"] = "3000";
    // An update through the service takes the new HOST and PORTA and reports nothing.
    ASSERT_TRUE(TClienteAction().atualizar(v));
    EXPECT_EQ(TClienteAction().lerPorId(v["ID"])->value("HOST"), "10.0.0.1");
    EXPECT_TRUE(fNotificador.mensagens.isEmpty());
}

TEST_P(RegistroAberto, TextoForaDoLatin1EhRecusadoDizendoOCaractere)
{
    const QString msg = QStringLiteral("O caractere %1 não pode ser gravado; use apenas letras acentuadas do português");
    // Ω is outside Latin-1, the emoji is outside 16 bits, and the curly apostrophe is outside
    // Latin-1 too. Each refusal names its own character with a warning icon, and nothing is
    // stored. The accented Portuguese name is accepted.
    EXPECT_FALSE(TClienteAction().criar(
        {{"NOME", QStringLiteral("Cliente Ω")}, {"MODELO", "PABX ZEPH"}, {"TENTATIVAS", "5"}, {"SENHA", "1"}}));
    ASSERT_TRUE(TClienteAction().criar(
        {{"NOME", QStringLiteral("Açaí Ávila")}, {"MODELO", "PABX ZEPH"}, {"TENTATIVAS", "5"}, {"SENHA", "1"}}));
    TCliente c = TClienteDao().lerTodos().value(0);
    ASSERT_EQ(c.fNome, QStringLiteral("Açaí Ávila")) << "Portuguese accents are stored";
    c.fHost = QStringLiteral("sala😀.local"); // outside the 16-bit range too
    EXPECT_FALSE(TClienteAction().atualizar(c));
    EXPECT_FALSE(TUsuarioAction().criar({{"NOME", QStringLiteral("d’Ávila")}, {"PERMISSAO", ""},
                                         {"SENHA", "1"}, {"GRUPO", ""}, {"IDGRUPO", "0"}}));
    EXPECT_EQ(fNotificador.mensagens, (QStringList{msg.arg(QStringLiteral("Ω")), msg.arg(QStringLiteral("😀")),
                                                    msg.arg(QStringLiteral("’"))}));
    EXPECT_EQ(fNotificador.icones.value(0), TIconeAviso::Aviso);
    EXPECT_EQ(TClienteAction().lerTodos().size(), 1);
    EXPECT_TRUE(TUsuarioAction().lerTodos().isEmpty());
}

TEST_P(RegistroAberto, PadraoEhCriadoUmaVezSo)
{
    // Patching and ensuring the default twice, then again after reopening, must still leave
    // exactly one default client with the values checked below.
    fDao->aplicaPatch();
    fDao->garanteClientePadrao();
    fDao->aplicaPatch();
    fDao->garanteClientePadrao();
    fDao.reset();

    abre();
    fDao->aplicaPatch();
    fDao->garanteClientePadrao();
    const QList<TCliente> todos = TClienteDao().lerTodos();
    ASSERT_EQ(todos.size(), 1);
    EXPECT_EQ(todos[0].fNome, "default");
    EXPECT_EQ(todos[0].fModelo, "TRIVANO 32 (MX-200)");
    EXPECT_EQ(todos[0].fSenha, "7248");
    EXPECT_EQ(todos[0].fTentativas, 5);
    EXPECT_EQ(todos[0].fHost, "");
    // Returns false once the model is registered, and true for a model with no client.
    EXPECT_FALSE(fDao->naoExisteModeloJaCadastrado("TRIVANO 32 (MX-200)"));
    EXPECT_TRUE(fDao->naoExisteModeloJaCadastrado("PABX ZEPH"));
}

TEST_P(RegistroAberto, PortaDeMaisDeCincoCaracteresEhRecusada)
{
    fDao->aplicaPatch();
    // The port "123456" has six characters, one more than its column allows, so the insert throws
    // and leaves no row.
    TCliente c(QStringLiteral("0"), QStringLiteral("123456"), QStringLiteral("5"), QStringLiteral("X"),
               QStringLiteral("PABX ZEPH"), QStringLiteral("h"), QStringLiteral("7248"));
    EXPECT_THROW(TClienteDao().criar(c), TErroBanco);
    EXPECT_EQ(quantidadeDeClientes(), 0) << "a failed insert leaves nothing behind";
}

// Two consoles on one register: each has its own connection to the same database.
TEST_P(RegistroAberto, OutraConexaoNaoSobrescreveNemApagaSemVerAMudanca)
{
    fDao->aplicaPatch();
    // A second connection with the same configuration. Each TDaoRegistro is bound to one of the
    // two DAOs.
    TTGenericDao outro(fConfig);
    TDaoRegistro<TCliente> aqui(fDao.get()), la(&outro);
    aqui.criar(TCliente(QStringLiteral("5"), QStringLiteral("Loja"), QStringLiteral("PABX ZEPH"), QStringLiteral("1111")));
    const TCliente lidoAqui = aqui.lerTodos().value(0);
    TCliente lidoLa = la.lerTodos().value(0);
    // Rows start at version 0, and each accepted write moves the version on by one.
    EXPECT_EQ(lidoAqui.fVersao, 0);
    EXPECT_EQ(lidoLa.fVersao, lidoAqui.fVersao);

    TCliente mudado = lidoAqui;
    mudado.fNome = QStringLiteral("Loja nova");
    aqui.atualizar(mudado);
    lidoLa.fSenha = QStringLiteral("9999");
    // la still holds version 0 after aqui's write moved the row to 1. Both the update and the
    // delete from la are refused.
    EXPECT_THROW(la.atualizar(lidoLa), TErroConflito) << "written over a version it never saw";
    EXPECT_THROW(la.apagar(QString::number(lidoLa.fId), lidoLa.fVersao), TErroConflito);
    TCliente atual = *la.lerPorId(QString::number(lidoLa.fId));
    EXPECT_EQ(atual.fNome, "Loja nova");
    EXPECT_EQ(atual.fSenha, "1111") << "the refused write left nothing";
    EXPECT_EQ(atual.fVersao, 1);

    // Over the version read again, the write goes through and moves the version on.
    atual.fSenha = QStringLiteral("9999");
    la.atualizar(atual);
    EXPECT_EQ(aqui.lerPorId(QString::number(atual.fId))->fVersao, 2);
    // mudado still carries version 0 while the row is now at 2.
    EXPECT_THROW(aqui.atualizar(mudado), TErroConflito);

    // The service tells the user in the console's words, once.
    fNotificador.mensagens.clear();
    EXPECT_FALSE(TClienteAction().atualizar(mudado));
    EXPECT_EQ(fNotificador.mensagens, QStringList{QString::fromUtf8(TErroConflito::texto)});
    EXPECT_EQ(fNotificador.mensagens.value(0),
              QStringLiteral("O registro foi alterado por outro usuário; os dados foram recarregados."));

    // A delete at the current version goes through. Repeating it finds no row and raises nothing,
    // but an update of that row still conflicts.
    la.apagar(QString::number(atual.fId), 2);
    EXPECT_TRUE(aqui.lerTodos().isEmpty());
    EXPECT_NO_THROW(aqui.apagar(QString::number(atual.fId), 2)) << "a row already gone is no conflict";
    EXPECT_THROW(aqui.atualizar(mudado), TErroConflito) << "nor is a deleted row written back";

    // Users and groups carry the version the same way.
    TDaoRegistro<TGrupo> gAqui(fDao.get()), gLa(&outro);
    gAqui.criar(TGrupo(QStringLiteral("Técnicos"), QString(100, QLatin1Char('F'))));
    TGrupo g1 = gAqui.lerTodos().value(0), g2 = gLa.lerTodos().value(0);
    g1.fNome = QStringLiteral("Suporte");
    gAqui.atualizar(g1);
    EXPECT_THROW(gLa.atualizar(g2), TErroConflito);
    TDaoRegistro<TUsuario> uAqui(fDao.get()), uLa(&outro);
    uAqui.criar(TUsuario(QStringLiteral("ana"), QString(100, QLatin1Char('T')), QString(), QString(), 0));
    TUsuario u1 = uAqui.lerTodos().value(0), u2 = uLa.lerTodos().value(0);
    u1.fPermissao = QString(100, QLatin1Char('F'));
    uAqui.atualizar(u1);
    EXPECT_THROW(uLa.apagar(QString::number(u2.fId), u2.fVersao), TErroConflito);
    EXPECT_EQ(uLa.lerTodos().size(), 1);
}

// Several rows in one transaction: a stale row or a failing write leaves every
// row as it was, as a server lost midway would.
TEST_P(RegistroAberto, LoteNaVersaoEhTudoOuNada)
{
    TClienteDao dao;
    for (const char* nome : {"A", "B"})
        dao.criar(TCliente(QStringLiteral("5"), QLatin1String(nome), QStringLiteral("PABX ZEPH"), QStringLiteral("1111")));
    const QList<TCliente> lidos = dao.lerTodos();
    // Takes the row by value and builds one versioned write from the version that was read. An
    // empty port clears the column.
    auto escrita = [](TCliente c, const QString& nome, const QString& porta = QString()) {
        c.fNome = nome;
        c.fPorta = porta;
        return TEscritaNaVersao{QStringLiteral("CLIENTE"), c.fId, c.fVersao, TCliente::campos(), c.valores()};
    };
    TCliente bMudado = lidos[1];
    bMudado.fSenha = QStringLiteral("2222");
    // B moves to version 1, so the batch that follows, built from the old read, conflicts as a
    // whole and A keeps its name.
    dao.atualizar(bMudado);
    EXPECT_THROW(fDao->gravaNaVersaoEmTransacao({escrita(lidos[0], "A2"), escrita(lidos[1], "B2")}), TErroConflito);
    // B is read again here, so its version matches, but its seven-character port fails the second
    // write. The first write is rolled back with it.
    EXPECT_THROW(fDao->gravaNaVersaoEmTransacao({escrita(lidos[0], "A2"), escrita(dao.lerTodos()[1], "B2", "1234567")}),
                 TErroBanco)
        << "a port too long for its column fails the second write";
    EXPECT_EQ(dao.lerTodos()[0].fNome, "A") << "the first write went back with the rest";
    EXPECT_EQ(dao.lerTodos()[0].fVersao, 0);

    const TCliente b = dao.lerTodos()[1];
    // Judging by the checks below, the entries with no fields delete their rows. B goes at its
    // current version, the absent ID 999 raises nothing, and A2 lands at version 1.
    fDao->gravaNaVersaoEmTransacao({escrita(lidos[0], "A2"), {QStringLiteral("CLIENTE"), b.fId, b.fVersao, {}, {}},
                                    {QStringLiteral("CLIENTE"), 999, 0, {}, {}}});
    ASSERT_EQ(dao.lerTodos().size(), 1);
    EXPECT_EQ(dao.lerTodos()[0].fNome, "A2");
    EXPECT_EQ(dao.lerTodos()[0].fVersao, 1);
}

// A register made before rows had versions gets the column from the patch, its
// rows at version 0, and keeps its data.
TEST_P(RegistroAberto, RegistroAntigoGanhaAVersaoPeloPatch)
{
    // Removes the version columns and adds rows without one, like a register made before versions.
    // The DAO is then reopened so the patch runs on that schema.
    fDao->executaEmTransacao({{QStringLiteral("alter table CLIENTE drop VERSAO"), {}},
                              {QStringLiteral("alter table USUARIO drop VERSAO"), {}},
                              {QStringLiteral("alter table GRUPO drop VERSAO"), {}}});
    fDao->executaEmTransacao({{QStringLiteral("insert into CLIENTE (ID, NOME, MODELO, SENHA) values (0, 'Antigo', 'PABX ZEPH', '1234')"), {}},
                              {QStringLiteral("insert into GRUPO (ID, NOME, PERMISSAO) values (0, 'G', 'T')"), {}}});
    fDao.reset();
    abre();
    fDao->aplicaPatch();
    TCliente c = TClienteDao().lerTodos().value(0);
    EXPECT_EQ(c.fNome, "Antigo");
    EXPECT_EQ(c.fVersao, 0);
    EXPECT_EQ(TGrupoDao().lerTodos().value(0).fVersao, 0);
    c.fNome = QStringLiteral("Renomeado");
    TClienteDao().atualizar(c);
    EXPECT_EQ(TClienteDao().lerTodos().value(0).fVersao, 1);
    // A patch on an up-to-date register must change nothing, not even the renamed row.
    fDao->aplicaPatch(); // every start: nothing more to do
    EXPECT_EQ(TClienteDao().lerTodos().value(0).fNome, "Renomeado");
}

// The name generator gives each instance the suffix Embutido or Servidor.
INSTANTIATE_TEST_SUITE_P(, RegistroAberto, ::testing::Values(TBackend::Embutido, TBackend::Servidor),
                         [](const auto& i) {
                             return std::string(i.param == TBackend::Servidor ? "Servidor" : "Embutido");
                         });

// Without an open register every service operation reports its own message.
TEST(ServicoSemBanco, CadaOperacaoMostraSuaMensagem)
{
    TNotificadorGravador n;
    // With no DAO open, every service call below fails.
    ASSERT_FALSE(TTGenericDao::existeInstancia());
    const TValores v{{"ID", "1"}, {"NOME", "x"}};
    struct Caso
    {
        std::function<void()> op;
        QString esperado;
    };
    // Each case must produce exactly one message with an error icon. The text names the operation,
    // then a carriage return, then "Método:" and the method.
    const Caso casos[] = {
        {[&] { TClienteAction().criar(v); },
         QStringLiteral("Não foi possível salvar o cliente no banco de dados!\rMétodo: criar")},
        {[&] { TClienteAction().atualizar(v); },
         QStringLiteral("Não foi possível atualizar o cliente no banco de dados!\rMétodo: atualizar")},
        {[&] { TClienteAction().apagar("1"); },
         QStringLiteral("Não foi possível apagar o cliente do banco de dados!\rMétodo: apagar")},
        {[&] { TClienteAction().lerPorId("1"); },
         QStringLiteral("Não foi possível carregar as configurações do banco de dados!\rMétodo: lerPorId")},
        {[&] { EXPECT_TRUE(TClienteAction().lerTodos().isEmpty()); },
         QStringLiteral("Não foi possível carregar os clientes do banco de dados!\rMétodo: lerTodos")},
        {[&] { TUsuarioAction().criar(v); },
         QStringLiteral("Não foi possível salvar o usuário no banco de dados!\rMétodo: criar")},
        {[&] { TUsuarioAction().lerTodos(); },
         QStringLiteral("Não foi possível carregar os usuários do banco de dados!\rMétodo: lerTodos")},
        {[&] { TGrupoAction().apagar("1"); },
         QStringLiteral("Não foi possível apagar o grupo do banco de dados!\rMétodo: apagar")},
        {[&] { TGrupoAction().atualizar(v); },
         QStringLiteral("Não foi possível atualizar o grupo no banco de dados!\rMétodo: atualizar")},
    };
    // The recorder is cleared per case, so each count covers a single call.
    for (const Caso& c : casos) {
        n.mensagens.clear();
        c.op();
        ASSERT_EQ(n.mensagens.size(), 1) << c.esperado.toStdString();
        EXPECT_EQ(n.mensagens[0], c.esperado);
        EXPECT_EQ(n.icones[0], TIconeAviso::Erro);
    }
}

// --- opening failures ---

TEST(AberturaDoRegistro, CriaPastaEArquivoNoCaminhoDosDados)
{
    TRegistroTemporario reg;
    // The path follows the data folder that TRegistroTemporario placed in the environment. Opening
    // creates the DB folder and the file.
    EXPECT_EQ(TAplicacao::caminhoDoBancoDeDados(), QDir(reg.dados()).absolutePath() + "/DB/BANCO.FDB");
    TTGenericDao dao(TAplicacao::caminhoDoBancoDeDados());
    EXPECT_TRUE(QFile::exists(reg.banco()));
}

TEST(AberturaDoRegistro, ArquivoQueNaoEhBancoDeDados)
{
    TRegistroTemporario reg;
    QDir().mkpath(QFileInfo(reg.banco()).absolutePath());
    QFile f(reg.banco());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 20 000 bytes that are not a database. The open must fail without changing the file.
    f.write(QByteArray(20000, 'x'));
    f.close();
    try {
        TTGenericDao dao(reg.banco());
        FAIL() << "junk opened as a register";
    } catch (const TErroBanco& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O arquivo não é um banco de dados válido:")))
            << e.what();
    }
    EXPECT_EQ(QFileInfo(reg.banco()).size(), 20000) << "the file is left as it was";
}

TEST(AberturaDoRegistro, PastaQueNaoPodeSerCriada)
{
    TRegistroTemporario reg;
    QDir().mkpath(reg.dados());
    // A regular file named DB stops the folder from being created.
    QFile arquivo(reg.dados() + "/DB"); // a file where the folder should be
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    try {
        TTGenericDao dao(reg.banco());
        FAIL();
    } catch (const TErroBanco& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não foi possível criar a pasta do banco de dados:")))
            << e.what();
    }
}

TEST(AberturaDoRegistro, RegistroAbertoPorOutroProcesso)
{
    TRegistroTemporario reg;
    QProcess outro;
    // SEGURA_REGISTRO is the program that keeps the register open until its standard input closes.
    // Its "aberto" line shows the register is held before the second open is tried.
    outro.start(QStringLiteral(SEGURA_REGISTRO), {reg.banco()});
    ASSERT_TRUE(outro.waitForStarted(10000));
    ASSERT_TRUE(outro.waitForReadyRead(30000)) << outro.readAllStandardError().toStdString();
    ASSERT_EQ(outro.readAllStandardOutput().trimmed(), "aberto");

    try {
        TTGenericDao dao(reg.banco());
        FAIL() << "two processes opened the same register";
    } catch (const TErroBanco& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("O banco de dados já está aberto por outro programa:")))
            << e.what();
    }
    // Closing its input ends the helper's read loop, so it closes the register and exits with 0.
    outro.closeWriteChannel();
    EXPECT_TRUE(outro.waitForFinished(10000));
    EXPECT_EQ(outro.exitCode(), 0);

    // Once the other process is gone the register opens again.
    EXPECT_NO_THROW(TTGenericDao dao(reg.banco()));
}

} // namespace

namespace {

TEST(AberturaDoRegistro, PastaDeTravasPropriaQuandoOAmbienteNaoDiz)
{
    TRegistroTemporario reg;
    const QByteArray antes = qgetenv("FIREBIRD_LOCK");
    qputenv("FIREBIRD_LOCK", "/algum/lugar");
    // A lock folder already in the environment is kept.
    TAplicacao::preparaAmbienteDoBanco();
    EXPECT_EQ(qgetenv("FIREBIRD_LOCK"), "/algum/lugar") << "the environment wins";

    qunsetenv("FIREBIRD_LOCK");
    // When none is set, the folder becomes DB/lock under the data folder and is created. The old
    // value is restored at the end.
    TAplicacao::preparaAmbienteDoBanco();
    const QString pasta = QString::fromLocal8Bit(qgetenv("FIREBIRD_LOCK"));
    EXPECT_EQ(pasta, TAplicacao::pastaDeDados() + "DB/lock");
    EXPECT_TRUE(QDir(pasta).exists());
    qputenv("FIREBIRD_LOCK", antes);
}

TEST(AberturaDoRegistro, PastaDosDados)
{
    const QString usuario = QStringLiteral("/home/ana/.local/share/Rozavorovir");
    // The variable wins when set. Otherwise the folder beside the program is used when it is
    // writable and not under /usr. In every other case the user's folder is used. A trailing slash
    // on the program's folder makes no difference.
    const struct
    {
        const char *ambiente, *exe;
        bool gravavel;
        const char* pasta;
    } casos[] = {
        {"/dados/rz", "/opt/rz/bin", true, "/dados/rz/"},
        {"", "/home/ana/rozavorovir/build", true, "/home/ana/rozavorovir/build/"},
        {"", "/home/ana/rozavorovir/build", false, "/home/ana/.local/share/Rozavorovir/"},
        // Installed from the package: never beside the program, even as root.
        {"", "/usr/bin", true, "/home/ana/.local/share/Rozavorovir/"},
        {"", "/usr/local/bin/", true, "/home/ana/.local/share/Rozavorovir/"},
        {"", "/usr/bin", false, "/home/ana/.local/share/Rozavorovir/"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TAplicacao::pastaDeDadosPara(QString::fromUtf8(c.ambiente), QString::fromUtf8(c.exe), c.gravavel,
                                               usuario),
                  QString::fromUtf8(c.pasta))
            << c.exe;
}

} // namespace

namespace {

TEST(RegistroNoServidor, EnderecoDoAmbiente)
{
    const struct
    {
        const char* texto;
        bool ok;
        const char *host, *caminho;
        int porta;
    } casos[] = {
        {"servidor:/dados/banco.fdb", true, "servidor", "/dados/banco.fdb", 3050},
        {"10.0.0.5/3051:/dados/banco.fdb", true, "10.0.0.5", "/dados/banco.fdb", 3051},
        {"srv-1/3050:C:\\dados\\banco.fdb", true, "srv-1", "C:\\dados\\banco.fdb", 3050},
        {"/dados/banco.fdb", false, "", "", 0},
        {"servidor/99999:/x.fdb", false, "", "", 0},
        {"servidor:", false, "", "", 0},
        {"serv idor:/x.fdb", false, "", "", 0},
    };
    for (const auto& c : casos) {
        QString erro;
        const auto cfg = TConfigBanco::deTexto(QString::fromUtf8(c.texto), &erro);
        ASSERT_EQ(cfg.has_value(), c.ok) << c.texto;
        if (!c.ok) {
            EXPECT_FALSE(erro.isEmpty()) << c.texto;
            continue;
        }
        EXPECT_TRUE(cfg->servidor);
        EXPECT_EQ(cfg->host, c.host);
        EXPECT_EQ(cfg->porta, c.porta);
        EXPECT_EQ(cfg->caminho, QString::fromUtf8(c.caminho));
    }
}

TEST(RegistroNoServidor, FalhasDizemPorqueEDoisConsolesAbremOMesmo)
{
    TRegistroTemporario reg; // lock folder of the embedded client side
    TServidorFirebird& s = TServidorFirebird::instancia();
    ASSERT_TRUE(s.ativo()) << "the tests' Firebird server did not start: " << s.erro().toStdString();
    // Parses a server address for the port and path, then sets the password.
    auto config = [&](int porta, const QString& caminho, const char* senha) {
        TConfigBanco c = *TConfigBanco::deTexto(QStringLiteral("127.0.0.1/%1:%2").arg(porta).arg(caminho));
        c.senha = QLatin1String(senha);
        return c;
    };
    // Empty when the open succeeds, otherwise the error's message.
    auto mensagem = [](const TConfigBanco& c) {
        try {
            TTGenericDao dao(c);
        } catch (const TErroBanco& e) {
            return e.mensagem();
        }
        return QString();
    };
    const QString banco = s.novoBanco();
    EXPECT_TRUE(mensagem(config(s.porta(), banco, "errada")).startsWith("Usuário ou senha do servidor de banco de dados incorretos"));
    EXPECT_FALSE(QFile::exists(banco)) << "nothing created with a wrong password";
    // Takes a free port and closes it again, so nothing is listening there.
    QTcpServer fechada;
    ASSERT_TRUE(fechada.listen(QHostAddress::LocalHost, 0));
    const int semServidor = fechada.serverPort();
    fechada.close();
    EXPECT_TRUE(mensagem(config(semServidor, banco, TServidorFirebird::senha))
                    .startsWith("Não foi possível conectar ao servidor de banco de dados"));
    // A database in a folder that does not exist on the server cannot be created.
    EXPECT_TRUE(mensagem(config(s.porta(), "/nao/existe/registro.fdb", TServidorFirebird::senha))
                    .startsWith("Não foi possível criar o banco de dados no servidor"));

    // Created with its tables on first use; a second console opens the same one.
    TTGenericDao primeiro(config(s.porta(), banco, TServidorFirebird::senha));
    // The first console creates the tables and the default client. The second console sees that
    // row.
    primeiro.aplicaPatch();
    primeiro.garanteClientePadrao();
    TTGenericDao segundo(config(s.porta(), banco, TServidorFirebird::senha));
    EXPECT_EQ(segundo.genericReadAll("CLIENTE").size(), 1);
}

} // namespace

namespace {
// The tests' server stops while Qt is still there.
class ParaServidorFirebird : public ::testing::Environment
{
public:
    void TearDown() override { TServidorFirebird::paraSeIniciado(); }
};
// Registered during static initialisation. The test framework owns the environment and runs its
// TearDown after the last test.
const auto* const kParaServidor = ::testing::AddGlobalTestEnvironment(new ParaServidorFirebird);
} // namespace
