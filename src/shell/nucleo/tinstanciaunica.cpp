#include "shell/nucleo/tinstanciaunica.h"

#include <QDir>

TInstanciaUnica::TInstanciaUnica(const QString& pasta)
    : fCaminho(QDir(pasta).filePath(QLatin1String(nomeInstancia) + QStringLiteral(".lock")))
{
}

bool TInstanciaUnica::adquire()
{
    QDir().mkpath(QFileInfo(fCaminho).absolutePath());
    fTrava = std::make_unique<QLockFile>(fCaminho);
    fTrava->setStaleLockTime(0); // only a dead holder makes it stale
    if (fTrava->tryLock(0))
        return true;
    // A folder we cannot write is not another instance; the register reports it.
    return fTrava->error() != QLockFile::LockFailedError;
}
