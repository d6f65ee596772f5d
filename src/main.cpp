#include "shell/nucleo/tencerramentoporsinal.h"
#include "shell/tinicializacao.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before any thread starts: termination signals are taken by one watcher thread.
    TEncerramentoPorSinal::bloqueiaNoProcesso();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rozavorovir"));
    return TInicializacao().executar();
}
