#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The non-modal system notice (an incompatible central version). "OK" closes and
// frees it.
class TTfrmAvisoVersaoImcompativel : public QWidget
{
    Q_OBJECT
public:
    explicit TTfrmAvisoVersaoImcompativel(QWidget* pai = nullptr);
    ~TTfrmAvisoVersaoImcompativel() override;

    QString fMensagem;

    QLabel* lblMensagem() const { return fLblMensagem; }
    QPushButton* btnOk() const { return fBtnOk; }

    // Shows `msg` in the notice unless a notice is already showing (that one stays
    // as it is).
    static void chamaFrmAvisoDeSistema(const QString& msg, QWidget* pai = nullptr);
    // Closes and frees the notice, if there is one.
    static void fechaFrmAvisoVersaoBaseDadosIncompativel();
    static TTfrmAvisoVersaoImcompativel* instancia();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* fLblMensagem;
    QPushButton* fBtnOk;
};
