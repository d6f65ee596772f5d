#pragma once

#include <QFrame>
#include <QPointer>
#include <memory>

class IRelogio;
class ITemporizador;
class QLabel;

// Balloon hint under a control: a header, a text, gone after its time or at the
// next balloon. One at a time. The control keeps the last text in its "balao"
// property, so a test can read it after the balloon has gone.
class TBalaoPabx : public QFrame
{
    Q_OBJECT
public:
    static TBalaoPabx* mostra(QWidget* alvo, const QString& titulo, const QString& texto, int ms,
                              IRelogio& relogio);
    // The balloon showing now, or null.
    static TBalaoPabx* atual();
    ~TBalaoPabx() override;

    QString titulo() const;
    QString texto() const;
    QWidget* alvo() const { return fAlvo; }
    int duracao() const { return fDuracao; }

private:
    TBalaoPabx(QWidget* alvo, const QString& titulo, const QString& texto, int ms, IRelogio& relogio);

    QPointer<QWidget> fAlvo;
    QLabel* fTitulo;
    QLabel* fTexto;
    int fDuracao;
    std::unique_ptr<ITemporizador> fTimer;
};
