#pragma once

#include "register/ibaseservice.h"
#include "register/tmensagensregistro.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

// One installation: a row of CLIENTE.
struct TCliente
{
    int fId = 0;
    // Goes up at every write; a write at an older version is refused.
    int fVersao = 0;
    QString fNome;
    QString fModelo;
    QString fHost;
    QString fPorta;
    QString fSenha;
    int fTentativas = 5;
    // The serial device it was last connected on. Kept apart from campos(): only
    // a connection changes it (TClienteDao::defineSerial), never the client page.
    QString fSerial;

    TCliente() = default;
    TCliente(const QString& id, const QString& porta, const QString& tentativas, const QString& nome,
             const QString& modelo, const QString& host, const QString& senha);
    // A new client: ID 0, no host and no port.
    TCliente(const QString& tentativas, const QString& nome, const QString& modelo, const QString& senha);

    static constexpr const char* tabela = "CLIENTE";
    static constexpr bool temLerPorId = true;
    static const QStringList& campos();
    QVariantList valores() const;
    static TCliente deRegistro(const QSqlRecord& r);
    TValores paraValores() const;
    // criando: only NOME, MODELO, SENHA and TENTATIVAS count.
    static TCliente deValores(const TValores& v, bool criando);
    static const TMensagensRegistro& mensagens();
};

namespace TClienteSerial {
// Stores the serial device of client `id`.
void define(int id, const QString& dispositivo);
}
