#pragma once

// Runs build/rozavorovir-cli and collects what it said.
#include <QProcess>
#include <QStringList>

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
    if (acelerado > 1) {
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("ROZAVOROVIR_RELOGIO_ACELERADO"), QString::number(acelerado));
        p.setProcessEnvironment(amb);
    }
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
