#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

// "Registro de gravações": every write to a central, newest first, filtered by
// client and by date. Read only.
class TJanelaRegistroGravacoes : public QDialog
{
    Q_OBJECT
public:
    // `clientes`: the names offered by the client filter.
    explicit TJanelaRegistroGravacoes(const QStringList& clientes, QWidget* parent = nullptr);

    QComboBox* cbCliente;
    QDateEdit* edtDe;
    QDateEdit* edtAte;
    QTableWidget* tblGravacoes;
    QLabel* lblTotal;

    void atualiza();
};
