#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TPaginaClientes;
class TTabelaMemoria;

// The TCP dialog: the selected client's host and port, saved through the client
// page's own actions before connecting.
class TTDlgComEthernet : public QDialog
{
    Q_OBJECT
public:
    TTDlgComEthernet(TPaginaClientes& pagina, TTabelaMemoria& clientes, QWidget* parent = nullptr);

    QLineEdit* edtIP;
    QLineEdit* edtPorta;
    QPushButton* btnConectar;
    QPushButton* btnCancelar;

signals:
    // Host and port were saved: connect with them.
    void conectarSolicitado();

private:
    void conectar();
    void cancelar();

    TPaginaClientes& fPagina;
    TTabelaMemoria& fClientes;
};
