#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

// A Firebird server of the tests' own: its own folder (configuration, security
// database with a known SYSDBA password, lock files), its own port on 127.0.0.1,
// started on first use and stopped with the process. The machine's service is
// neither needed nor touched.
class TServidorFirebird
{
public:
    static constexpr const char* senha = "segredo-teste";

    // Started on first use; stopped by paraSeIniciado() (a test environment's end).
    static TServidorFirebird& instancia()
    {
        if (!unico())
            unico() = new TServidorFirebird;
        return *unico();
    }
    static void paraSeIniciado()
    {
        delete unico();
        unico() = nullptr;
    }
    bool ativo() const { return fProcesso.state() == QProcess::Running && fPorta > 0; }
    const QString& erro() const { return fErro; }
    int porta() const { return fPorta; }
    // A database path of its own on this server (not created yet).
    QString novoBanco()
    {
        return fRaiz.filePath(QStringLiteral("bancos/registro%1.fdb").arg(++fBancos));
    }
    QString raiz() const { return fRaiz.path(); }

    ~TServidorFirebird() { para(); }
    void para()
    {
        if (fProcesso.state() != QProcess::NotRunning) {
            fProcesso.terminate();
            if (!fProcesso.waitForFinished(5000))
                fProcesso.kill();
            fProcesso.waitForFinished(2000);
        }
    }

private:
    TServidorFirebird() { fErro = inicia(); }
    static TServidorFirebird*& unico()
    {
        static TServidorFirebird* s = nullptr;
        return s;
    }

    QString inicia()
    {
        const QString sistema = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
        const QString seguranca = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");
        if (!QFile::exists(QStringLiteral("/usr/sbin/firebird")) || !QFile::exists(seguranca))
            return QStringLiteral("o servidor Firebird não está instalado (scripts/preparar.sh o instala)");
        const QString r = fRaiz.path();
        QDir().mkpath(r + QStringLiteral("/bancos"));
        QDir().mkpath(r + QStringLiteral("/trava"));
        for (const char* item : {"plugins", "UDF"})
            QFile::link(sistema + QLatin1Char('/') + QLatin1String(item), r + QLatin1Char('/') + QLatin1String(item));
        // The character sets' module is looked for under the root: copies, not a link.
        QDir().mkpath(r + QStringLiteral("/intl"));
        for (const char* item : {"intl/libfbintl.so", "intl/fbintl.conf"})
            QFile::copy(sistema + QLatin1Char('/') + QLatin1String(item), r + QLatin1Char('/') + QLatin1String(item));
        for (const char* item : {"plugins.conf", "firebird.msg"})
            QFile::copy(sistema + QLatin1Char('/') + QLatin1String(item), r + QLatin1Char('/') + QLatin1String(item));
        QFile::copy(seguranca, r + QStringLiteral("/security3.fdb"));
        QFile::setPermissions(r + QStringLiteral("/security3.fdb"), QFile::ReadOwner | QFile::WriteOwner);

        {
            QTcpServer livre; // a free port, released just before the server takes it
            if (!livre.listen(QHostAddress::LocalHost, 0))
                return QStringLiteral("sem porta livre");
            fPorta = livre.serverPort();
        }
        QFile conf(r + QStringLiteral("/firebird.conf"));
        if (!conf.open(QIODevice::WriteOnly))
            return QStringLiteral("não foi possível escrever firebird.conf");
        conf.write(QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                  "SecurityDatabase = %2/security3.fdb\nServerMode = Super\n"
                                  "IpcName = rozavorovir_%1\nAuthServer = Srp\nUserManager = Srp\n")
                       .arg(fPorta)
                       .arg(r)
                       .toUtf8());
        conf.close();
        QFile dbs(r + QStringLiteral("/databases.conf"));
        if (dbs.open(QIODevice::WriteOnly))
            dbs.write(QStringLiteral("security.db = %1/security3.fdb\n").arg(r).toUtf8());
        dbs.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), r);
        env.insert(QStringLiteral("FIREBIRD_LOCK"), r + QStringLiteral("/trava"));
        // SYSDBA's password, set in the copied security database through the embedded engine.
        QProcess isql;
        isql.setProcessEnvironment(env);
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-q"),
                                               r + QStringLiteral("/security3.fdb")});
        if (!isql.waitForStarted(10000))
            return QStringLiteral("isql-fb não iniciou");
        isql.write(QStringLiteral("create or alter user SYSDBA password '%1'; commit; quit;\n").arg(QLatin1String(senha)).toUtf8());
        isql.closeWriteChannel();
        if (!isql.waitForFinished(30000) || isql.exitCode() != 0)
            return QStringLiteral("isql-fb falhou: ") + QString::fromLocal8Bit(isql.readAllStandardError());

        fProcesso.setProcessEnvironment(env);
        fProcesso.setProcessChannelMode(QProcess::MergedChannels);
        fProcesso.start(QStringLiteral("/usr/sbin/firebird"), {});
        if (!fProcesso.waitForStarted(10000))
            return QStringLiteral("o servidor não iniciou");
        // Ready once it listens; bounded, on real time (a process start, not a time-out under test).
        for (int tentativa = 0; tentativa < 100; ++tentativa) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, quint16(fPorta));
            if (s.waitForConnected(100))
                return {};
            if (fProcesso.state() != QProcess::Running)
                return QStringLiteral("o servidor terminou: ") + QString::fromLocal8Bit(fProcesso.readAll());
            fProcesso.waitForReadyRead(100);
        }
        return QStringLiteral("o servidor não passou a escutar na porta %1").arg(fPorta);
    }

    QTemporaryDir fRaiz;
    QProcess fProcesso;
    int fPorta = 0;
    int fBancos = 0;
    QString fErro;
};
