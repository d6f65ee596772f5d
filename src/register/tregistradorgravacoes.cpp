/*
 * Follows a link's list signals and keeps at most one write in flight in fEmCurso. When that write
 * succeeds, fails, is interrupted or loses the link, it becomes one entry in TRegistroGravacoes.
 * Only lists for 'f', 'z' and 'p' are tracked. The start of any list still closes a pending write.
 * The start stores the link's list count, and the completion handlers compare against it, so a
 * signal for an older list cannot close a newer write.
 */
#include "register/tregistradorgravacoes.h"

#include "link/trotulogravacao.h"
#include "link/ttcomunicacao.h"
#include "register/tregistrogravacoes.h"

TRegistradorGravacoes::TRegistradorGravacoes(TTComunicacao& comunicacao,
                                             std::function<std::pair<QString, QString>()> cliente, QObject* parent,
                                             const QString& rotuloFixo)
    : QObject(parent), fComunicacao(comunicacao), fCliente(std::move(cliente)), fRotuloFixo(rotuloFixo)
{
    connect(&comunicacao, &TTComunicacao::listaIniciada, this, [this](char c, int itens) {
        // A slot of listaConcluida ahead of ours may start the next list first.
        if (fEmCurso && fComunicacao.listaAnteriorConcluida())
            fim(fEmCurso->comando, true, QStringLiteral("OK"));
        inicio(c, itens);
    });
    // Only for the list still in flight: when a newer one started meanwhile, its
    // start has already closed this record.
    connect(&comunicacao, &TTComunicacao::listaConcluida, this, [this](char c) {
        if (fEmCurso && fEmCurso->lista == fComunicacao.listasIniciadas())
            fim(c, true, QStringLiteral("OK"));
    });
    connect(&comunicacao, &TTComunicacao::listaFalhou, this, [this](char c) {
        if (fEmCurso && fEmCurso->lista == fComunicacao.listasIniciadas())
            fim(c, false, QStringLiteral("Falha: a central não confirmou a gravação"));
    });
    connect(&comunicacao, &TTComunicacao::linkPerdido, this, [this] {
        if (fEmCurso)
            fim(fEmCurso->comando, false, QStringLiteral("Falha: conexão perdida"));
    });
}

void TRegistradorGravacoes::inicio(char comando, int itens)
{
    // A list that replaces an unfinished write ends that one.
    if (fEmCurso)
        fim(fEmCurso->comando, false, QStringLiteral("Interrompida"));
    const QString rotulo = TRotuloGravacao::toma(comando);
    // A non-empty fixed label wins over the label taken for this command.
    const QString acao = fRotuloFixo.isEmpty() ? rotulo : fRotuloFixo;
    if (!ehGravacao(comando))
        return;
    // Without a client callback, the name and model are recorded empty.
    const auto [cliente, modelo] = fCliente ? fCliente() : std::pair<QString, QString>();
    fEmCurso = TEmCurso{comando, itens, acao, cliente, modelo, fComunicacao.listasIniciadas()};
}

void TRegistradorGravacoes::fim(char comando, bool ok, const QString& resultado)
{
    // A signal for another command, or one arriving with nothing pending, is ignored.
    if (!fEmCurso || fEmCurso->comando != comando)
        return;
    // The copy is needed because reset destroys the pending entry before it is recorded.
    const TEmCurso g = *fEmCurso;
    fEmCurso.reset();
    // Empty time and user fields let registra fill in the current time and the current user. A
    // success always records "OK".
    TRegistroGravacoes::registra({{}, {}, g.cliente, g.modelo, g.acao, g.itens, ok ? QStringLiteral("OK") : resultado});
}
