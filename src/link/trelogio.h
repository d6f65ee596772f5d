#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

// One-shot timer handed out by a clock. The callback runs on the owner's thread.
class ITemporizador
{
public:
    virtual ~ITemporizador() = default;
    virtual void iniciar(qint64 ms) = 0; // (re)starts
    virtual void parar() = 0;
    virtual bool ativo() const = 0;
    std::function<void()> aoDisparar;
};

// Time source for everything that waits: the real one runs on the event loop,
// the virtual one lets tests run minutes of time-outs in microseconds.
class IRelogio
{
public:
    virtual ~IRelogio() = default;
    virtual qint64 agoraMs() const = 0;
    virtual std::unique_ptr<ITemporizador> novoTemporizador() = 0;
    // The process-wide real clock.
    static IRelogio& real();
};

class TRelogioVirtual : public IRelogio
{
public:
    qint64 agoraMs() const override { return fAgora; }
    std::unique_ptr<ITemporizador> novoTemporizador() override;
    // Moves time forward, firing every timer that falls due, in order.
    void avancar(qint64 ms);
    // Moves straight to the next timer due (if any within `limiteMs`) and fires it.
    bool avancarAteProximo(qint64 limiteMs = 1'000'000'000);

private:
    class Temporizador;
    friend class Temporizador;
    Temporizador* proximo() const;
    qint64 fAgora = 0;
    quint64 fOrdem = 0;
    std::vector<Temporizador*> fTemporizadores;
};
