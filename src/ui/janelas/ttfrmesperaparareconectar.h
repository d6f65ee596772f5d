#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class IRelogio;
class ITemporizador;
class QLabel;

// Counts 15 seconds down before the automatic reconnection (after the PABX's
// network settings changed). On the tick that reaches 0 it closes, frees itself
// and reconnects, once.
class TTfrmEsperaParaReconectar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int segundosDeEspera = 15;

    TTfrmEsperaParaReconectar(IRelogio& relogio, std::function<void()> reconecta, QWidget* pai = nullptr);
    ~TTfrmEsperaParaReconectar() override;

    // Creates and shows the window unless one is already counting; returns it.
    static TTfrmEsperaParaReconectar* chama(IRelogio& relogio, std::function<void()> reconecta,
                                            QWidget* pai = nullptr);
    // The window while it counts; null otherwise.
    static TTfrmEsperaParaReconectar* instancia();
    // Frees it without reconnecting.
    static void destroiFrmEsperaParaReconectar();

    int cont() const { return cont_; }
    QLabel* lblSegundos() const { return fLblSegundos; }

private:
    void tick();

    std::unique_ptr<ITemporizador> fTimer;
    std::function<void()> fReconecta;
    QLabel* fLblSegundos;
    int cont_ = 0;
};
