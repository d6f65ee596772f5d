/*
 * Opens or creates a Firebird register file through Qt's QIBASE driver and runs its statements
 * with bound values. The constructor creates a missing file with the client API, opens a named
 * connection, and builds the schema on a new file. On any failure it drops the connection and the
 * new file before rethrowing. Writes go through executaSql, each in its own transaction, and reads
 * go through consulta; the generic helpers only build text with TSqlUtils and placeholders. The
 * first instance constructed is the one instancia() returns until it is destroyed.
 */
#include "register/ttgenericdao.h"

#include "register/tsqlutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

#include <ibase.h>

namespace {

// Set by the first successful constructor and cleared by that instance's destructor.
TTGenericDao* gInstancia = nullptr;
// Gives each instance a distinct connection name (registro0, registro1, ...), since Qt looks
// connections up by name.
std::atomic<int> gContadorConexoes{0};

const char* const kUsuario = "SYSDBA";
const char* const kSenha = "vigorante";

// Schema of a fresh register. The triggers give an insert with ID 0 a new key.
const char* const kEsquema[] = {
    "CREATE TABLE CLIENTE (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(50), "
    "MODELO VARCHAR(30), HOST VARCHAR(60), PORTA VARCHAR(5), TENTATIVAS INTEGER, "
    "SENHA VARCHAR(10))",
    "CREATE TABLE USUARIO (ID INTEGER NOT NULL PRIMARY KEY, IDGRUPO INTEGER, "
    "NOME VARCHAR(20), PERMISSAO VARCHAR(100), GRUPO VARCHAR(20), SENHA VARCHAR(22))",
    "CREATE TABLE GRUPO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), "
    "PERMISSAO VARCHAR(100))",
    "CREATE SEQUENCE GEN_CLIENTE_ID",
    "CREATE SEQUENCE GEN_USUARIO_ID",
    "CREATE SEQUENCE GEN_GRUPO_ID",
    "CREATE TRIGGER CLIENTE_BI FOR CLIENTE ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
    "IF (NEW.ID IS NULL OR NEW.ID = 0) THEN NEW.ID = NEXT VALUE FOR GEN_CLIENTE_ID; END",
    "CREATE TRIGGER USUARIO_BI FOR USUARIO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
    "IF (NEW.ID IS NULL OR NEW.ID = 0) THEN NEW.ID = NEXT VALUE FOR GEN_USUARIO_ID; END",
    "CREATE TRIGGER GRUPO_BI FOR GRUPO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
    "IF (NEW.ID IS NULL OR NEW.ID = 0) THEN NEW.ID = NEXT VALUE FOR GEN_GRUPO_ID; END",
};

// Joins every message of a Firebird status vector with single spaces; fb_interpret advances p and
// returns 0 when none is left.
QString textoDoStatus(const ISC_STATUS* status)
{
    QString texto;
    char buf[512];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!texto.isEmpty())
            texto += QLatin1Char(' ');
        texto += QString::fromLocal8Bit(buf);
    }
    return texto;
}

// Example: n = 3 gives "?,?,?"; n = 0 gives an empty string.
QString placeholders(qsizetype n)
{
    QStringList l;
    for (qsizetype i = 0; i < n; ++i)
        l << QStringLiteral("?");
    return l.join(QLatin1Char(','));
}

QString erroDe(const QSqlError& e)
{
    // Prefers the driver's database text and falls back to Qt's text when that is empty.
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

} // namespace

TTGenericDao::TTGenericDao(const QString& caminho)
    : fCaminho(QFileInfo(caminho).absoluteFilePath()),
      fConexao(QStringLiteral("registro%1").arg(gContadorConexoes++))
{
    // Set only when this constructor made the file, so only then are tables built or the file
    // deleted on failure.
    bool novo = false;
    if (!QFileInfo::exists(fCaminho)) {
        criaArquivo();
        novo = true;
    }
    try {
        abre();
        if (novo)
            criaTabelas();
    } catch (...) {
        {
            // Scoped so this handle is released before removeDatabase runs.
            QSqlDatabase db = QSqlDatabase::database(fConexao, false);
            if (db.isValid())
                db.close();
        }
        QSqlDatabase::removeDatabase(fConexao);
        // A half-built register would fail the same way at every start.
        if (novo)
            QFile::remove(fCaminho);
        throw;
    }
    // Only the first live instance becomes the shared one; later instances serve only their owner.
    if (!gInstancia)
        gInstancia = this;
}

TTGenericDao::~TTGenericDao()
{
    if (gInstancia == this)
        gInstancia = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::database(fConexao, false);
        if (db.isValid()) {
            // Any open transaction is rolled back before the connection closes.
            db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(fConexao);
}

TTGenericDao& TTGenericDao::instancia()
{
    if (!gInstancia)
        throw TErroBanco(QStringLiteral("O banco de dados não está aberto!"));
    return *gInstancia;
}

bool TTGenericDao::existeInstancia()
{
    return gInstancia != nullptr;
}

void TTGenericDao::criaArquivo()
{
    const QString pasta = QFileInfo(fCaminho).absolutePath();
    if (!QDir().mkpath(pasta))
        throw TErroBanco(QStringLiteral("Não foi possível criar a pasta do banco de dados:\r%1")
                             .arg(QDir::toNativeSeparators(pasta)));
    if (!QFileInfo(pasta).isWritable())
        throw TErroBanco(QStringLiteral("A pasta do banco de dados não permite gravação:\r%1")
                             .arg(QDir::toNativeSeparators(pasta)));

    QByteArray caminho = QFile::encodeName(fCaminho);
    // Quotes are doubled so the path stays one literal, since CREATE DATABASE is built as text
    // rather than bound.
    caminho.replace('\'', "''");
    const QByteArray sql = "CREATE DATABASE '" + caminho + "' USER '" + kUsuario + "' PASSWORD '"
                           + kSenha + "' PAGE_SIZE 8192 DEFAULT CHARACTER SET ISO8859_1";
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // Runs with null database and transaction handles; on success db holds the new database, which
    // is detached at once so abre opens it through Qt.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr)) {
        const QString erro = textoDoStatus(status);
        // A lock-directory failure gets the same message as when opening.
        if (erro.contains(QLatin1String("lock files directory"), Qt::CaseInsensitive))
            throw TErroBanco(mensagemDeAbertura(erro));
        throw TErroBanco(QStringLiteral("Não foi possível criar o banco de dados:\r%1\r%2")
                             .arg(QDir::toNativeSeparators(fCaminho), erro));
    }
    isc_detach_database(status, &db);
}

QString TTGenericDao::mensagemDeAbertura(const QString& erro) const
{
    const QString arquivo = QDir::toNativeSeparators(fCaminho);
    // Substrings of the engine's text are checked in this order and the first hit picks the
    // message; otherwise the raw error is appended.
    if (erro.contains(QLatin1String("lock files directory"), Qt::CaseInsensitive))
        return QStringLiteral("Não foi possível usar a pasta de travas do banco de dados (FIREBIRD_LOCK):\r%1")
            .arg(erro);
    if (erro.contains(QLatin1String("already opened"), Qt::CaseInsensitive)
        || erro.contains(QLatin1String("engine instance"), Qt::CaseInsensitive))
        return QStringLiteral("O banco de dados já está aberto por outro programa:\r%1\r"
                              "Feche o outro programa e tente novamente.")
            .arg(arquivo);
    if (erro.contains(QLatin1String("not a valid database"), Qt::CaseInsensitive)
        || erro.contains(QLatin1String("on-disk structure"), Qt::CaseInsensitive)
        || erro.contains(QLatin1String("size is less than expected"), Qt::CaseInsensitive))
        return QStringLiteral("O arquivo não é um banco de dados válido:\r%1").arg(arquivo);
    if (erro.contains(QLatin1String("Permission denied"), Qt::CaseInsensitive))
        return QStringLiteral("Sem permissão para abrir o banco de dados:\r%1").arg(arquivo);
    return QStringLiteral("Não foi possível abrir o banco de dados:\r%1\r%2").arg(arquivo, erro);
}

void TTGenericDao::abre()
{
    // Registered under this instance's own name; an invalid result means the QIBASE driver could
    // not be loaded.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), fConexao);
    if (!db.isValid())
        throw TErroBanco(QStringLiteral("O acesso ao banco de dados não está instalado (driver QIBASE)."));
    db.setHostName(QString()); // embedded engine: no server
    db.setDatabaseName(fCaminho);
    db.setUserName(QLatin1String(kUsuario));
    db.setPassword(QLatin1String(kSenha));
    if (!db.open())
        throw TErroBanco(mensagemDeAbertura(erroDe(db.lastError())));
}

void TTGenericDao::criaTabelas()
{
    for (const char* ddl : kEsquema)
        executaSql(QString::fromLatin1(ddl));
}

void TTGenericDao::executaSql(const QString& sql, const QVariantList& valores)
{
    QSqlDatabase db = banco();
    // Each call opens its own transaction, so statements never share one.
    if (!db.transaction())
        throw TErroBanco(QStringLiteral("Não foi possível iniciar a transação:\r%1").arg(erroDe(db.lastError())));
    QString erro;
    {
        // Scoped so the query is destroyed before commit or rollback.
        QSqlQuery q(db);
        if (!q.prepare(sql)) {
            erro = erroDe(q.lastError());
        } else {
            for (const QVariant& v : valores)
                q.addBindValue(v);
            if (!q.exec())
                erro = erroDe(q.lastError());
        }
    }
    // Commits only when the statement succeeded; a failed commit is reported as an error too.
    if (erro.isEmpty() && !db.commit())
        erro = QStringLiteral("Falha ao confirmar a transação: ") + erroDe(db.lastError());
    if (!erro.isEmpty()) {
        // Every failure rolls back and then throws, so a failed write leaves nothing behind.
        db.rollback();
        throw TErroBanco(erro);
    }
}

QList<QSqlRecord> TTGenericDao::consulta(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco());
    // Rows are read once, in order, and each record is copied into the list.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(erroDe(q.lastError()));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw TErroBanco(erroDe(q.lastError()));
    QList<QSqlRecord> linhas;
    while (q.next())
        linhas << q.record();
    // An error while stepping through rows throws instead of returning a partial list.
    if (q.lastError().isValid())
        throw TErroBanco(erroDe(q.lastError()));
    return linhas;
}

void TTGenericDao::genericCreate(const QString& tabela, const QStringList& listaCampos,
                                 const QVariantList& listaParametros)
{
    // The placeholder count comes from the values, so both lists must be the same length. Example:
    // fields {ID,NOME} and values {0,"x"} give "insert into T (ID,NOME) values  (?,?)".
    executaSql(TSqlUtils::InsertInto(tabela, listaCampos.join(QLatin1Char(',')),
                                     placeholders(listaParametros.size())),
               listaParametros);
}

void TTGenericDao::genericUpdate(const QString& tabela, const QStringList& listaCampos,
                                 const QVariantList& listaParametros, const QString& clausulaWhere,
                                 const QVariantList& parametrosWhere)
{
    QString colunas;
    // Example: {NOME,PORTA} gives "NOME = ?,PORTA = ?" after chop removes the last comma. The
    // column values are bound before the where values, matching the placeholder order.
    for (const QString& c : listaCampos)
        colunas += c + QStringLiteral(" = ?,");
    colunas.chop(1);
    executaSql(TSqlUtils::UpdateSQL(tabela, colunas, clausulaWhere),
               listaParametros + parametrosWhere);
}

void TTGenericDao::genericDelete(const QString& tabela, const QString& id)
{
    // The id is bound as text against ID.
    executaSql(TSqlUtils::DeleteSQL(tabela, QStringLiteral("ID=?")), {id});
}

QList<QSqlRecord> TTGenericDao::genericReadAll(const QString& tabela)
{
    // With no where clause every row is read, ordered by ID.
    return consulta(TSqlUtils::SelectFromWhereOrderBy(QStringLiteral("*"), tabela, QString(),
                                                      QStringLiteral("ID")));
}

QList<QSqlRecord> TTGenericDao::genericReadById(const QString& tabela, const QString& id)
{
    return consulta(TSqlUtils::SelectFromWhere(QStringLiteral("*"), tabela, QStringLiteral("ID=?")),
                    {id});
}

bool TTGenericDao::naoExisteModeloJaCadastrado(const QString& modelo)
{
    const auto linhas = consulta(
        QStringLiteral("select count (*) QTDE from CLIENTE where NOME = 'default' and MODELO = ?"),
        {modelo});
    // The count query yields one row; an empty result is also taken as no such client.
    return linhas.isEmpty() || linhas.first().value(QStringLiteral("QTDE")).toInt() == 0;
}

void TTGenericDao::aplicaPatch()
{
    // Sets CLIENTE.PORTA to VARCHAR(5) in its own transaction.
    executaSql(QStringLiteral("Alter Table ") + QStringLiteral("CLIENTE") + QStringLiteral(" Alter ")
               + QStringLiteral("PORTA") + QStringLiteral(" Type Varchar (") + QString::number(5)
               + QLatin1Char(')'));
}

void TTGenericDao::garanteClientePadrao()
{
    // Returns early when a "default" client of modeloPadrao exists, so repeated starts add at most
    // one.
    if (!naoExisteModeloJaCadastrado(QLatin1String(modeloPadrao)))
        return;
    // ID 0 lets the CLIENTE_BI trigger assign the next key from GEN_CLIENTE_ID.
    genericCreate(QStringLiteral("CLIENTE"),
                  {QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("MODELO"),
                   QStringLiteral("TENTATIVAS"), QStringLiteral("SENHA")},
                  {0, QStringLiteral("default"), QLatin1String(modeloPadrao), 5, QStringLiteral("7248")});
}
