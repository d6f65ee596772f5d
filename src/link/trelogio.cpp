/*
 * Implements three IRelogio time sources: real time from QElapsedTimer, an accelerated clock that
 * multiplies elapsed time and divides timer spans by one factor, and a virtual clock whose time
 * moves only through avancar. Virtual timers add themselves to their clock's list on construction
 * and leave it on destruction, and avancar fires the active ones in order of due time, then start
 * order.
 */
#include "link/trelogio.h"
#include "link/trelogioacelerado.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace {

class TemporizadorReal : public ITemporizador
{
public:
    explicit TemporizadorReal(int fator = 1) : fFator(fator)
    {
        fTimer.setSingleShot(true);
        fTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            if (aoDisparar)
                aoDisparar();
        });
    }
    void iniciar(qint64 ms) override
    {
        // Rounds up so a shortened wait never ends early: 2000 ms at factor 3 becomes 667 ms, not
        // 666.
        const qint64 real = ms <= 0 ? 0 : (ms + fFator - 1) / fFator;
        fTimer.start(int(qMin<qint64>(real, qint64(INT_MAX))));
    }
    void parar() override { fTimer.stop(); }
    bool ativo() const override { return fTimer.isActive(); }

private:
    QTimer fTimer;
    int fFator;
};

qint64 agoraNs()
{
    // One shared start point, set on first use, for every accelerated clock.
    static QElapsedTimer inicio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return inicio.nsecsElapsed();
}

class RelogioReal : public IRelogio
{
public:
    RelogioReal() { fInicio.start(); }
    qint64 agoraMs() const override { return fInicio.elapsed(); }
    std::unique_ptr<ITemporizador> novoTemporizador() override
    {
        return std::make_unique<TemporizadorReal>();
    }

private:
    QElapsedTimer fInicio;
};

} // namespace

IRelogio& IRelogio::real()
{
    static RelogioReal r;
    return r;
}

IRelogio& TRelogioAcelerado::doAmbiente()
{
    // The variable is read once, on the first call; a missing or non-numeric value, or one of 1 or
    // less, selects the real clock.
    static IRelogio* const escolhido = []() -> IRelogio* {
        bool ok = false;
        const int fator = qEnvironmentVariableIntValue("ROZAVOROVIR_RELOGIO_ACELERADO", &ok);
        if (!ok || fator <= 1)
            return &real();
        static TRelogioAcelerado acelerado(fator);
        return &acelerado;
    }();
    return *escolhido;
}

TRelogioAcelerado::TRelogioAcelerado(int fator) : fFator(qMax(1, fator)), fInicioNs(agoraNs()) {}

qint64 TRelogioAcelerado::agoraMs() const
{
    // Multiplies before dividing to keep sub-millisecond precision: 1.5 s of real time at factor 4
    // reads as 6000 ms.
    return (agoraNs() - fInicioNs) * fFator / 1000000;
}

std::unique_ptr<ITemporizador> TRelogioAcelerado::novoTemporizador()
{
    return std::make_unique<TemporizadorReal>(fFator);
}

class TRelogioVirtual::Temporizador : public ITemporizador
{
public:
    explicit Temporizador(TRelogioVirtual& r) : fRelogio(r) { r.fTemporizadores.push_back(this); }
    ~Temporizador() override
    {
        auto& v = fRelogio.fTemporizadores;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    void iniciar(qint64 ms) override
    {
        fVence = fRelogio.fAgora + qMax<qint64>(0, ms);
        // Each start takes a new sequence number, so among timers due at the same moment the one
        // started first fires first.
        fOrdem = ++fRelogio.fOrdem;
        fAtivo = true;
    }
    void parar() override { fAtivo = false; }
    bool ativo() const override { return fAtivo; }

    TRelogioVirtual& fRelogio;
    qint64 fVence = 0;
    quint64 fOrdem = 0;
    bool fAtivo = false;
};

std::unique_ptr<ITemporizador> TRelogioVirtual::novoTemporizador()
{
    return std::make_unique<Temporizador>(*this);
}

TRelogioVirtual::Temporizador* TRelogioVirtual::proximo() const
{
    Temporizador* melhor = nullptr;
    for (auto* t : fTemporizadores)
        if (t->fAtivo && (!melhor || t->fVence < melhor->fVence
                          || (t->fVence == melhor->fVence && t->fOrdem < melhor->fOrdem)))
            melhor = t;
    return melhor;
}

void TRelogioVirtual::avancar(qint64 ms)
{
    const qint64 alvo = fAgora + ms;
    while (auto* t = proximo()) {
        if (t->fVence > alvo)
            break;
        fAgora = qMax(fAgora, t->fVence);
        // Cleared before the callback so the callback may restart this timer; a restart that falls
        // due by the target fires within this same call.
        t->fAtivo = false;
        if (t->aoDisparar)
            t->aoDisparar();
    }
    fAgora = alvo;
}

bool TRelogioVirtual::avancarAteProximo(qint64 limiteMs)
{
    auto* t = proximo();
    // Leaves time untouched and returns false when no timer is active or the next one is further
    // away than the limit.
    if (!t || t->fVence - fAgora > limiteMs)
        return false;
    avancar(qMax<qint64>(0, t->fVence - fAgora));
    return true;
}
