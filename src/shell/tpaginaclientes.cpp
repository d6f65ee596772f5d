#include "shell/tpaginaclientes.h"

#include "register/tcamadasregistro.h"
#include "shell/nucleo/ttcompnoview.h"
#include "ui/janelas/tbalaoaviso.h"
#include "shell/tlogo.h"
#include "shell/ttabelautils.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char* const kModelos[] = {"", "PABX ZEPH", "TRIVANO 32 (MX-100)", "TRIVANO 48/64/144",
                                "TRIVANO 32 (MX-200)"};

int indiceDoModelo(const QString& modelo)
{
    if (modelo == QLatin1String("TRIVANO 32"))
        return 2; // the older name of the MX-100
    for (int i = 1; i < int(std::size(kModelos)); ++i)
        if (modelo == QLatin1String(kModelos[i]))
            return i;
    return -1;
}

// A push button that mirrors an action (caption, enabled, visible) and triggers it.
QPushButton* botaoDe(QAction* acao, QWidget* pai, const QString& nome)
{
    auto* b = new QPushButton(acao->text(), pai);
    b->setObjectName(nome);
    b->setEnabled(acao->isEnabled());
    QObject::connect(b, &QPushButton::clicked, acao, &QAction::trigger);
    QObject::connect(acao, &QAction::changed, b, [b, acao] {
        b->setText(acao->text());
        b->setEnabled(acao->isEnabled());
        b->setVisible(acao->isVisible());
    });
    return b;
}

} // namespace

TPaginaClientes::TPaginaClientes(TTCompNoView& comp, QWidget* parent)
    : QWidget(parent), fComp(comp), fTabela(comp.vtblCliente())
{
    setObjectName(QStringLiteral("paginaClientes"));
    auto acao = [this](const char* nome, const QString& texto) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    actLerCliente = acao("actLerCliente", QStringLiteral("Ler"));
    actNovoCliente = acao("actNovoCliente", QStringLiteral("Novo"));
    actAlterarCliente = acao("actAlterarCliente", QStringLiteral("Alterar"));
    actSalvarCliente = acao("actSalvarCliente", QStringLiteral("Salvar"));
    actCancelarCliente = acao("actCancelarCliente", QStringLiteral("Cancelar"));
    actExcluirCliente = acao("actExcluirCliente", QStringLiteral("Excluir"));
    actSalvarCliente->setEnabled(false);
    actCancelarCliente->setEnabled(false);

    // Client list
    gbListaClientes = new QGroupBox(QStringLiteral("Clientes"), this);
    gbListaClientes->setObjectName(QStringLiteral("gbListaClientes"));
    dbgrdClientes = new QTableView(gbListaClientes);
    dbgrdClientes->setObjectName(QStringLiteral("dbgrdClientes"));
    dbgrdClientes->setModel(&fTabela);
    TTabelaUtils::configuraGrade(dbgrdClientes);
    dbgrdClientes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    dbgrdClientes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    dbgrdClientes->setColumnWidth(1, 150);
    auto* lLista = new QVBoxLayout(gbListaClientes);
    lLista->addWidget(dbgrdClientes);

    // Logo (double-click shows the traffic trace)
    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(TLogo::imagem(QSize(320, 84)));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->installEventFilter(this);

    // Details
    gbDadosCliente = new QGroupBox(QStringLiteral("Dados do cliente"), this);
    gbDadosCliente->setObjectName(QStringLiteral("gbDadosCliente"));
    edtNomeCliente = new QLineEdit(gbDadosCliente);
    edtNomeCliente->setObjectName(QStringLiteral("edtNomeCliente"));
    edtNomeCliente->setMaxLength(fTabela.largura(QStringLiteral("nome")));
    cbModeloCliente = new QComboBox(gbDadosCliente);
    cbModeloCliente->setObjectName(QStringLiteral("cbModeloCliente"));
    for (const char* m : kModelos)
        cbModeloCliente->addItem(QLatin1String(m));
    cbModeloCliente->setCurrentIndex(-1);
    edtSenhaCliente = new QLineEdit(gbDadosCliente);
    edtSenhaCliente->setObjectName(QStringLiteral("edtSenhaCliente"));
    edtSenhaCliente->setEchoMode(QLineEdit::Password);
    edtSenhaCliente->setMaxLength(4);
    edtSenhaCliente->setMaximumWidth(80);
    edtTentativas = new QSpinBox(gbDadosCliente);
    edtTentativas->setObjectName(QStringLiteral("edtTentativas"));
    edtTentativas->setRange(3, 10);
    edtTentativas->setValue(5);
    edtTentativas->setVisible(false);
    auto* form = new QFormLayout(gbDadosCliente);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Nome:"), edtNomeCliente);
    form->addRow(QStringLiteral("Modelo:"), cbModeloCliente);
    form->addRow(QStringLiteral("Senha:"), edtSenhaCliente);
    gbDadosCliente->setEnabled(false);

    // Buttons
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(6);
    grade->setVerticalSpacing(6);
    grade->addWidget(botaoDe(actLerCliente, this, QStringLiteral("btnLerCliente")), 0, 0);
    grade->addWidget(botaoDe(actNovoCliente, this, QStringLiteral("btnNovoCliente")), 0, 1);
    grade->addWidget(botaoDe(actAlterarCliente, this, QStringLiteral("btnAlterarCliente")), 0, 2);
    grade->addWidget(botaoDe(actSalvarCliente, this, QStringLiteral("btnSalvarCliente")), 1, 0);
    grade->addWidget(botaoDe(actCancelarCliente, this, QStringLiteral("btnCancelarCliente")), 1, 1);
    grade->addWidget(botaoDe(actExcluirCliente, this, QStringLiteral("btnExcluirCliente")), 1, 2);

    btnConectar = new QPushButton(QStringLiteral("Conectar"), this);
    btnConectar->setObjectName(QStringLiteral("btnConectar"));
    btnAbrirRozavorovir = new QPushButton(QStringLiteral("Abrir rozavorovir"), this);
    btnAbrirRozavorovir->setObjectName(QStringLiteral("btnAbrirRozavorovir"));
    for (QPushButton* b : {btnConectar, btnAbrirRozavorovir})
        b->setMinimumHeight(34);
    auto* lConexao = new QHBoxLayout;
    lConexao->addWidget(btnConectar);
    lConexao->addWidget(btnAbrirRozavorovir);

    auto* direita = new QVBoxLayout;
    direita->addWidget(imgLogo);
    direita->addWidget(gbDadosCliente);
    direita->addLayout(grade);
    direita->addStretch(1);
    direita->addLayout(lConexao);

    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(8, 8, 8, 8);
    principal->setSpacing(10);
    principal->addWidget(gbListaClientes, 1);
    principal->addLayout(direita);
    gbDadosCliente->setFixedWidth(330);

    connect(actLerCliente, &QAction::triggered, this, [this] {
        lerClientes();
        selecionaCliente();
    });
    connect(actNovoCliente, &QAction::triggered, this, [this] { novoOuAlterar(true); });
    connect(actAlterarCliente, &QAction::triggered, this, [this] { novoOuAlterar(false); });
    connect(actSalvarCliente, &QAction::triggered, this, &TPaginaClientes::salvarCliente);
    connect(actCancelarCliente, &QAction::triggered, this, &TPaginaClientes::cancelarCliente);
    connect(actExcluirCliente, &QAction::triggered, this, &TPaginaClientes::excluirCliente);
    connect(cbModeloCliente, &QComboBox::activated, this, [this](int i) {
        if (!cbModeloCliente->itemText(i).isEmpty())
            edtSenhaCliente->setText(QLatin1String(senhaPadrao));
    });
    connect(btnConectar, &QPushButton::clicked, this, &TPaginaClientes::conectarSolicitado);
    connect(btnAbrirRozavorovir, &QPushButton::clicked, this, &TPaginaClientes::abrirRozavorovirSolicitado);
    connect(dbgrdClientes, &QTableView::doubleClicked, this, &TPaginaClientes::abrirRozavorovirSolicitado);
    connect(dbgrdClientes, &QTableView::clicked, this, [this](const QModelIndex& i) {
        fTabela.setLinhaAtual(i.row());
        selecionaCliente();
    });
    connect(dbgrdClientes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { fTabela.setLinhaAtual(atual.isValid() ? atual.row() : -1); });
    connect(&fTabela, &TTabelaMemoria::linhaAtualMudou, this, [this] {
        sincronizaGrade();
        selecionaCliente();
    });
    connect(&fTabela, &QAbstractItemModel::modelReset, this, &TPaginaClientes::sincronizaGrade);

    sincronizaGrade();
    habilitaAlterarExcluir(fTabela.linhaAtual() >= 0);
    selecionaCliente();
}

bool TPaginaClientes::eventFilter(QObject* o, QEvent* e)
{
    if (o == imgLogo && e->type() == QEvent::MouseButtonDblClick) {
        emit logoDuploClique();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TPaginaClientes::sincronizaGrade()
{
    const int linha = fTabela.linhaAtual();
    QItemSelectionModel* sel = dbgrdClientes->selectionModel();
    if (linha < 0) {
        sel->clearSelection();
        return;
    }
    if (sel->currentIndex().row() != linha)
        sel->setCurrentIndex(fTabela.index(linha, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TPaginaClientes::habilitaAlterarExcluir(bool linhaAtual)
{
    actAlterarCliente->setEnabled(linhaAtual && !fEditando);
    actExcluirCliente->setEnabled(linhaAtual && !fEditando);
}

void TPaginaClientes::lerClientes()
{
    fComp.carregaClientes();
    habilitaAlterarExcluir(fTabela.linhaAtual() >= 0);
}

void TPaginaClientes::selecionaCliente()
{
    const int linha = fTabela.linhaAtual();
    if (linha < 0)
        return; // no client: the fields keep their last content
    edtNomeCliente->setText(fTabela.atual(QStringLiteral("nome")));
    edtSenhaCliente->setText(fTabela.atual(QStringLiteral("senha")));
    const int i = indiceDoModelo(fTabela.atual(QStringLiteral("modelo")));
    if (i >= 0)
        cbModeloCliente->setCurrentIndex(i);
    if (!fEditando) {
        const bool padrao = fTabela.atual(QStringLiteral("nome")) == QLatin1String("default");
        actAlterarCliente->setEnabled(!padrao);
        actExcluirCliente->setEnabled(!padrao);
    }
}

void TPaginaClientes::novoOuAlterar(bool criando)
{
    if (!criando && (fTabela.linhaAtual() < 0
                     || fTabela.atual(QStringLiteral("nome")) == QLatin1String("default")))
        return;
    fComp.fEstaCriandoCliente = criando;
    habilitaEdicaoCliente(true);
    if (criando) {
        edtTentativas->setValue(5);
        cbModeloCliente->setCurrentIndex(-1);
        edtNomeCliente->clear();
    } else {
        selecionaCliente();
    }
    edtNomeCliente->setFocus();
}

void TPaginaClientes::habilitaEdicaoCliente(bool valor)
{
    const QString idLembrado = fTabela.atual(QStringLiteral("id"));
    fEditando = valor;
    actSalvarCliente->setEnabled(valor);
    actCancelarCliente->setEnabled(valor);
    gbDadosCliente->setEnabled(valor);
    gbListaClientes->setEnabled(!valor);
    actNovoCliente->setEnabled(!valor);
    actAlterarCliente->setEnabled(!valor);
    // Deleting while a record is being edited would leave the page half in edit mode.
    actExcluirCliente->setEnabled(!valor);
    btnConectar->setEnabled(!valor);
    if (valor) {
        if (fComp.fEstaCriandoCliente)
            fTabela.adiciona();
        else
            fTabela.edita();
        return;
    }
    fTabela.cancela();
    lerClientes();
    const int linha = fTabela.localiza(QStringLiteral("id"), idLembrado);
    if (linha >= 0)
        fTabela.setLinhaAtual(linha);
    selecionaCliente();
}

void TPaginaClientes::setCamposDialogoTcp(QLineEdit* host, QLineEdit* porta)
{
    fHostTcp = host;
    fPortaTcp = porta;
}

bool TPaginaClientes::validaCamposCliente()
{
    QList<QWidget*> vazios;
    auto confere = [&](QWidget* w, const QString& texto) {
        if (texto.isEmpty())
            vazios << w;
    };
    confere(edtNomeCliente, edtNomeCliente->text());
    confere(cbModeloCliente, cbModeloCliente->currentText());
    confere(edtSenhaCliente, edtSenhaCliente->text());
    if (fHostTcp && fHostTcp->isVisible())
        confere(fHostTcp, fHostTcp->text());
    if (fPortaTcp && fPortaTcp->isVisible())
        confere(fPortaTcp, fPortaTcp->text());
    if (vazios.isEmpty())
        return true;
    TBalaoAviso::mostraAvisoCampo(vazios.first(), QString::fromUtf8(avisoCampo));
    return false;
}

void TPaginaClientes::salvarCliente()
{
    if (!validaCamposCliente())
        return;
    TValores v{{"NOME", edtNomeCliente->text()},
               {"MODELO", cbModeloCliente->currentText()},
               {"TENTATIVAS", QString::number(edtTentativas->value())},
               {"SENHA", edtSenhaCliente->text()}};
    if (fComp.fEstaCriandoCliente) {
        TClienteAction().criar(v);
    } else {
        v.insert("ID", fTabela.atual(QStringLiteral("id")));
        v.insert("HOST", fTabela.atual(QStringLiteral("host")));
        v.insert("PORTA", fTabela.atual(QStringLiteral("porta")));
        TClienteAction().atualizar(v);
    }
    cancelarCliente();
    selecionaCliente();
}

void TPaginaClientes::cancelarCliente()
{
    habilitaEdicaoCliente(false);
}

void TPaginaClientes::excluirCliente()
{
    if (fEditando || fTabela.linhaAtual() < 0
        || fTabela.atual(QStringLiteral("nome")) == QLatin1String("default"))
        return;
    TClienteAction().apagar(fTabela.atual(QStringLiteral("id")));
    lerClientes();
    selecionaCliente();
}
