#pragma once

#include <QFrame>
#include <QPointer>
#include <memory>

class IRelogio;
class ITemporizador;
class QLabel;

// Balloon hint under a control, inside its window: a header, a text, gone after
// its time or at the next balloon. One at a time. The control keeps the last
// text in its "balao" property, so a test can read it after the balloon has gone.
class TBalaoAviso : public QFrame
{
    Q_OBJECT
public:
    // `relogio`: whose timer ends it (null: the real clock).
    static TBalaoAviso* mostra(QWidget* alvo, const QString& titulo, const QString& texto, int ms,
                               IRelogio* relogio = nullptr);
    // Focuses the control and shows "Aviso do sistema" with the text for 5000 ms.
    static void mostraAvisoCampo(QWidget* alvo, const QString& texto, int ms = 5000);
    // The balloon showing now, or null.
    static TBalaoAviso* atual();
    ~TBalaoAviso() override;

    QString titulo() const;
    QString texto() const;
    QWidget* alvo() const { return fAlvo; }
    int duracao() const { return fDuracao; }

private:
    TBalaoAviso(QWidget* alvo, const QString& titulo, const QString& texto, int ms, IRelogio& relogio);

    QPointer<QWidget> fAlvo;
    QLabel* fTitulo;
    QLabel* fTexto;
    int fDuracao;
    std::unique_ptr<ITemporizador> fTimer;
};
