/*
 * Shows the selected client's host and port from the client table. On Conectar it writes them back
 * into the table's current record, then triggers the client page's own alter and save actions, so
 * the page's checks and storage apply to them. During that save the page is handed the dialog's
 * two fields, and the handoff is cleared right after. The dialog stays open while the page is
 * still editing. Otherwise it closes, and asks for a connection only when both values are filled.
 * Any rejection cancels an edit left open on the page.
 */
#include "shell/ttdlgcomethernet.h"

#include "shell/nucleo/ttabelamemoria.h"
#include "shell/tpaginaclientes.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

TTDlgComEthernet::TTDlgComEthernet(TPaginaClientes& pagina, TTabelaMemoria& clientes, QWidget* parent)
    : QDialog(parent), fPagina(pagina), fClientes(clientes)
{
    setObjectName(QStringLiteral("TTDlgComEthernet"));
    setWindowTitle(QStringLiteral("Conexão TCP/IP"));
    // Prefilled from the table's current record, so the dialog edits whichever client is selected
    // when it opens.
    edtIP = new QLineEdit(fClientes.atual(QStringLiteral("host")), this);
    edtIP->setObjectName(QStringLiteral("edtIP"));
    edtPorta = new QLineEdit(fClientes.atual(QStringLiteral("porta")), this);
    edtPorta->setObjectName(QStringLiteral("edtPorta"));
    // Digits only, five at most: typed or pasted.
    edtPorta->setMaxLength(5);
    edtPorta->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edtPorta));
    btnConectar = new QPushButton(QStringLiteral("Conectar"), this);
    btnConectar->setObjectName(QStringLiteral("btnConectar"));
    btnConectar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("IP:"), edtIP);
    campos->addRow(QStringLiteral("Porta:"), edtPorta);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConectar);
    botoes->addWidget(btnCancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addLayout(botoes);
    // 300 pixels wide, with the height the rows need after layout; fixed, so it can't be resized.
    setFixedSize(300, sizeHint().height());

    connect(btnConectar, &QPushButton::clicked, this, &TTDlgComEthernet::conectar);
    connect(btnCancelar, &QPushButton::clicked, this, &TTDlgComEthernet::cancelar);
    // Every rejection passes here, whether from Cancelar, Escape or the close box, so the client
    // page is not left in edit mode.
    connect(this, &QDialog::rejected, this, [this] {
        if (fPagina.editando())
            fPagina.actCancelarCliente->trigger();
    });
}

void TTDlgComEthernet::conectar()
{
    // Host trimmed and port as typed, since the validator already allows only digits.
    fClientes.setAtual(QStringLiteral("host"), edtIP->text().trimmed());
    fClientes.setAtual(QStringLiteral("porta"), edtPorta->text());
    // The page gets these fields only for the length of the save, and is reset to null afterwards
    // so it keeps no pointer into this dialog.
    fPagina.setCamposDialogoTcp(edtIP, edtPorta);
    fPagina.actAlterarCliente->trigger();
    fPagina.actSalvarCliente->trigger();
    fPagina.setCamposDialogoTcp(nullptr, nullptr);
    // A refused field keeps the dialog open with its balloon, so it can be corrected.
    if (fPagina.editando())
        return;
    // Decided before accept(). For example, an empty port still saves and closes the dialog, but
    // no connection is requested.
    const bool completo = !edtIP->text().trimmed().isEmpty() && !edtPorta->text().isEmpty();
    accept();
    if (completo)
        emit conectarSolicitado();
}

void TTDlgComEthernet::cancelar()
{
    reject();
}
