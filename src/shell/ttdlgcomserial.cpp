/*
 * Lists the serial ports the system reports, by device path, in an editable combo. It puts the
 * previously used port first when the system doesn't list it, and selects that port. Conectar
 * emits conectarSolicitado before accepting. The caller reads the chosen port with porta().
 */
#include "shell/ttdlgcomserial.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSerialPortInfo>

TTDlgComSerial::TTDlgComSerial(QWidget* parent, const QString& anterior) : QDialog(parent)
{
    setObjectName(QStringLiteral("TTDlgComSerial"));
    setWindowTitle(QStringLiteral("Conexão serial"));
    auto* rotulo = new QLabel(QStringLiteral("Selecione a porta de comunicação:"), this);
    cbPortas = new QComboBox(this);
    cbPortas->setObjectName(QStringLiteral("cbPortas"));
    cbPortas->setEditable(true);
    // systemLocation is the full device path, the same form a typed entry has.
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        cbPortas->addItem(p.systemLocation());
    // A previous port not among those found is inserted at index 0 and selected. One already
    // listed is selected where it is. An empty one leaves the combo's default selection.
    if (!anterior.isEmpty()) {
        if (cbPortas->findText(anterior) < 0)
            cbPortas->insertItem(0, anterior);
        cbPortas->setCurrentIndex(cbPortas->findText(anterior));
    }
    btnConectar = new QPushButton(QStringLiteral("Conectar"), this);
    btnConectar->setObjectName(QStringLiteral("btnConectar"));
    btnConectar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConectar);
    botoes->addWidget(btnCancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(rotulo);
    tudo->addWidget(cbPortas);
    tudo->addLayout(botoes);
    setFixedSize(320, sizeHint().height());

    // Connects while the dialog is still open: that is how the connection knows
    // the serial line is wanted.
    connect(btnConectar, &QPushButton::clicked, this, [this] {
        emit conectarSolicitado();
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QString TTDlgComSerial::porta() const
{
    // Trimmed, because the editable combo returns whatever was typed, stray spaces included, even
    // when it matches no item.
    return cbPortas->currentText().trimmed();
}
