#include "shell/nucleo/tencerramentoporsinal.h"
#include "shell/tinicializacao.h"
#include "shell/ttraducao.h"
#include "ui/editor/testiloeditor.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before any thread starts: termination signals are taken by one watcher thread.
    TEncerramentoPorSinal::bloqueiaNoProcesso();
    TTraducao::preparaAmbiente();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rozavorovir"));
    // Before any window: the editors' look is part of the application's style.
    TEstiloEditor::instala();
    return TInicializacao().executar();
}
