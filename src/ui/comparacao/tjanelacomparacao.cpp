/*
 * A window that lists the differences between two images, grouped by page, with a check box on
 * every row and a text filter. defineDiferencas() rebuilds the tree and remembers each row under
 * its index in fDiferencas. aplicaFiltro() hides rows that fail the filter. selecionados() gathers
 * the indices of rows both ticked and shown, and both action buttons emit those indices.
 * atualizaBotoes() keeps the buttons and summary in step; fMontando stops check changes made
 * during a rebuild from triggering it row by row.
 */
#include "ui/comparacao/tjanelacomparacao.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Column 0 holds both the check box and the stored difference index.
enum TColuna { colLinha = 0, colParametro, colCentral, colEditor };
// Data role under which each row keeps its index into fDiferencas.
constexpr int papelIndice = Qt::UserRole + 1;
} // namespace

TJanelaComparacao::TJanelaComparacao(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::Dialog)
{
    setObjectName(QStringLiteral("TJanelaComparacao"));
    setWindowTitle(QStringLiteral("Comparar com a central"));
    // Window-modal: the parent window takes no input while this one is shown.
    setWindowModality(Qt::WindowModal);
    resize(760, 460);

    auto* filtroRotulo = new QLabel(QStringLiteral("Filtrar:"));
    fFiltro = new QLineEdit;
    fFiltro->setObjectName(QStringLiteral("edtFiltro"));
    fFiltro->setPlaceholderText(QStringLiteral("página, ramal, parâmetro ou valor"));
    fFiltro->setClearButtonEnabled(true);
    filtroRotulo->setBuddy(fFiltro);
    auto* topo = new QHBoxLayout;
    topo->addWidget(filtroRotulo);
    topo->addWidget(fFiltro, 1);

    fGrade = new QTreeWidget;
    fGrade->setObjectName(QStringLiteral("grdDiferencas"));
    // The header offers four columns. A user row fills all four, while a page group spans them.
    fGrade->setColumnCount(4);
    fGrade->setHeaderLabels({QStringLiteral("Página / linha"), QStringLiteral("Parâmetro"),
                             QStringLiteral("Na central"), QStringLiteral("No editor")});
    fGrade->setRootIsDecorated(true);
    fGrade->setUniformRowHeights(true);
    fGrade->header()->setSectionResizeMode(QHeaderView::Interactive);
    fGrade->setColumnWidth(colLinha, 230);
    fGrade->setColumnWidth(colParametro, 170);
    fGrade->setColumnWidth(colCentral, 160);

    fResumo = new QLabel;
    fResumo->setObjectName(QStringLiteral("lblResumo"));

    fBtnEnviar = new QPushButton(QStringLiteral("Enviar selecionados"));
    fBtnEnviar->setObjectName(QStringLiteral("btnEnviarSelecionados"));
    fBtnReceber = new QPushButton(QStringLiteral("Receber selecionados"));
    fBtnReceber->setObjectName(QStringLiteral("btnReceberSelecionados"));
    fBtnFechar = new QPushButton(QStringLiteral("Fechar"));
    fBtnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(fResumo, 1);
    botoes->addWidget(fBtnEnviar);
    botoes->addWidget(fBtnReceber);
    botoes->addWidget(fBtnFechar);

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(fGrade, 1);
    l->addLayout(botoes);

    // Every keystroke in the filter re-filters the whole tree.
    connect(fFiltro, &QLineEdit::textChanged, this, [this] { aplicaFiltro(); });
    // itemChanged fires on every tick, including those set while building; during a build the
    // count is refreshed once at the end instead.
    connect(fGrade, &QTreeWidget::itemChanged, this, [this] {
        if (!fMontando)
            atualizaBotoes();
    });
    connect(fBtnEnviar, &QPushButton::clicked, this, [this] {
        if (const QList<int> s = selecionados(); !s.isEmpty())
            emit enviarSolicitado(s);
    });
    connect(fBtnReceber, &QPushButton::clicked, this, [this] {
        if (const QList<int> s = selecionados(); !s.isEmpty())
            emit receberSolicitado(s);
    });
    connect(fBtnFechar, &QPushButton::clicked, this, &QWidget::close);
    // With no differences yet, both buttons start disabled and the summary reports none.
    atualizaBotoes();
}

void TJanelaComparacao::defineDiferencas(const QList<TDiferenca>& diferencas)
{
    fMontando = true;
    fDiferencas = diferencas;
    fLinhas.clear();
    // The tree is cleared together with fLinhas, so no stale item pointer remains.
    fGrade->clear();
    QTreeWidgetItem* pagina = nullptr;
    for (int i = 0; i < fDiferencas.size(); ++i) {
        const TDiferenca& d = fDiferencas.at(i);
        // The fields come in page order; a page met again later opens a group of its own.
        if (!pagina || pagina->text(colLinha) != d.pagina) {
            pagina = new QTreeWidgetItem(fGrade, {d.pagina});
            // Auto-tristate: ticking a page ticks all its rows, and a partly ticked page shows a
            // partial state.
            pagina->setFlags(pagina->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
            pagina->setCheckState(colLinha, Qt::Checked);
            pagina->setFirstColumnSpanned(true);
            pagina->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(pagina, {d.linha, d.parametro, d.central, d.arquivo});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(colLinha, Qt::Checked);
        // The index stored here and the item's position in fLinhas are the same number.
        item->setData(colLinha, papelIndice, i);
        // Tooltips carry the full values where the columns cut them short.
        item->setToolTip(colCentral, d.central);
        item->setToolTip(colEditor, d.arquivo);
        fLinhas << item;
    }
    // A parameter's caption is read whole (never narrower than the default).
    const int larguraParametro = fGrade->columnWidth(colParametro);
    fGrade->resizeColumnToContents(colParametro);
    // Example: default 170 px and contents needing 240 px give 240; contents needing 120 px keep
    // 170.
    fGrade->setColumnWidth(colParametro, qMax(larguraParametro, fGrade->columnWidth(colParametro)));
    fMontando = false;
    // Runs after the build so the current filter text also applies to the new rows and the buttons
    // are refreshed.
    aplicaFiltro();
}

QList<int> TJanelaComparacao::selecionados() const
{
    QList<int> s;
    for (int i = 0; i < fLinhas.size(); ++i) {
        const QTreeWidgetItem* item = fLinhas.at(i);
        // A ticked row hidden by the filter is left out. The result follows fLinhas, which is
        // difference order.
        if (item->checkState(colLinha) == Qt::Checked && !item->isHidden() && !item->parent()->isHidden())
            s << i;
    }
    return s;
}

void TJanelaComparacao::setConectado(bool conectado)
{
    // Connection only gates "Enviar"; receiving works from the copy already read.
    fConectado = conectado;
    atualizaBotoes();
}

void TJanelaComparacao::aplicaFiltro()
{
    const QString f = fFiltro->text();
    for (int p = 0; p < fGrade->topLevelItemCount(); ++p) {
        QTreeWidgetItem* pagina = fGrade->topLevelItem(p);
        bool algum = false;
        for (int c = 0; c < pagina->childCount(); ++c) {
            QTreeWidgetItem* item = pagina->child(c);
            // Each row is tested against its own difference through the index stored in its data
            // role.
            const bool mostra = TComparacao::contem(fDiferencas.at(item->data(colLinha, papelIndice).toInt()), f);
            item->setHidden(!mostra);
            algum = algum || mostra;
        }
        // A page with no matching row is hidden as a whole.
        pagina->setHidden(!algum);
    }
    atualizaBotoes();
}

void TJanelaComparacao::atualizaBotoes()
{
    const int n = int(selecionados().size());
    // Sending needs ticked rows and a connection; receiving needs only ticked rows.
    fBtnEnviar->setEnabled(n > 0 && fConectado);
    fBtnReceber->setEnabled(n > 0);
    if (fDiferencas.isEmpty())
        fResumo->setText(QStringLiteral("Nenhuma diferença entre o editor e a central."));
    else
        fResumo->setText(QStringLiteral("%1 diferença(s), %2 selecionada(s)").arg(fDiferencas.size()).arg(n));
}

void TJanelaComparacao::closeEvent(QCloseEvent* e)
{
    // Closing is never refused; fechada() tells the owner to end its session.
    e->accept();
    emit fechada();
}
