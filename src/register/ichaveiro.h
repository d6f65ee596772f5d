#pragma once

#include <QString>
#include <optional>

// The desktop's keyring, where the register server's password is kept (never in a
// settings file). A port, so the core and the tests need no desktop session.
class IChaveiro
{
public:
    virtual ~IChaveiro() = default;
    // False when the session has no keyring (no desktop, CI): the password is then
    // asked at every start.
    virtual bool disponivel() = 0;
    // The password kept for this account; nullopt when none is kept or the keyring failed.
    virtual std::optional<QString> le(const QString& conta) = 0;
    // False, with the keyring's reason in `erro`, when it refused.
    virtual bool grava(const QString& conta, const QString& senha, QString* erro = nullptr) = 0;
    virtual void apaga(const QString& conta) = 0;
};
