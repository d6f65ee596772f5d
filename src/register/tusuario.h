#pragma once

#include "register/ibaseservice.h"
#include "register/tmensagensregistro.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

// A console user: a row of USUARIO.
struct TUsuario
{
    int fId = 0;
    // Goes up at every write; a write at an older version is refused.
    int fVersao = 0;
    QString fNome;
    QString fPermissao;
    QString fGrupo;
    QString fSenha;
    int fIdGrupo = 0; // 0 = no group

    TUsuario() = default;
    // A new user (ID 0).
    TUsuario(const QString& nome, const QString& permissao, const QString& senha, const QString& grupo,
             int idGrupo);
    TUsuario(int id, int idGrupo, const QString& nome, const QString& permissao, const QString& senha,
             const QString& grupo);

    static constexpr const char* tabela = "USUARIO";
    static constexpr bool temLerPorId = false;
    static const QStringList& campos();
    QVariantList valores() const;
    static TUsuario deRegistro(const QSqlRecord& r);
    TValores paraValores() const;
    static TUsuario deValores(const TValores& v, bool criando);
    static const TMensagensRegistro& mensagens();
};
