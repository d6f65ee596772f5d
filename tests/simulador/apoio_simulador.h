#pragma once

#include "tconexaoteste.h"
#include "tsimuladorprocesso.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline QByteArray hx(const char* hexa)
{
    return QByteArray::fromHex(hexa);
}

// Log-in data for the PABX and the condominium models (type byte + digit values).
inline QByteArray loginDados(quint8 tipo, const char* senha = "7248")
{
    QByteArray d(1, char(tipo));
    for (const char* c = senha; *c; ++c)
        d.append(char(*c - '0'));
    return d;
}

// A running simulator and a raw connection to it (TCP or its pty, whichever it announced).
struct SimuladorConectado
{
    TSimuladorProcesso processo;
    std::unique_ptr<TConexaoTeste> conexao;

    ::testing::AssertionResult iniciar(const QStringList& argumentos)
    {
        if (!processo.iniciar(argumentos))
            return ::testing::AssertionFailure()
                   << "simulador nao iniciou: " << processo.erros().constData();
        conexao = processo.porta() ? TConexaoTeste::tcp(processo.porta()) : TConexaoTeste::pty(processo.pty());
        if (!conexao)
            return ::testing::AssertionFailure() << "sem conexao com " << qPrintable(processo.primeiraLinha());
        return ::testing::AssertionSuccess();
    }
};

// Readable byte strings in failure messages (found by argument-dependent lookup).
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << '[' << b.toHex(' ').toUpper().constData() << ']';
}
