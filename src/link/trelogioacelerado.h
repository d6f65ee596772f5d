#pragma once

#include "link/trelogio.h"

// Real time run `fator` times faster: every span is divided by it.
class TRelogioAcelerado : public IRelogio
{
public:
    explicit TRelogioAcelerado(int fator);
    qint64 agoraMs() const override;
    std::unique_ptr<ITemporizador> novoTemporizador() override;
    int fator() const { return fFator; }

    // The real clock, or a faster one when ROZAVOROVIR_RELOGIO_ACELERADO holds a
    // factor above 1: tests hand it to programs they start (the CLI against the
    // simulator) so time-outs keep their proportions at a fraction of the wait.
    static IRelogio& doAmbiente();

private:
    int fFator;
    qint64 fInicioNs;
};
