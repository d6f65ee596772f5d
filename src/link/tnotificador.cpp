/*
 * Sends every user message to the installed INotificador, or to a stderr printer when none is set,
 * and keeps a caption that each TTituloAviso replaces and later restores, so nested scopes unwind
 * in order.
 */
#include "link/tnotificador.h"

#include <cstdio>

namespace {
TNotificadorTexto notificadorPadrao;
INotificador* atual = nullptr;
QString& tituloEmVigor()
{
    static QString t;
    return t;
}
} // namespace

QString TNotificador::tituloAtual()
{
    return tituloEmVigor().isEmpty() ? QString::fromUtf8(titulo) : tituloEmVigor();
}

TNotificador::TTituloAviso::TTituloAviso(const QString& t) : fAnterior(tituloEmVigor())
{
    tituloEmVigor() = t;
}

TNotificador::TTituloAviso::~TTituloAviso()
{
    tituloEmVigor() = fAnterior;
}

INotificador& TNotificador::instancia()
{
    return atual ? *atual : static_cast<INotificador&>(notificadorPadrao);
}

void TNotificador::define(INotificador* n)
{
    atual = n;
}

void TNotificadorTexto::mensagem(const QString& texto, TIconeAviso)
{
    QString t = texto;
    // Turns the "\r" line breaks into "\n" so multi-line texts print as separate terminal lines.
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", t.toUtf8().constData());
    std::fflush(stderr);
}

bool TNotificadorTexto::pergunta(const QString& texto)
{
    mensagem(texto, TIconeAviso::Aviso);
    return false;
}
