#pragma once

#include <QObject>
#include <memory>

class QWidget;
class IRelogio;
class ITemporizador;

// Closes a window after a pause without holding the event loop: the window keeps
// painting and answering while it waits. The wait belongs to the window and
// ends with it.
class TFechamentoAdiado : public QObject
{
    Q_OBJECT
public:
    // Asking again restarts the wait.
    static void agenda(QWidget* janela, IRelogio& relogio, qint64 ms);
    static void cancela(QWidget* janela);
    static bool pendente(const QWidget* janela);

    ~TFechamentoAdiado() override;

private:
    explicit TFechamentoAdiado(QWidget* janela);
    std::unique_ptr<ITemporizador> fTemporizador;
};

// The pause before a progress window closes after its last confirmed item.
void fechaAposUmSegundo(QWidget* janela, IRelogio& relogio);
