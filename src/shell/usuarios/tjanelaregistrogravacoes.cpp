/*
 * A dialog listing the register's recorded operations, filtered by client and by a date range. Any
 * change of client or of either date reruns atualiza, which refills the seven-column table and the
 * total label from TRegistroGravacoes. The constructor ends with one atualiza call so the dialog
 * opens filled.
 */
#include "shell/usuarios/tjanelaregistrogravacoes.h"

#include "register/tregistrogravacoes.h"
#include "register/ttgenericdao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TJanelaRegistroGravacoes::TJanelaRegistroGravacoes(const QStringList& clientes, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRegistroGravacoes"));
    setWindowTitle(QStringLiteral("Registro de gravações"));
    cbCliente = new QComboBox(this);
    cbCliente->setObjectName(QStringLiteral("cbCliente"));
    // Row 0 is the all-clients entry; atualiza sends an empty client for it and the combo text for
    // any later row.
    cbCliente->addItem(QStringLiteral("(todos)"));
    cbCliente->addItems(clientes);
    cbCliente->setMinimumContentsLength(18);
    // Makes a named date edit with a calendar popup and day/month/year display.
    auto data = [this](const char* nome, const QDate& d) {
        auto* e = new QDateEdit(d, this);
        e->setObjectName(QLatin1String(nome));
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        return e;
    };
    // The range starts one month before today; addMonths clamps the day, so on the 31st after a
    // 30-day month it starts on the 30th.
    const QDate hoje = QDate::currentDate();
    edtDe = data("edtDe", hoje.addMonths(-1));
    edtAte = data("edtAte", hoje);
    // Seven columns, matching the seven cells built per record in atualiza; header order and cell
    // order must stay in step.
    tblGravacoes = new QTableWidget(0, 7, this);
    tblGravacoes->setObjectName(QStringLiteral("tblGravacoes"));
    tblGravacoes->setHorizontalHeaderLabels({QStringLiteral("Data e hora"), QStringLiteral("Usuário"),
                                             QStringLiteral("Cliente"), QStringLiteral("Modelo"),
                                             QStringLiteral("Ação"), QStringLiteral("Itens"),
                                             QStringLiteral("Resultado")});
    tblGravacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblGravacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblGravacoes->verticalHeader()->hide();
    tblGravacoes->horizontalHeader()->setStretchLastSection(true);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btnFechar"));

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Cliente:"), this));
    filtros->addWidget(cbCliente);
    filtros->addSpacing(12);
    filtros->addWidget(new QLabel(QStringLiteral("De:"), this));
    filtros->addWidget(edtDe);
    filtros->addWidget(new QLabel(QStringLiteral("Até:"), this));
    filtros->addWidget(edtAte);
    filtros->addStretch(1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal, 1);
    rodape->addWidget(fechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(filtros);
    l->addWidget(tblGravacoes, 1);
    l->addLayout(rodape);
    resize(900, 480);

    // Signals are connected only after the combo is filled and the dates are set, so building the
    // dialog triggers no extra reloads.
    connect(cbCliente, &QComboBox::currentIndexChanged, this, &TJanelaRegistroGravacoes::atualiza);
    connect(edtDe, &QDateEdit::dateChanged, this, &TJanelaRegistroGravacoes::atualiza);
    connect(edtAte, &QDateEdit::dateChanged, this, &TJanelaRegistroGravacoes::atualiza);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    atualiza();
}

void TJanelaRegistroGravacoes::atualiza()
{
    QList<TGravacao> lista;
    try {
        // Both dates are passed as they are; a start after the end is not swapped here.
        lista = TRegistroGravacoes::lista(cbCliente->currentIndex() > 0 ? cbCliente->currentText() : QString(),
                                          edtDe->date(), edtAte->date());
    } catch (const TErroBanco& e) {
        // On a register error the table is emptied and the error text takes the place of the
        // total.
        tblGravacoes->setRowCount(0);
        lblTotal->setText(e.mensagem());
        return;
    }
    // setRowCount resizes the table, and each setItem replaces the old cell item, which the table
    // deletes.
    tblGravacoes->setRowCount(int(lista.size()));
    const QLocale local;
    for (int i = 0; i < lista.size(); ++i) {
        const TGravacao& g = lista[i];
        // Cells in header order: date and time, user, client, model, action, item count, result.
        const QStringList celulas{local.toString(g.quando, QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                  g.usuario, g.cliente, g.modelo, g.acao, QString::number(g.itens), g.resultado};
        for (int c = 0; c < celulas.size(); ++c)
            tblGravacoes->setItem(i, c, new QTableWidgetItem(celulas[c]));
    }
    tblGravacoes->resizeColumnsToContents();
    // Singular only for exactly one record; 0 shows "0 gravações".
    lblTotal->setText(lista.size() == 1 ? QStringLiteral("1 gravação") : QStringLiteral("%1 gravações").arg(lista.size()));
}
