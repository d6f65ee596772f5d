#pragma once

#include <QString>

// Texts shown when an operation on one record type fails.
struct TMensagensRegistro
{
    QString criar;
    QString atualizar;
    QString apagar;
    QString lerPorId; // empty: the error's own text
    QString lerTodos;

    // The common wording, from the singular and plural of the record's name.
    static TMensagensRegistro padrao(const QString& singular, const QString& plural)
    {
        return {QStringLiteral("Não foi possível salvar o %1 no banco de dados!\rMétodo: criar").arg(singular),
                QStringLiteral("Não foi possível atualizar o %1 no banco de dados!\rMétodo: atualizar").arg(singular),
                QStringLiteral("Não foi possível apagar o %1 do banco de dados!\rMétodo: apagar").arg(singular),
                QString(),
                QStringLiteral("Não foi possível carregar os %1 do banco de dados!\rMétodo: lerTodos").arg(plural)};
    }
};
