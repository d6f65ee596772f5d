#pragma once

// Runs build/rozavorovir-cli and collects what it said.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

struct TResultadoCli {
    int codigo = -1; // -1: did not finish in time or crashed
    QString saida;
    QString erros;
};

// `acelerado`: the CLI's link runs on a clock that many times faster than real
// time (time-outs, retries and pauses keep their proportions at a fraction of the wait).
inline TResultadoCli rodaCli(const QStringList& args, int esperaMs = 600'000, int acelerado = 1)
{
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    if (acelerado > 1)
        amb.insert(QStringLiteral("ROZAVOROVIR_RELOGIO_ACELERADO"), QString::number(acelerado));
    // The CLI keeps a history of every read and write in its data folder: a
    // test without a data folder of its own gets one per test process, never the build folder.
    if (!amb.contains(QStringLiteral("ROZAVOROVIR_DADOS"))) {
        static QTemporaryDir dados;
        amb.insert(QStringLiteral("ROZAVOROVIR_DADOS"), dados.path());
    }
    p.setProcessEnvironment(amb);
    p.start(QStringLiteral(ROZAVOROVIR_BUILD_DIR "/rozavorovir-cli"), args);
    TResultadoCli r;
    if (!p.waitForFinished(esperaMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.saida = QString::fromUtf8(p.readAllStandardOutput());
    r.erros = QString::fromUtf8(p.readAllStandardError());
    return r;
}
