/*
 * A log-in dialog that reads users and groups through the given callbacks at each try,
 * authenticates through TSessaoUsuario and starts the session on success. Each wrong try raises
 * the failure count and starts a timer pause whose length TSessaoUsuario derives from that count;
 * while it runs the Entrar button is disabled and entrar does nothing. A user with no permission
 * at all is refused without counting a failure.
 */
#include "shell/usuarios/tdlglogin.h"

#include "link/trelogio.h"
#include "register/ttgenericdao.h"
#include "register/tsessaousuario.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDlgLogin::TDlgLogin(std::function<QList<TUsuario>()> usuarios, std::function<QList<TGrupo>()> grupos,
                     IRelogio* relogio, QWidget* parent)
    : QDialog(parent), fUsuarios(std::move(usuarios)), fGrupos(std::move(grupos))
{
    setObjectName(QStringLiteral("dlgLogin"));
    setWindowTitle(QStringLiteral("Rozavorovir - Entrar"));
    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(20);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    edtSenha->setMaxLength(64);
    lblAviso = new QLabel(this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setStyleSheet(QStringLiteral("color: #b00020"));
    lblAviso->setWordWrap(true);
    btnEntrar = new QPushButton(QStringLiteral("Entrar"), this);
    btnEntrar->setObjectName(QStringLiteral("btnEntrar"));
    btnEntrar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário:"), edtUsuario);
    form->addRow(QStringLiteral("Senha:"), edtSenha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnEntrar);
    botoes->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(lblAviso);
    l->addLayout(botoes);
    setMinimumWidth(340);

    // Without a given clock, IRelogio::real() supplies the pause timer; its callback re-enables
    // the button when it fires.
    fPausa = (relogio ? *relogio : IRelogio::real()).novoTemporizador();
    fPausa->aoDisparar = [this] { fimDaPausa(); };
    connect(btnEntrar, &QPushButton::clicked, this, &TDlgLogin::entrar);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TDlgLogin::~TDlgLogin() = default;

bool TDlgLogin::emPausa() const
{
    return fPausa->ativo();
}

void TDlgLogin::entrar()
{
    // No try is made while the pause timer is active.
    if (emPausa())
        return;
    const QString nome = edtUsuario->text().trimmed();
    const QString senha = edtSenha->text();
    if (nome.isEmpty() || senha.isEmpty()) {
        lblAviso->setText(QString::fromUtf8(msgPreencha));
        return;
    }
    std::optional<TUsuario> u;
    QList<TGrupo> grupos;
    try {
        u = TSessaoUsuario::autentica(fUsuarios(), nome, senha);
        grupos = fGrupos();
    } catch (const TErroBanco& e) {
        lblAviso->setText(e.mensagem());
        return;
    }
    // The password is cleared after every answered try, right or wrong.
    edtSenha->clear();
    if (!u) {
        ++fFalhas;
        // The message shows whole seconds by integer division: a 1500 ms pause shows "1 s".
        const int ms = TSessaoUsuario::pausaAposFalhasMs(fFalhas);
        lblAviso->setText(QString::fromUtf8(msgIncorreto) + QLatin1Char(' ')
                          + QString::fromUtf8(msgAguarde).arg(ms / 1000));
        btnEntrar->setEnabled(false);
        fPausa->iniciar(ms);
        return;
    }
    const QString permissao = TSessaoUsuario::permissaoEfetiva(*u, grupos);
    // Correct credentials with no permission at all are refused here, without a pause and without
    // counting a failure.
    if (!TSessaoUsuario::permiteAlguma(permissao)) {
        lblAviso->setText(QString::fromUtf8(msgSemPermissao).arg(u->fNome));
        return;
    }
    TSessaoUsuario::inicia(*u, permissao);
    accept();
}

void TDlgLogin::fimDaPausa()
{
    btnEntrar->setEnabled(true);
    // The failure count is not reset, so the next wrong try gets the pause for the higher count.
    lblAviso->setText(QString::fromUtf8(msgIncorreto));
    edtSenha->setFocus(Qt::OtherFocusReason);
}
