/*
 * Keeps a one-shot label for the next write: toma consumes it, falls back to a name chosen by
 * command letter when none was set, and stores the result for ultimo.
 */
#include "link/trotulogravacao.h"

namespace {
QString& rotulo()
{
    static QString r;
    return r;
}
QString& tomado()
{
    static QString t;
    return t;
}
} // namespace

namespace TRotuloGravacao {

void define(const QString& r)
{
    rotulo() = r;
}

QString toma(char comando)
{
    QString r = std::exchange(rotulo(), QString());
    if (r.isEmpty()) {
        switch (comando) {
        case 'z': r = QStringLiteral("Data e hora"); break;
        case 'p': r = QStringLiteral("Resetar"); break;
        default: r = QStringLiteral("Gravação"); break;
        }
    }
    tomado() = r;
    return r;
}

QString ultimo()
{
    return tomado();
}

} // namespace TRotuloGravacao
