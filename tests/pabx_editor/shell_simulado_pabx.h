#pragma once

#include "link/portas.h"
#include "link/tcontrole.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"

// The shell's part in the PABX tests against the simulator: records the
// connection, opens the editor (on `relogio`, null: the real clock) and hands it
// the controller.
class ShellSimuladoPabx : public IPortaShell
{
public:
    QString retornaSenha(const QString&) override { return "7248"; }
    bool conectado() const override { return fConectado; }
    void desconectar() override
    {
        if (controle)
            controle->desconectar();
        atualizaBarraDeStatus("F", {}, {});
    }
    void atualizaBarraDeStatus(const QString& c, const QString& fw, const QString& hw) override
    {
        fConectado = c == "T";
        if (auto* e = TTFrmProgramacaoPabx::instancia())
            e->atualizaBarraDeStatus(c, fw, hw);
    }
    void chamaProgramacao(TModelo, int) override
    {
        TTFrmProgramacaoPabx* e = TTFrmProgramacaoPabx::chamaProgramacaoPABX(nullptr, relogio);
        e->setControle(controle);
    }
    TControle* controle = nullptr;
    IRelogio* relogio = nullptr;
    bool fConectado = false;
};
