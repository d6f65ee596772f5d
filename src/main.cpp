#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel janela(QStringLiteral("Rozavorovir ZOVOVUR NORVA - V1.3.2"));
    janela.setWindowTitle(QStringLiteral("Rozavorovir ZOVOVUR NORVA - V1.3.2"));
    janela.resize(794, 568);
    janela.show();
    return app.exec();
}
