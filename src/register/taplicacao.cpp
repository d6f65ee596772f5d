#include "register/taplicacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString comBarra(QString p)
{
    p = QDir::cleanPath(p);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
} // namespace

QString TAplicacao::caminhoDoExe()
{
    return comBarra(QCoreApplication::applicationDirPath());
}

QString TAplicacao::pastaDeDados()
{
    const QString env = qEnvironmentVariable("ROZAVOROVIR_DADOS");
    if (!env.isEmpty())
        return comBarra(QDir(env).absolutePath());
    const QString exe = caminhoDoExe();
    if (QFileInfo(exe).isWritable())
        return exe;
    return comBarra(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString TAplicacao::caminhoDoBancoDeDados()
{
    return pastaDeDados() + QStringLiteral("DB/BANCO.FDB");
}

QString TAplicacao::caminhoDaDll()
{
    return {};
}

QString TAplicacao::pastaProgramacoes()
{
    return pastaDeDados() + QStringLiteral("programacoes");
}

void TAplicacao::preparaAmbienteDoBanco()
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString pasta = pastaDeDados() + QStringLiteral("DB/lock");
    QDir().mkpath(pasta);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
}
