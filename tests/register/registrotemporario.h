#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A data folder of its own per test. The embedded engine reads FIREBIRD_LOCK once
// per process, so the lock folder is one per test process, kept until it exits.
class TRegistroTemporario
{
public:
    TRegistroTemporario()
    {
        EXPECT_TRUE(fPasta.isValid());
        qputenv("ROZAVOROVIR_DADOS", QFile::encodeName(dados()));
        qputenv("FIREBIRD_LOCK", QFile::encodeName(trava()));
    }
    ~TRegistroTemporario() { qunsetenv("ROZAVOROVIR_DADOS"); }

    QString dados() const { return fPasta.filePath(QStringLiteral("dados")); }
    QString banco() const { return dados() + QStringLiteral("/DB/BANCO.FDB"); }
    static QString trava()
    {
        static QTemporaryDir pasta;
        return pasta.path();
    }

private:
    QTemporaryDir fPasta;
};
