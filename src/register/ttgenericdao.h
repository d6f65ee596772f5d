#pragma once

#include "register/tconfigbanco.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

// A register failure, with the text to show the user.
class TErroBanco : public std::runtime_error
{
public:
    explicit TErroBanco(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), fMensagem(mensagem)
    {
    }
    const QString& mensagem() const { return fMensagem; }

private:
    QString fMensagem;
};

// Another console changed (or deleted) the row since this one read it.
class TErroConflito : public TErroBanco
{
public:
    static constexpr const char* texto = "O registro foi alterado por outro usuário; os dados foram recarregados.";
    TErroConflito() : TErroBanco(QString::fromUtf8(texto)) {}
};

// One write of a batch, over the version the row was read at: its columns and
// values, or a delete.
struct TEscritaNaVersao
{
    QString tabela;
    int id = 0;
    int versao = 0;
    QStringList campos; // empty: the row is deleted
    QVariantList valores;
};

// The register's connection and its generic operations. Values are always bound
// parameters; every write runs in its own transaction and a failed commit throws.
// The first instance alive is the process-wide one (instancia()).
class TTGenericDao
{
public:
    // Opens the register at `caminho`, creating the file and its tables when it
    // does not exist. Throws TErroBanco with a user message when it cannot.
    explicit TTGenericDao(const QString& caminho);
    // The same on a Firebird server (or embedded, as the configuration says); on a
    // server without the database, it is created with its tables. The first one
    // open becomes the console's register unless `registroDoConsole` is false
    // (a check of another register, which may run on a worker thread).
    explicit TTGenericDao(const TConfigBanco& config, bool registroDoConsole = true);
    ~TTGenericDao();
    TTGenericDao(const TTGenericDao&) = delete;
    TTGenericDao& operator=(const TTGenericDao&) = delete;

    // The instance opened at start-up; throws TErroBanco when there is none.
    static TTGenericDao& instancia();
    static bool existeInstancia();

    void genericCreate(const QString& tabela, const QStringList& listaCampos,
                       const QVariantList& listaParametros);
    // `clausulaWhere` holds "?" placeholders for `parametrosWhere`.
    void genericUpdate(const QString& tabela, const QStringList& listaCampos,
                       const QVariantList& listaParametros, const QString& clausulaWhere,
                       const QVariantList& parametrosWhere);
    void genericDelete(const QString& tabela, const QString& id);
    // The row is written only while it still has the version read, and its version
    // goes up in the same statement; TErroConflito when another console changed or
    // deleted it since.
    void genericUpdateNaVersao(const QString& tabela, const QStringList& listaCampos,
                               const QVariantList& listaParametros, int id, int versao);
    // Deletes the row only at the version read (TErroConflito when changed since);
    // a row already gone is no error.
    void genericDeleteNaVersao(const QString& tabela, int id, int versao);
    // Rows fully read; ordered by ID.
    QList<QSqlRecord> genericReadAll(const QString& tabela);
    QList<QSqlRecord> genericReadById(const QString& tabela, const QString& id);
    bool naoExisteModeloJaCadastrado(const QString& modelo);

    // Start-up steps run at every start (console and CLI): widen PORTA and SENHA,
    // add the record of writes, the rows' version column and the clients' serial
    // device (one transaction: an older register is brought up whole or stays as
    // it was), then turn typed user passwords into Argon2id strings (all in one
    // transaction or none); then the "default" client.
    void aplicaPatch();
    void migraSenhasDosUsuarios();
    // The statements in one transaction: all of them or none.
    void executaEmTransacao(const QList<QPair<QString, QVariantList>>& comandos);
    // The writes in one transaction, each over its version: TErroConflito, and
    // none of them, when another console changed any of those rows (a row to be
    // deleted that is gone already is no conflict).
    void gravaNaVersaoEmTransacao(const QList<TEscritaNaVersao>& escritas);
    QList<QSqlRecord> consulta(const QString& sql, const QVariantList& valores = {});
    void garanteClientePadrao();

    const QString& caminho() const { return fCaminho; }
    const TConfigBanco& config() const { return fConfig; }
    QSqlDatabase banco() const { return QSqlDatabase::database(fConexao, false); }

    static constexpr const char* modeloPadrao = "TRIVANO 32 (MX-200)";

private:
    void criaArquivo();
    void criaTabelas();
    void abre();
    // The rows the statement touched.
    int executaSql(const QString& sql, const QVariantList& valores = {});
    void atualizaEsquema();
    bool existeTabela(const QString& tabela);
    bool existeColuna(const QString& tabela, const QString& coluna);
    QString mensagemDeAbertura(const QString& erro) const;
    void abreOuCria();
    void abreNoServidor();
    void fechaConexao();
    // The server's answer when the database file is not there (yet).
    static bool faltaOBanco(const QString& erro);

    TConfigBanco fConfig;
    bool fFaltaBanco = false;
    QString fCaminho;
    QString fConexao;
};
