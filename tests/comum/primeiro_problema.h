#pragma once

#include "campos/tcampo.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

// The first problem a case of a table of checks expects: none when `chave` is
// empty, else that field and that message.
inline void esperaPrimeiroProblema(const QList<TProblemaCampo>& problemas, const QString& chave,
                                   const QString& mensagem, const char* nome)
{
    if (chave.isEmpty()) {
        EXPECT_TRUE(problemas.isEmpty()) << nome << ": " << problemas.value(0).chave.toStdString();
        return;
    }
    ASSERT_FALSE(problemas.isEmpty()) << nome;
    EXPECT_EQ(problemas.first().chave, chave) << nome;
    EXPECT_EQ(problemas.first().mensagem, mensagem) << nome;
}
