#pragma once

#include <QFrame>
#include <QPointer>
#include <QTimer>

class QLabel;

// Balloon hint under a control: a title, a text, gone after a given time or at the
// next balloon. One at a time.
class TBalaoAviso : public QFrame
{
    Q_OBJECT
public:
    static void mostra(QWidget* alvo, const QString& titulo, const QString& texto, int ms);
    // Focuses the control and shows "Aviso do sistema" with the text for 5000 ms.
    static void mostraAvisoCampo(QWidget* alvo, const QString& texto, int ms = 5000);
    // The balloon showing now, or null.
    static TBalaoAviso* atual();

    QString titulo() const;
    QString texto() const;
    QWidget* alvo() const { return fAlvo; }
    int duracao() const { return fDuracao; }

private:
    explicit TBalaoAviso(QWidget* alvo, const QString& titulo, const QString& texto, int ms);

    QPointer<QWidget> fAlvo;
    QLabel* fTitulo;
    QLabel* fTexto;
    QTimer fTimer;
    int fDuracao;
};
