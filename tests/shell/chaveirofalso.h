#pragma once

#include "register/ichaveiro.h"

#include <QMap>
#include <QStringList>

// A keyring in memory: what the console keeps and asks, seen by the test.
class TChaveiroFalso : public IChaveiro
{
public:
    explicit TChaveiroFalso(bool disponivel = true) : fDisponivel(disponivel) {}

    bool disponivel() override { return fDisponivel; }
    std::optional<QString> le(const QString& conta) override
    {
        lidas << conta;
        if (!fDisponivel || !senhas.contains(conta))
            return std::nullopt;
        return senhas.value(conta);
    }
    bool grava(const QString& conta, const QString& senha, QString* erro) override
    {
        if (!fDisponivel || !recusa.isEmpty()) {
            if (erro)
                *erro = recusa;
            return false;
        }
        senhas[conta] = senha;
        return true;
    }
    void apaga(const QString& conta) override { senhas.remove(conta); }

    QMap<QString, QString> senhas;
    QStringList lidas;
    QString recusa; // not empty: every write is refused with this reason

private:
    bool fDisponivel;
};
