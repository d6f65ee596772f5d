#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// One console per data folder (and so per register): a lock file named after the
// instance name. A lock left by a process that died is taken over.
class TInstanciaUnica
{
public:
    static constexpr const char* nomeInstancia = "RozavorovirTRIVANO";

    explicit TInstanciaUnica(const QString& pasta);
    // False only when another running instance holds the lock.
    bool adquire();
    QString caminhoDaTrava() const { return fCaminho; }

private:
    QString fCaminho;
    std::unique_ptr<QLockFile> fTrava;
};
