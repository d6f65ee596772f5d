/*
 * Tests how user passwords are stored and migrated, and the log of programming sessions.
 * TSenhaUsuario is checked on its own: paraGuardar gives a salted Argon2id text, and confere
 * accepts only the matching password. The fixture opens a temporary register through TTGenericDao.
 * Its helpers insert plain-text rows straight into USUARIO and read a stored password back by
 * name, so tests can seed old rows, run aplicaPatch and inspect what it left.
 */
#include "register/registrotemporario.h"
#include "register/tcamadasregistro.h"
#include "register/tregistrogravacoes.h"
#include "register/tsenhausuario.h"
#include "register/ttgenericdao.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace {

class SenhasDoRegistro : public ::testing::Test
{
protected:
    void SetUp() override { fDao = std::make_unique<TTGenericDao>(fRegistro.banco()); }

    // A user row as an older console wrote it: the password as typed.
    void usuarioAntigo(const QString& nome, const QString& senha)
    {
        QSqlQuery q(fDao->banco());
        // Plain SQL bypasses TUsuarioDao, so SENHA keeps the typed text, which aplicaPatch must
        // then convert.
        ASSERT_TRUE(q.prepare("insert into USUARIO (ID, IDGRUPO, NOME, PERMISSAO, GRUPO, SENHA) values (0, 0, ?, '', '', ?)"));
        q.addBindValue(nome);
        q.addBindValue(senha);
        ASSERT_TRUE(q.exec());
        fDao->banco().commit();
    }
    QString guardada(const QString& nome)
    {
        // The first user with that name wins. A missing name gives "?", which no test expects, so
        // a lost row fails the comparison.
        for (const TUsuario& u : TUsuarioDao().lerTodos())
            if (u.fNome == nome)
                return u.fSenha;
        return QStringLiteral("?");
    }

    TRegistroTemporario fRegistro;
    std::unique_ptr<TTGenericDao> fDao;
};

TEST(SenhaUsuario, Argon2idQueConfereSoComASenhaCerta)
{
    const QString h = TSenhaUsuario::paraGuardar(QStringLiteral("pão1'"));
    EXPECT_TRUE(h.startsWith("$argon2id$")) << h.toStdString();
    EXPECT_TRUE(TSenhaUsuario::confere(h, QStringLiteral("pão1'")));
    EXPECT_FALSE(TSenhaUsuario::confere(h, QStringLiteral("pao1'")));
    // An empty candidate never matches, not even against a real hash.
    EXPECT_FALSE(TSenhaUsuario::confere(h, QString()));
    EXPECT_NE(TSenhaUsuario::paraGuardar(QStringLiteral("pão1'")), h) << "salted";
    EXPECT_EQ(TSenhaUsuario::paraGuardar(h), h) << "a hash is kept as it is";
    EXPECT_EQ(TSenhaUsuario::paraGuardar(QString()), QString());
    EXPECT_FALSE(TSenhaUsuario::confere(QStringLiteral("abc"), QStringLiteral("abc"))) << "a plain text never matches";
}

TEST_F(SenhasDoRegistro, NovoUsuarioJaEhGuardadoComoResumo)
{
    // Creating through the DAO hashes on the way in. Because plain text never passes confere, a
    // match proves the stored text is a hash of "segredo".
    TUsuarioDao().criar(TUsuario("ana", "", "segredo", "", 0));
    EXPECT_TRUE(TSenhaUsuario::confere(guardada("ana"), "segredo"));
}

TEST_F(SenhasDoRegistro, MigracaoTrocaTodasAsSenhasDigitadas)
{
    usuarioAntigo("ana", "a1");
    usuarioAntigo("bruno", "b2");
    // An empty password must stay empty, as paraGuardar(QString()) does, rather than become a
    // hash.
    usuarioAntigo("sem senha", "");
    fDao->aplicaPatch();
    EXPECT_TRUE(TSenhaUsuario::confere(guardada("ana"), "a1"));
    EXPECT_TRUE(TSenhaUsuario::confere(guardada("bruno"), "b2"));
    EXPECT_EQ(guardada("sem senha"), "");
    const QString antes = guardada("ana");
    // The second run meets hashes, which paraGuardar keeps as they are. Rehashing would draw a new
    // salt and change the stored text.
    fDao->aplicaPatch();
    EXPECT_EQ(guardada("ana"), antes) << "a second start changes nothing";
}

TEST_F(SenhasDoRegistro, MigracaoQueFalhaNoMeioDeixaTudoComoEstava)
{
    usuarioAntigo("ana", "a1");
    usuarioAntigo("bruno", "b2");
    // The second row refuses the update, after the first one went through.
    QSqlQuery q(fDao->banco());
    // The exception is committed before the trigger that raises it is created.
    ASSERT_TRUE(q.exec("CREATE EXCEPTION RECUSA 'recusado'"));
    fDao->banco().commit();
    ASSERT_TRUE(q.exec("CREATE TRIGGER USUARIO_BU FOR USUARIO BEFORE UPDATE AS BEGIN "
                       "IF (NEW.NOME = 'bruno') THEN EXCEPTION RECUSA; END"));
    fDao->banco().commit();
    try {
        fDao->aplicaPatch();
        ADD_FAILURE() << "no error";
    } catch (const TErroBanco& e) {
        // Only the start of the message is matched, so detail appended after it does not break the
        // test.
        EXPECT_TRUE(e.mensagem().startsWith("Não foi possível proteger as senhas dos usuários; o cadastro ficou como estava"))
            << e.mensagem().toStdString();
    }
    // Both rows still hold plain text: ana's update, already done, was undone along with bruno's
    // failure.
    EXPECT_EQ(guardada("ana"), "a1");
    EXPECT_EQ(guardada("bruno"), "b2");
}

TEST_F(SenhasDoRegistro, RegistroDeGravacoesFiltraPorClienteEData)
{
    const QDateTime ontem(QDate(2026, 12, 12), QTime(18, 0)), hoje(QDate(2026, 12, 13), QTime(9, 30));
    TRegistroGravacoes::registra({ontem, "ana", "Prédio Azul", "TRIVANO 32 (MX-100)", "Enviar Tudo", 57, "OK"});
    TRegistroGravacoes::registra({hoje, "bruno", "Loja 'Centro'", "PABX ZEPH", "Enviar Página", 3, "OK"});
    TRegistroGravacoes::registra({hoje, "", "Prédio Azul", "TRIVANO 32 (MX-100)", "gravar (CLI)", 57,
                                  "Erro no envio dos dados para central!"});

    const auto todos = TRegistroGravacoes::lista();
    ASSERT_EQ(todos.size(), 3);
    // Two entries share the later time, and the one registered last is expected first.
    EXPECT_EQ(todos[0].acao, "gravar (CLI)") << "newest first";
    EXPECT_EQ(todos[0].usuario, TRegistroGravacoes::usuarioDoSistema()) << "nobody logged in";
    EXPECT_EQ(todos[2].quando, ontem);
    EXPECT_EQ(todos[2].itens, 57);

    // The quote inside the client name must not break the filter.
    EXPECT_EQ(TRegistroGravacoes::lista("Loja 'Centro'").size(), 1);
    EXPECT_EQ(TRegistroGravacoes::lista("Prédio Azul", hoje.date(), hoje.date()).size(), 1);
    // An empty client means any client. The single earlier day holds only ana's entry.
    EXPECT_EQ(TRegistroGravacoes::lista({}, ontem.date(), ontem.date()).size(), 1);
}

} // namespace
