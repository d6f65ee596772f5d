#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class TTComunicacao;

// What the download and upload windows share: a caption text, the bar
// `ProgressBar`, "Cancelar". Shown application-modal without a nested event
// loop, so whoever opens it returns at once and the link keeps running.
class TJanelaTransferencia : public QWidget
{
    Q_OBJECT
public:
    QProgressBar* progressBar() const { return fProgressBar; }
    QPushButton* btnCancelar() const { return fBtnCancelar; }
    QLabel* lblTexto() const { return fLblTexto; }

    // Minimum 0, maximum total, step 1; a negative total hides the bar.
    void configura(int total);
    // Advances the bar by its step (10 until configura sets 1), up to its maximum.
    void stepIt();
    int passo() const { return fPasso; }

    // Clears the cancel flag and shows the window modally; returns at once.
    void mostra();

signals:
    // Emitted once per showing, before the editors' close handlers run.
    void fechada(bool cancelou);

protected:
    TJanelaTransferencia(const QString& texto, TTComunicacao* comunicacao, QWidget* pai);

    bool cancelou() const { return fCancelou; }
    bool falhou() const;
    TTComunicacao* comunicacao() const { return fComunicacao; }

    virtual void aoMostrar() {}
    virtual void aoFechar() {}

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void cancelar();

    TTComunicacao* fComunicacao;
    QLabel* fLblTexto;
    QProgressBar* fProgressBar;
    QPushButton* fBtnCancelar;
    int fPasso = 10;
    bool fCancelou = false;
    bool fAvisouFechamento = true;
};
