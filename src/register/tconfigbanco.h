#pragma once

#include <QString>
#include <optional>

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
};
