/*
 * Resolves the folders and files the program uses, and the database connection settings, mostly
 * under the data folder chosen by pastaDeDados. Environment variables come first:
 * ROZAVOROVIR_DADOS over the folder choice, ROZAVOROVIR_BANCO over the saved banco.ini, and an
 * existing FIREBIRD_LOCK over the lock folder made here. pastaDeDadosPara keeps the folder choice
 * apart from process state, so it can be called with any inputs.
 */
#include "register/taplicacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
// cleanPath drops any trailing slash except on the root, then exactly one is added. For example,
// "/opt/app//" becomes "/opt/app/" and "/" stays "/".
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
    const QString exe = caminhoDoExe();
    return pastaDeDadosPara(qEnvironmentVariable("ROZAVOROVIR_DADOS"), exe, QFileInfo(exe).isWritable(),
                            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString TAplicacao::pastaDeDadosPara(const QString& ambiente, const QString& exe, bool exeGravavel,
                                     const QString& porUsuario)
{
    if (!ambiente.isEmpty())
        return comBarra(QDir(ambiente).absolutePath());
    const QString pasta = comBarra(exe);
    // Compares the slashed folder, so "/usr/bin" is caught as "/usr/bin/" and "/bin" as "/bin/",
    // while "/usrlocal/" does not match.
    const bool doSistema = pasta.startsWith(QLatin1String("/usr/")) || pasta == QLatin1String("/bin/") ||
                           pasta == QLatin1String("/sbin/");
    if (exeGravavel && !doSistema)
        return pasta;
    return comBarra(porUsuario);
}

QString TAplicacao::caminhoDoBancoDeDados()
{
    return pastaDeDados() + QStringLiteral("DB/BANCO.FDB");
}

std::optional<TConfigBanco> TAplicacao::configBanco(QString* erro)
{
    const QString banco = qEnvironmentVariable("ROZAVOROVIR_BANCO");
    std::optional<TConfigBanco> c;
    // Both branches reach the dereference below with a value: configBancoSalva always returns one,
    // and a failed parse has already returned.
    if (banco.isEmpty()) {
        c = configBancoSalva();
    } else {
        c = TConfigBanco::deTexto(banco, erro);
        if (!c)
            return c;
        const QString usuario = qEnvironmentVariable("ROZAVOROVIR_BANCO_USUARIO");
        if (!usuario.isEmpty())
            c->usuario = usuario;
    }
    // Only server settings take a password; an unset variable leaves it empty.
    if (c->servidor)
        c->senha = qEnvironmentVariable("ROZAVOROVIR_BANCO_SENHA");
    return c;
}

bool TAplicacao::bancoPeloAmbiente()
{
    return !qEnvironmentVariableIsEmpty("ROZAVOROVIR_BANCO");
}

QString TAplicacao::arquivoConfigBanco()
{
    return pastaDeDados() + QStringLiteral("banco.ini");
}

TConfigBanco TAplicacao::configBancoSalva()
{
    const QSettings s(arquivoConfigBanco(), QSettings::IniFormat);
    return TConfigBanco::deConfiguracao(s, caminhoDoBancoDeDados());
}

bool TAplicacao::salvaConfigBanco(const TConfigBanco& config)
{
    // The folder may not exist yet on a first run; QSettings would otherwise fail to write the
    // file.
    QDir().mkpath(pastaDeDados());
    QSettings s(arquivoConfigBanco(), QSettings::IniFormat);
    config.salvaEm(s);
    s.sync();
    return s.status() == QSettings::NoError;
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
    // An existing setting is left alone, so the user's own lock folder wins.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString pasta = pastaDeDados() + QStringLiteral("DB/lock");
    QDir().mkpath(pasta);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
}
