#include "shell/chaveiro/tchaveirosistema.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

const char* const kServico = "Rozavorovir - banco de dados";

// Starts the job and waits for its answer (the job is the caller's, on its stack).
void executa(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    QEventLoop espera;
    QObject::connect(&job, &QKeychain::Job::finished, &espera, &QEventLoop::quit);
    job.start();
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

bool TChaveiroSistema::disponivel()
{
    if (fDisponivel)
        return *fDisponivel;
    // No session bus (CI, a bare X server, a terminal log-in): nothing to ask.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        fDisponivel = false;
        return false;
    }
    // A name nobody keeps: "not found" is the answer of a working keyring.
    QKeychain::ReadPasswordJob job{QLatin1String(kServico)};
    job.setKey(QStringLiteral("?"));
    executa(job);
    fDisponivel = job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    return *fDisponivel;
}

std::optional<QString> TChaveiroSistema::le(const QString& conta)
{
    if (!disponivel())
        return std::nullopt;
    QKeychain::ReadPasswordJob job{QLatin1String(kServico)};
    job.setKey(conta);
    executa(job);
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool TChaveiroSistema::grava(const QString& conta, const QString& senha, QString* erro)
{
    if (!disponivel()) {
        if (erro)
            *erro = QStringLiteral("Não há chaveiro nesta sessão.");
        return false;
    }
    QKeychain::WritePasswordJob job{QLatin1String(kServico)};
    job.setKey(conta);
    job.setTextData(senha);
    executa(job);
    if (job.error() == QKeychain::NoError)
        return true;
    if (erro)
        *erro = job.errorString();
    return false;
}

void TChaveiroSistema::apaga(const QString& conta)
{
    if (!disponivel())
        return;
    QKeychain::DeletePasswordJob job{QLatin1String(kServico)};
    job.setKey(conta);
    executa(job);
}
