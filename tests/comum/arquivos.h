#pragma once

// Whole files in and out, for the tests and benchmarks that hand files to the
// CLI and the simulator and read back what they left.
#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool gravaArquivo(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}
