#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// The serial dialog: the port as the system names it, chosen from the installed
// ones or typed (a device path).
class TTDlgComSerial : public QDialog
{
    Q_OBJECT
public:
    // `anterior`: the device the client was last connected on, offered first.
    explicit TTDlgComSerial(QWidget* parent = nullptr, const QString& anterior = {});

    QString porta() const;

    QComboBox* cbPortas;
    QPushButton* btnConectar;
    QPushButton* btnCancelar;

signals:
    void conectarSolicitado();
};
