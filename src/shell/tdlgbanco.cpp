/*
 * Builds the register-choice dialog and carries a choice from its fields to a saved configuration.
 * The constructor lays out the radio buttons, the server fields and the notices, then fills them
 * from the saved choice through mostra. "OK" runs confirma, which checks the server fields and
 * hands the chosen configuration to fAbertura on a new thread. The answer comes back queued to the
 * GUI thread into conclui, which drops it unless its attempt number still equals fTentativas. Only
 * an answer of success saves the choice and updates the keyring; reject bumps the counter, so a
 * late answer is ignored.
 */
#include "shell/tdlgbanco.h"

#include "link/tnotificador.h"
#include "register/ichaveiro.h"
#include "register/taplicacao.h"
#include "register/ttgenericdao.h"
#include "ui/janelas/tbalaoaviso.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The default TAbertura. It builds its own DAO and touches no widget, which is what lets confirma
// run it off the GUI thread. Any TErroBanco from opening, patching or the default client becomes
// the returned message; an empty string means all three steps passed.
QString abreDeVerdade(const TConfigBanco& config)
{
    try {
        TTGenericDao dao(config, false);
        dao.aplicaPatch();
        dao.garanteClientePadrao();
    } catch (const TErroBanco& e) {
        return e.mensagem();
    }
    return {};
}

} // namespace

TDlgBanco::TDlgBanco(IChaveiro& chaveiro, TAbertura abertura, QWidget* parent)
    : QDialog(parent), fChaveiro(chaveiro), fAbertura(abertura ? std::move(abertura) : TAbertura(abreDeVerdade))
{
    setObjectName(QStringLiteral("TDlgBanco"));
    setWindowTitle(QStringLiteral("Banco de dados"));

    rbEmbutido = new QRadioButton(QStringLiteral("Embutido (neste computador)"), this);
    rbEmbutido->setObjectName(QStringLiteral("rbEmbutido"));
    rbServidor = new QRadioButton(QStringLiteral("Servidor Firebird"), this);
    rbServidor->setObjectName(QStringLiteral("rbServidor"));
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(rbEmbutido);
    grupo->addButton(rbServidor);
    // The embedded file's path is shown in the platform's separators and can be selected with the
    // mouse.
    auto* lblArquivo = new QLabel(QDir::toNativeSeparators(TAplicacao::caminhoDoBancoDeDados()), this);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    lblArquivo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblArquivo->setIndent(24);

    fCamposServidor = new QWidget(this);
    fCamposServidor->setObjectName(QStringLiteral("pnlServidor"));
    edtHost = new QLineEdit(fCamposServidor);
    edtHost->setObjectName(QStringLiteral("edtHost"));
    spnPorta = new QSpinBox(fCamposServidor);
    spnPorta->setObjectName(QStringLiteral("spnPorta"));
    // The range covers every TCP port; 3050, Firebird's usual port, only lasts until mostra sets
    // the saved value.
    spnPorta->setRange(1, 65535);
    spnPorta->setValue(3050);
    edtCaminho = new QLineEdit(fCamposServidor);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    edtCaminho->setPlaceholderText(QStringLiteral("/var/lib/firebird/3.0/data/rozavorovir.fdb"));
    edtUsuario = new QLineEdit(fCamposServidor);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtSenha = new QLineEdit(fCamposServidor);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(fCamposServidor);
    form->setContentsMargins(24, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Servidor:"), edtHost);
    form->addRow(QStringLiteral("Porta:"), spnPorta);
    form->addRow(QStringLiteral("Caminho do banco:"), edtCaminho);
    form->addRow(QStringLiteral("Usuário:"), edtUsuario);
    form->addRow(QStringLiteral("Senha:"), edtSenha);

    // Chosen once, at construction, from whether the session has a keyring.
    lblChaveiro = new QLabel(QString::fromUtf8(fChaveiro.disponivel() ? msgComChaveiro : msgSemChaveiro), this);
    lblChaveiro->setObjectName(QStringLiteral("lblChaveiro"));
    lblChaveiro->setWordWrap(true);
    lblAmbiente = new QLabel(QString::fromUtf8(msgAmbiente), this);
    lblAmbiente->setObjectName(QStringLiteral("lblAmbiente"));
    lblAmbiente->setWordWrap(true);
    // Shown only when the register is being chosen through the environment, which overrides this
    // dialog.
    lblAmbiente->setVisible(TAplicacao::bancoPeloAmbiente());

    lblAbrindo = new QLabel(QString::fromUtf8(msgAbrindo), this);
    lblAbrindo->setObjectName(QStringLiteral("lblAbrindo"));
    lblAbrindo->setVisible(false);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);

    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(rbEmbutido);
    tudo->addWidget(lblArquivo);
    tudo->addWidget(rbServidor);
    tudo->addWidget(fCamposServidor);
    tudo->addWidget(lblChaveiro);
    tudo->addWidget(lblAmbiente);
    tudo->addWidget(lblAbrindo);
    tudo->addLayout(botoes);
    setMinimumWidth(480);

    connect(rbServidor, &QRadioButton::toggled, this, &TDlgBanco::habilitaServidor);
    connect(btnOk, &QPushButton::clicked, this, &TDlgBanco::confirma);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Called last because it touches every field and calls habilitaServidor.
    mostra(TAplicacao::configBancoSalva());
}

void TDlgBanco::mostra(const TConfigBanco& c)
{
    (c.servidor ? rbServidor : rbEmbutido)->setChecked(true);
    // Host and path are shown only for a server choice; port and user are copied either way.
    edtHost->setText(c.servidor ? c.host : QString());
    spnPorta->setValue(c.porta);
    edtCaminho->setText(c.servidor ? c.caminho : QString());
    edtUsuario->setText(c.usuario);
    // The kept password is not shown; typing it again replaces it.
    edtSenha->clear();
    // For a server, the keyring's password fills the masked field, so "OK" without retyping still
    // passes the emptiness check in confirma.
    if (c.servidor)
        if (const auto s = fChaveiro.le(c.contaChaveiro()))
            edtSenha->setText(*s);
    // Called directly because setChecked on a button that is already checked emits no toggled
    // signal.
    habilitaServidor();
}

void TDlgBanco::habilitaServidor()
{
    fCamposServidor->setEnabled(rbServidor->isChecked());
}

TConfigBanco TDlgBanco::configEscolhida() const
{
    // For the embedded choice the server fields are ignored, whatever they hold.
    if (!rbServidor->isChecked())
        return TConfigBanco::embutido(TAplicacao::caminhoDoBancoDeDados());
    TConfigBanco c;
    c.servidor = true;
    c.host = edtHost->text().trimmed();
    c.porta = spnPorta->value();
    c.caminho = edtCaminho->text().trimmed();
    c.usuario = edtUsuario->text().trimmed();
    // Unlike the other fields, the password is not trimmed: surrounding spaces are part of it.
    c.senha = edtSenha->text();
    return c;
}

void TDlgBanco::confirma()
{
    // A second confirmation while an opening runs does nothing.
    if (fAbrindo)
        return;
    const TConfigBanco c = configEscolhida();
    if (c.servidor) {
        // The port cannot be empty, as the spin box always holds a value; the first empty text
        // field gets the balloon and nothing starts.
        for (QLineEdit* campo : {edtHost, edtCaminho, edtUsuario, edtSenha})
            if (campo->text().trimmed().isEmpty()) {
                TBalaoAviso::mostraAvisoCampo(campo, QString::fromUtf8(msgCampo));
                return;
            }
    }
    // Nothing is saved unless the register opens: a typo stays in the dialog.
    // Opening it may wait for the network's time-out, so it runs beside the
    // window, which says so and can still be cancelled.
    defineAbrindo(true);
    // Each attempt gets its own number: the first "OK" is 1; if "Cancelar" then raises the counter
    // to 2, the answer tagged 1 is dropped in conclui.
    const int tentativa = ++fTentativas;
    // The lambda captures copies of fAbertura and the configuration, so the thread never reads the
    // dialog, and a QPointer, which becomes null if the dialog is deleted before the answer
    // arrives.
    QPointer<TDlgBanco> dialogo(this);
    QThread* t = QThread::create([abertura = fAbertura, c, dialogo, tentativa] {
        const QString erro = abertura(c);
        // Queued to qApp, the lambda runs on the GUI thread, where checking the QPointer and
        // touching widgets is valid.
        QMetaObject::invokeMethod(qApp, [dialogo, c, erro, tentativa] {
            if (dialogo)
                dialogo->conclui(c, erro, tentativa);
        }, Qt::QueuedConnection);
    });
    // Nobody keeps or joins the thread: it deletes itself once its function has returned.
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}

void TDlgBanco::defineAbrindo(bool abrindo)
{
    fAbrindo = abrindo;
    // "Cancelar" is not in this list, so it stays usable while the opening runs.
    for (QWidget* w : std::initializer_list<QWidget*>{rbEmbutido, rbServidor, fCamposServidor, btnOk})
        w->setEnabled(!abrindo);
    if (!abrindo)
        habilitaServidor();
    lblAbrindo->setVisible(abrindo);
}

void TDlgBanco::reject()
{
    // A register still opening is left to finish on its own; what it answers is not used.
    ++fTentativas;
    defineAbrindo(false);
    QDialog::reject();
}

void TDlgBanco::conclui(const TConfigBanco& c, const QString& erro, int tentativa)
{
    // The answer of a cancelled or superseded attempt is dropped here.
    if (tentativa != fTentativas)
        return;
    defineAbrindo(false);
    if (!erro.isEmpty()) {
        // On a failure the dialog stays open with its fields, and nothing is saved.
        TNotificador::mensagem(erro, TIconeAviso::Erro);
        return;
    }
    // Read before saving, so its keyring account can be compared with the new one.
    const TConfigBanco anterior = TAplicacao::configBancoSalva();
    // If the choice cannot be written, the error names the settings file and the keyring is left
    // as it was.
    if (!TAplicacao::salvaConfigBanco(c)) {
        TNotificador::mensagem(QString::fromUtf8(msgNaoSalvou).arg(QDir::toNativeSeparators(TAplicacao::arquivoConfigBanco())),
                               TIconeAviso::Erro);
        return;
    }
    // A password nobody will use again does not stay in the keyring.
    if (anterior.servidor && (!c.servidor || anterior.contaChaveiro() != c.contaChaveiro()))
        fChaveiro.apaga(anterior.contaChaveiro());
    // Without a keyring nothing is stored; a refusal is only a warning, since the choice is
    // already saved.
    if (c.servidor && fChaveiro.disponivel()) {
        QString motivo;
        if (!fChaveiro.grava(c.contaChaveiro(), c.senha, &motivo))
            TNotificador::mensagem(QString::fromUtf8(msgChaveiroRecusou).arg(motivo), TIconeAviso::Aviso);
    }
    TNotificador::mensagem(QString::fromUtf8(msgProximoInicio), TIconeAviso::Informacao);
    accept();
}
