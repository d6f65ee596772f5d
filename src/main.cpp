#include "shell/tinicializacao.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rozavorovir"));
    return TInicializacao().executar();
}
