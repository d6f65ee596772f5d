#pragma once

#include <QString>
#include <optional>

class QSettings;

// Where the register lives: the embedded file of this machine (as always), or a
// database on a Firebird server that a whole team shares.
struct TConfigBanco
{
    bool servidor = false;
    QString host;
    int porta = 3050;
    QString caminho; // embedded: the file; server: the database path on the server
    QString usuario = QStringLiteral("SYSDBA");
    QString senha;

    static TConfigBanco embutido(const QString& arquivo);
    // "host[/porta]:caminho" (the form of ROZAVOROVIR_BANCO); nullopt with `erro` set
    // when the text is not one.
    static std::optional<TConfigBanco> deTexto(const QString& texto, QString* erro = nullptr);
    // "host/porta:caminho" as the server's client library takes it.
    QString enderecoServidor() const;
    // For messages: the file, or the server's address.
    QString descricao() const;
    // The keyring's name for this server's password: "usuario@host/porta:caminho".
    QString contaChaveiro() const;

    // The choice of the "Banco de dados" dialog, password left out: it never goes
    // into a settings file. `embutidoPadrao` is the file used when no server is saved.
    void salvaEm(QSettings& s) const;
    static TConfigBanco deConfiguracao(const QSettings& s, const QString& embutidoPadrao);
    bool operator==(const TConfigBanco&) const = default;
};
