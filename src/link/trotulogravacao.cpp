#include "link/trotulogravacao.h"

namespace {
QString& rotulo()
{
    static QString r;
    return r;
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
    if (!r.isEmpty())
        return r;
    switch (comando) {
    case 'z': return QStringLiteral("Data e hora");
    case 'p': return QStringLiteral("Resetar");
    default: return QStringLiteral("Gravação");
    }
}

} // namespace TRotuloGravacao
