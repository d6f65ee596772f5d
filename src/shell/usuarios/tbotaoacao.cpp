/*
 * A push button tied to a QAction: a click triggers the action, and each change of the action
 * copies its text, enabled and visible state to the button.
 */
#include "shell/usuarios/tbotaoacao.h"

#include <QAction>

TBotaoAcao::TBotaoAcao(QAction* acao, const QString& nome, QWidget* parent)
    : QPushButton(acao->text(), parent)
{
    setObjectName(nome);
    setEnabled(acao->isEnabled());
    connect(this, &QPushButton::clicked, acao, &QAction::trigger);
    connect(acao, &QAction::changed, this, [this, acao] {
        setText(acao->text());
        setEnabled(acao->isEnabled());
        setVisible(acao->isVisible());
    });
}
