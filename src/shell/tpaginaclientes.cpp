/*
 * Builds the client page on the register page base class. That base class drives reading,
 * creating, changing and deleting rows, and calls back here to show a row, validate, save, delete
 * and reload. Without a register, setSemRegistro turns off the grid and every record action. It
 * leaves the model selector and "Abrir" usable. The state of the "Conectar" button depends on
 * three flags together: editing, connected and no register. Each of them is updated through its
 * own method.
 */
#include "shell/tpaginaclientes.h"

#include "register/tcamadasregistro.h"
#include "shell/nucleo/ttcompnoview.h"
#include "shell/tlogo.h"
#include "ui/janelas/tbalaoaviso.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QTableView>

namespace {

const char* const kModelos[] = {"", "PABX ZEPH", "TRIVANO 32 (MX-100)", "TRIVANO 48/64/144",
                                "TRIVANO 32 (MX-200)"};

int indiceDoModelo(const QString& modelo)
{
    if (modelo == QLatin1String("TRIVANO 32"))
        return 2; // the older name of the MX-100
    // The loop starts at 1, so the first entry, which has no text, never matches. An unknown model
    // gives -1.
    for (int i = 1; i < int(std::size(kModelos)); ++i)
        if (modelo == QLatin1String(kModelos[i]))
            return i;
    return -1;
}

bool ehPadrao(const QString& nome)
{
    return nome == QLatin1String("default");
}

} // namespace

TPaginaClientes::TPaginaClientes(TTCompNoView& comp, QWidget* parent)
    : TPaginaCadastro(comp, comp.vtblCliente(), comp.fEstaCriandoCliente, QStringLiteral("Cliente"),
                      QStringLiteral("dbgrdClientes"), QStringLiteral("Clientes"),
                      {{"nome", QStringLiteral("Nome")}, {"modelo", QStringLiteral("Modelo")}}, parent)
{
    setObjectName(QStringLiteral("paginaClientes"));
    dbgrdClientes = grade();

    // Logo (double-click shows the traffic trace)
    imgLogo = new TLogo(QSize(320, 84), this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->installEventFilter(this);

    // Details
    gbDadosCliente = new QGroupBox(QStringLiteral("Dados do cliente"), this);
    gbDadosCliente->setObjectName(QStringLiteral("gbDadosCliente"));
    edtNomeCliente = new QLineEdit(gbDadosCliente);
    edtNomeCliente->setObjectName(QStringLiteral("edtNomeCliente"));
    // The name field's length is limited to the width of the table's name column.
    edtNomeCliente->setMaxLength(fTabela.largura(QStringLiteral("nome")));
    cbModeloCliente = new QComboBox(gbDadosCliente);
    cbModeloCliente->setObjectName(QStringLiteral("cbModeloCliente"));
    for (const char* m : kModelos)
        cbModeloCliente->addItem(QLatin1String(m));
    // Index -1 leaves no model selected until the user picks one.
    cbModeloCliente->setCurrentIndex(-1);
    edtSenhaCliente = new QLineEdit(gbDadosCliente);
    edtSenhaCliente->setObjectName(QStringLiteral("edtSenhaCliente"));
    edtSenhaCliente->setEchoMode(QLineEdit::Password);
    edtSenhaCliente->setMaxLength(4);
    edtSenhaCliente->setMaximumWidth(80);
    // The log-in carries four digits: anything else would go out as zeros.
    edtSenhaCliente->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edtSenhaCliente));
    edtTentativas = new QSpinBox(gbDadosCliente);
    edtTentativas->setObjectName(QStringLiteral("edtTentativas"));
    edtTentativas->setRange(3, 10);
    edtTentativas->setValue(5);
    // The attempts spinner is never shown, but gravaRegistro still writes its value: 5 for new
    // clients, from a range of 3 to 10.
    edtTentativas->setVisible(false);
    auto* form = new QFormLayout(gbDadosCliente);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Nome:"), edtNomeCliente);
    form->addRow(QStringLiteral("Modelo:"), cbModeloCliente);
    form->addRow(QStringLiteral("Senha:"), edtSenhaCliente);

    btnConectar = new QPushButton(QStringLiteral("Conectar"), this);
    btnConectar->setObjectName(QStringLiteral("btnConectar"));
    btnAbrirRozavorovir = new QPushButton(QStringLiteral("Abrir rozavorovir"), this);
    btnAbrirRozavorovir->setObjectName(QStringLiteral("btnAbrirRozavorovir"));
    btnHistorico = new QPushButton(QStringLiteral("Histórico"), this);
    btnHistorico->setObjectName(QStringLiteral("btnHistorico"));
    for (QPushButton* b : {btnConectar, btnAbrirRozavorovir, btnHistorico})
        b->setMinimumHeight(34);
    lblSemRegistro = new QLabel(QString::fromUtf8(msgSemRegistro), this);
    lblSemRegistro->setObjectName(QStringLiteral("lblSemRegistro"));
    lblSemRegistro->setWordWrap(true);
    lblSemRegistro->setVisible(false);
    auto* lConexao = new QVBoxLayout;
    lConexao->addWidget(lblSemRegistro);
    auto* lBotoes = new QHBoxLayout;
    lBotoes->addWidget(btnConectar);
    lBotoes->addWidget(btnAbrirRozavorovir);
    lBotoes->addWidget(btnHistorico);
    lConexao->addLayout(lBotoes);

    connect(cbModeloCliente, &QComboBox::activated, this, [this](int i) {
        // "activated" fires only on a user's choice, not on setCurrentIndex. So choosing a model
        // by hand puts the default password in the field, while showing a row does not overwrite
        // it.
        if (!cbModeloCliente->itemText(i).isEmpty())
            edtSenhaCliente->setText(QLatin1String(senhaPadrao));
    });
    connect(btnConectar, &QPushButton::clicked, this, &TPaginaClientes::conectarSolicitado);
    connect(btnAbrirRozavorovir, &QPushButton::clicked, this, &TPaginaClientes::abrirRozavorovirSolicitado);
    connect(btnHistorico, &QPushButton::clicked, this, &TPaginaClientes::historicoSolicitado);
    connect(dbgrdClientes, &QTableView::doubleClicked, this, &TPaginaClientes::abrirRozavorovirSolicitado);

    montaPagina(gbDadosCliente, imgLogo, lConexao);
}

bool TPaginaClientes::eventFilter(QObject* o, QEvent* e)
{
    // Consumes the double-click on the logo so it does nothing else.
    if (o == imgLogo && e->type() == QEvent::MouseButtonDblClick) {
        emit logoDuploClique();
        return true;
    }
    return TPaginaCadastro::eventFilter(o, e);
}

void TPaginaClientes::selecionaCliente()
{
    if (fTabela.linhaAtual() < 0)
        return; // no client: the fields keep their last content
    edtNomeCliente->setText(fTabela.atual(QStringLiteral("nome")));
    edtSenhaCliente->setText(fTabela.atual(QStringLiteral("senha")));
    const int i = indiceDoModelo(fTabela.atual(QStringLiteral("modelo")));
    // An unknown model leaves the combo box at its previous choice.
    if (i >= 0)
        cbModeloCliente->setCurrentIndex(i);
    habilitaAlterarExcluir();
}

bool TPaginaClientes::linhaAlteravel() const
{
    return !ehPadrao(fTabela.atual(QStringLiteral("nome")));
}

void TPaginaClientes::habilitaCampos(bool valor)
{
    // Without a register, the group stays enabled so the model can still be chosen, while the name
    // and password fields stay off.
    gbDadosCliente->setEnabled(valor || fSemRegistro);
    edtNomeCliente->setEnabled(!fSemRegistro);
    edtSenhaCliente->setEnabled(!fSemRegistro);
}

void TPaginaClientes::setSemRegistro(bool semRegistro)
{
    fSemRegistro = semRegistro;
    lblSemRegistro->setVisible(semRegistro);
    grade()->setEnabled(!semRegistro);
    // With a register, only "Ler" and "Novo" are enabled; without one, all six actions are off.
    for (QAction* a : {actLer, actNovo, actAlterar, actSalvar, actCancelar, actExcluir})
        a->setEnabled(!semRegistro && (a == actLer || a == actNovo));
    habilitaCampos(false);
    if (semRegistro) {
        edtNomeCliente->clear();
        edtSenhaCliente->clear();
        cbModeloCliente->setCurrentIndex(-1);
    }
    // The same rule sets "Conectar" in three methods: it is on only when the page is not editing,
    // not connected and has a register.
    btnConectar->setEnabled(!semRegistro && !fEditando && !fConectado);
}

void TPaginaClientes::edicaoMudou(bool editando)
{
    fEditando = editando;
    btnConectar->setEnabled(!fEditando && !fConectado && !fSemRegistro);
}

void TPaginaClientes::setConectado(bool conectado)
{
    // Connected already: a second "Conectar" would only open a second link.
    fConectado = conectado;
    btnConectar->setEnabled(!fEditando && !fConectado && !fSemRegistro);
}

void TPaginaClientes::entrouEmEdicao()
{
    if (criando()) {
        // A new record resets the attempts, the model and the name. The password keeps its text
        // until a model is chosen.
        edtTentativas->setValue(5);
        cbModeloCliente->setCurrentIndex(-1);
        edtNomeCliente->clear();
    } else {
        selecionaCliente();
    }
}

QWidget* TPaginaClientes::primeiroCampo() const
{
    return edtNomeCliente;
}

QString TPaginaClientes::perguntaExclusao() const
{
    return QStringLiteral("Excluir o cliente %1?").arg(fTabela.atual(QStringLiteral("nome")));
}

void TPaginaClientes::setCamposDialogoTcp(QLineEdit* host, QLineEdit* porta)
{
    fHostTcp = host;
    fPortaTcp = porta;
}

bool TPaginaClientes::validaCamposCliente()
{
    QWidget* vazio = nullptr;
    // Records only the first empty field, in the order name, model, password, host, port; only
    // that field gets the warning.
    auto confere = [&](QWidget* w, const QString& texto) {
        if (!vazio && texto.isEmpty())
            vazio = w;
    };
    confere(edtNomeCliente, edtNomeCliente->text());
    confere(cbModeloCliente, cbModeloCliente->currentText());
    confere(edtSenhaCliente, edtSenhaCliente->text());
    // The length check runs only once name, model and password are all filled, and before host and
    // port. For example, name "X", a model and password "12" show the password warning and return
    // false.
    if (!vazio && edtSenhaCliente->text().size() != 4) {
        TBalaoAviso::mostraAvisoCampo(edtSenhaCliente, QString::fromUtf8(avisoSenha));
        return false;
    }
    // Host and port are checked only while the TCP dialog has them visible. The guarded pointers
    // turn null once that dialog's fields are destroyed.
    if (fHostTcp && fHostTcp->isVisible())
        confere(fHostTcp, fHostTcp->text());
    if (fPortaTcp && fPortaTcp->isVisible())
        confere(fPortaTcp, fPortaTcp->text());
    if (!vazio)
        return true;
    TBalaoAviso::mostraAvisoCampo(vazio, QString::fromUtf8(avisoCampo));
    return false;
}

bool TPaginaClientes::gravaRegistro()
{
    TValores v{{"NOME", edtNomeCliente->text()},
               {"MODELO", cbModeloCliente->currentText()},
               {"TENTATIVAS", QString::number(edtTentativas->value())},
               {"SENHA", edtSenhaCliente->text()}};
    if (criando())
        return TClienteAction().criar(v);
    // An update also sends the current row's id, host, port and version. Host and port are not
    // edited on this page.
    v.insert("ID", fTabela.atual(QStringLiteral("id")));
    v.insert("HOST", fTabela.atual(QStringLiteral("host")));
    v.insert("PORTA", fTabela.atual(QStringLiteral("porta")));
    v.insert("VERSAO", fTabela.atual(QStringLiteral("versao")));
    return TClienteAction().atualizar(v);
}

bool TPaginaClientes::excluiRegistro()
{
    return TClienteAction().apagar(fTabela.atual(QStringLiteral("id")), fTabela.atual(QStringLiteral("versao")).toInt());
}

void TPaginaClientes::recarrega(const QString& idAtual)
{
    fComp.carregaClientes();
    // An empty id, or one no longer found, leaves the row wherever the reload put it.
    const int linha = idAtual.isEmpty() ? -1 : fTabela.localiza(QStringLiteral("id"), idAtual);
    if (linha >= 0)
        fTabela.setLinhaAtual(linha);
}
