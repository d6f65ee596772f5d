// Opens the register given as argument, says "aberto" and keeps it open until
// its standard input closes.
#include "register/ttgenericdao.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    try {
        TTGenericDao dao(QString::fromLocal8Bit(argv[1]));
        std::printf("aberto\n");
        std::fflush(stdout);
        char buf[64];
        while (std::fgets(buf, sizeof buf, stdin)) {
        }
    } catch (const TErroBanco& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
