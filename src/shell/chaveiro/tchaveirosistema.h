#pragma once

#include "register/ichaveiro.h"

// The session's keyring through QtKeychain. Each call waits for its job in a local
// event loop (the keyring answers over D-Bus); without a session bus or a keyring
// service it is unavailable and never asked again.
class TChaveiroSistema : public IChaveiro
{
public:
    bool disponivel() override;
    std::optional<QString> le(const QString& conta) override;
    bool grava(const QString& conta, const QString& senha, QString* erro = nullptr) override;
    void apaga(const QString& conta) override;

private:
    std::optional<bool> fDisponivel;
};
