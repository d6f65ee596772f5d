/*
 * A dialog listing a client's history entries, showing what one write changed and comparing or
 * opening their saved images. recarrega() fills fEntradas and the tree in the same order, so a
 * row's top-level index is its entry's index. selecionadas() turns the selection into those
 * indices, and selecaoMudou() updates the buttons and the field text from them. compara() reads
 * two entries' image files into a reused TJanelaComparacao. "Abrir no editor" emits
 * abrirNoEditorSolicitado with one entry's file and first cabinet.
 */
#include "ui/comparacao/tdlghistorico.h"

#include "comparacao/tcomparacao.h"
#include "link/tnotificador.h"
#include "modelos/tregistromodelos.h"
#include "ui/comparacao/tjanelacomparacao.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TDlgHistorico::TDlgHistorico(const QString& raiz, const QString& cliente, QWidget* parent)
    : QDialog(parent), fRaiz(raiz), fCliente(cliente)
{
    setObjectName(QStringLiteral("TDlgHistorico"));
    setWindowTitle(QStringLiteral("Histórico - %1").arg(cliente));
    lstHistorico = new QTreeWidget(this);
    lstHistorico->setObjectName(QStringLiteral("lstHistorico"));
    lstHistorico->setHeaderLabels({QStringLiteral("Data"), QStringLiteral("Ação"), QStringLiteral("Usuário"),
                                   QStringLiteral("Resultado")});
    lstHistorico->setRootIsDecorated(false);
    // Extended selection lets two rows be picked, which is what "Comparar" needs.
    lstHistorico->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstHistorico->setColumnWidth(0, 140);
    lstHistorico->setColumnWidth(1, 150);
    lstHistorico->setColumnWidth(2, 120);
    txtCampos = new QPlainTextEdit(this);
    txtCampos->setObjectName(QStringLiteral("txtCampos"));
    txtCampos->setReadOnly(true);
    txtCampos->setMaximumHeight(110);
    cbImagem = new QComboBox(this);
    cbImagem->setObjectName(QStringLiteral("cbImagem"));
    cbImagem->addItems({QStringLiteral("Antes da gravação"), QStringLiteral("Depois da gravação")});
    btnComparar = new QPushButton(QStringLiteral("Comparar"), this);
    btnComparar->setObjectName(QStringLiteral("btnComparar"));
    btnAbrirNoEditor = new QPushButton(QStringLiteral("Abrir no editor"), this);
    btnAbrirNoEditor->setObjectName(QStringLiteral("btnAbrirNoEditor"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("Imagem:"), this));
    botoes->addWidget(cbImagem);
    botoes->addStretch();
    botoes->addWidget(btnComparar);
    botoes->addWidget(btnAbrirNoEditor);
    botoes->addWidget(btnFechar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(lstHistorico, 1);
    tudo->addWidget(txtCampos);
    tudo->addLayout(botoes);
    resize(640, 420);

    connect(lstHistorico, &QTreeWidget::itemSelectionChanged, this, &TDlgHistorico::selecaoMudou);
    connect(btnComparar, &QPushButton::clicked, this, &TDlgHistorico::compara);
    // Acts only with exactly one row selected; the button's enabled state follows the same rule.
    connect(btnAbrirNoEditor, &QPushButton::clicked, this, [this] {
        const QList<int> s = selecionadas();
        if (s.size() != 1)
            return;
        const TEntradaHistorico& e = fEntradas.at(s.first());
        const QString caminho = imagemEscolhida(e);
        if (caminho.isEmpty()) {
            TNotificador::mensagem(QStringLiteral("Esta entrada não guarda a imagem escolhida."));
            return;
        }
        // bastidores.value(0) gives the entry's first cabinet, or 0 when the list is empty.
        emit abrirNoEditorSolicitado(caminho, e.bastidores.value(0));
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Runs after the connections so the first fill also sets the buttons and the field text.
    recarrega();
}

void TDlgHistorico::recarrega()
{
    // fEntradas is replaced before the rows are rebuilt. Items are appended in list order, keeping
    // row index and entry index equal.
    fEntradas = THistorico::lista(fRaiz, fCliente);
    lstHistorico->clear();
    for (const TEntradaHistorico& e : std::as_const(fEntradas))
        new QTreeWidgetItem(lstHistorico, {e.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), e.acao, e.usuario,
                                           e.resultado});
    // Called directly so the buttons and text match the new, unselected list.
    selecaoMudou();
}

QList<int> TDlgHistorico::selecionadas() const
{
    QList<int> r;
    // Indices come back sorted, so the first one is always the row nearer the top, whatever order
    // the rows were clicked in.
    for (QTreeWidgetItem* i : lstHistorico->selectedItems())
        r << lstHistorico->indexOfTopLevelItem(i);
    std::sort(r.begin(), r.end());
    return r;
}

QString TDlgHistorico::imagemEscolhida(const TEntradaHistorico& e) const
{
    const int b = e.bastidores.value(0);
    // The flag is true only for a write with "Antes da gravação" chosen; a read always passes
    // false, whatever the combo shows.
    return e.imagem(b, e.gravacao && cbImagem->currentIndex() == 0);
}

void TDlgHistorico::selecaoMudou()
{
    const QList<int> s = selecionadas();
    btnComparar->setEnabled(s.size() == 2);
    btnAbrirNoEditor->setEnabled(s.size() == 1);
    QString texto;
    // Text appears only for a single selection; none or several rows leave the box empty.
    if (s.size() == 1) {
        const TEntradaHistorico& e = fEntradas.at(s.first());
        if (!e.gravacao)
            texto = QStringLiteral("Leitura de toda a programação.");
        else if (e.campos.isEmpty())
            texto = QStringLiteral("Nenhum campo mudou.");
        // Each changed field becomes one line "page | row | parameter: before -> after"; trimmed()
        // later drops the last newline.
        for (const TCampoGravado& c : e.campos)
            texto += QStringLiteral("%1 | %2 | %3: %4 -> %5\n").arg(c.pagina, c.linha, c.parametro, c.antes, c.depois);
        // Only writes show where their before-image came from.
        if (e.gravacao && !e.origemAntes.isEmpty())
            texto += QStringLiteral("(antes: %1)").arg(e.origemAntes);
    }
    txtCampos->setPlainText(texto.trimmed());
}

void TDlgHistorico::compara()
{
    const QList<int> s = selecionadas();
    if (s.size() != 2)
        return;
    // The older one on the left, as the central held it first.
    const TEntradaHistorico& nova = fEntradas.at(s[0]);
    const TEntradaHistorico& antiga = fEntradas.at(s[1]);
    // The descriptor comes from the newer entry's model; the check below also requires the older
    // one to be the same model.
    const TDescritorModelo* m = TRegistroModelos::porNome(nova.modelo);
    // A missing or unreadable file reads as an empty array, which makes the comparison refused
    // below.
    auto le = [this](const TEntradaHistorico& e) {
        QFile f(imagemEscolhida(e));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray a = le(antiga), b = le(nova);
    // Refused when the model is unknown, cannot list comparable fields, either image is empty, or
    // the two entries are of different models.
    if (!m || !m->camposComparaveis || a.isEmpty() || b.isEmpty() || antiga.modelo != nova.modelo) {
        TNotificador::mensagem(QStringLiteral("Estas entradas não podem ser comparadas."));
        return;
    }
    // The window is built once and reused; the QPointer goes null when WA_DeleteOnClose deletes it
    // on close, so the next comparison builds a fresh one.
    if (!fComparacao) {
        fComparacao = new TJanelaComparacao(this);
        fComparacao->setWindowFlag(Qt::Window);
        fComparacao->setAttribute(Qt::WA_DeleteOnClose);
        // Send and receive are hidden: neither side of this comparison is the central.
        fComparacao->btnEnviar()->hide();
        fComparacao->btnReceber()->hide();
    }
    fComparacao->setWindowTitle(QStringLiteral("Comparar entradas do histórico"));
    // The older image fills the "central" column and the newer one the "editor" column, over the
    // fields of the older entry's first cabinet.
    fComparacao->defineDiferencas(TComparacao::compara(m->camposComparaveis(antiga.bastidores.value(0)), a, b));
    // The generic column headers are replaced by the two entries' own descriptions.
    fComparacao->grade()->setHeaderLabels({QStringLiteral("Página / linha"), QStringLiteral("Parâmetro"),
                                           antiga.descricao(), nova.descricao()});
    // raise() brings a reused window forward when it is already open behind the dialog.
    fComparacao->show();
    fComparacao->raise();
}
