#include "shell/nucleo/tencerramentoporsinal.h"
#include "shell/tinicializacao.h"
#include "shell/ttraducao.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before any thread starts: termination signals are taken by one watcher thread.
    TEncerramentoPorSinal::bloqueiaNoProcesso();
    TTraducao::preparaAmbiente();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rozavorovir"));
    return TInicializacao().executar();
}
