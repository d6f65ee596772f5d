#pragma once

#include <QPushButton>

class QAction;

// A push button that mirrors an action (caption, enabled, visible) and triggers it.
class TBotaoAcao : public QPushButton
{
    Q_OBJECT
public:
    TBotaoAcao(QAction* acao, const QString& nome, QWidget* parent = nullptr);
};
