#pragma once

#include <QObject>

class QWidget;

// The console's windows as they first show: a window opened by another (a
// progress, notice or monitor window of the editor) is centred on its owner, a
// window of its own (an editor) on the screen; file dialogs get room for the
// names. Dialogs that place themselves (message boxes, QDialog) and windows
// their code already moved keep their place. Installed once on the application.
class TAjusteJanelas : public QObject
{
    Q_OBJECT
public:
    static constexpr int larguraDialogoArquivo = 780;
    static constexpr int alturaDialogoArquivo = 480;
    static constexpr int larguraColunaNome = 380;

    explicit TAjusteJanelas(QObject* parent = nullptr);
    ~TAjusteJanelas() override;

    // Centres `janela` on its owner's window when that is showing, else on the screen.
    static void centraliza(QWidget* janela);
    // A file dialog wide enough for its names, its name column first and widest.
    static void dimensionaDialogoArquivo(QWidget* dialogo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
