#pragma once

#include "register/ibaseservice.h"
#include "register/tmensagensregistro.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

// A user group: a row of GRUPO.
struct TGrupo
{
    int fId = 0;
    // Goes up at every write; a write at an older version is refused.
    int fVersao = 0;
    QString fNome;
    QString fPermissao;

    TGrupo() = default;
    TGrupo(int id, const QString& nome, const QString& permissao);
    TGrupo(const QString& nome, const QString& permissao);

    static constexpr const char* tabela = "GRUPO";
    static constexpr bool temLerPorId = false;
    static const QStringList& campos();
    QVariantList valores() const;
    static TGrupo deRegistro(const QSqlRecord& r);
    TValores paraValores() const;
    static TGrupo deValores(const TValores& v, bool criando);
    static const TMensagensRegistro& mensagens();
};
