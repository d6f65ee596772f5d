/*
 * Keeps the models' descriptors in one process-wide list, filled by registra and searched by code
 * or by name. Pointers it hands out stay valid, since the deque's push_back never moves existing
 * elements and a repeated registration overwrites in place. The free functions turn a client's
 * model name into its connection choice, put a field problem on one line with its location, and
 * format version digits.
 */
#include "modelos/tregistromodelos.h"

#include "link/tcontrole.h"

#include <deque>

namespace {
// Stable addresses: callers keep pointers to descriptors.
std::deque<TDescritorModelo>& registrados()
{
    static std::deque<TDescritorModelo> d;
    return d;
}
} // namespace

void TRegistroModelos::registra(TDescritorModelo descritor)
{
    // A descriptor with a command factory also registers it with TControle under its model,
    // wrapped so that the model argument is dropped.
    if (descritor.criaComandos)
        TControle::registraFabrica(descritor.modelo,
                                   [f = descritor.criaComandos](TControle& c, TModelo) { return f(c); });
    // Registering a model again replaces its descriptor in place, so its address, and any pointer
    // already taken, stays the same.
    for (TDescritorModelo& d : registrados())
        if (d.modelo == descritor.modelo) {
            d = std::move(descritor);
            return;
        }
    registrados().push_back(std::move(descritor));
}

const TDescritorModelo* TRegistroModelos::porModelo(TModelo modelo)
{
    for (const TDescritorModelo& d : registrados())
        if (d.modelo == modelo)
            return &d;
    return nullptr;
}

const TDescritorModelo* TRegistroModelos::porNome(const QString& nome)
{
    for (const TDescritorModelo& d : registrados())
        if (d.nome == nome || d.outrosNomes.contains(nome))
            return &d;
    return nullptr;
}

QList<const TDescritorModelo*> TRegistroModelos::todos()
{
    QList<const TDescritorModelo*> l;
    for (const TDescritorModelo& d : registrados())
        l << &d;
    return l;
}

QStringList TRegistroModelos::nomes()
{
    QStringList l;
    for (const TDescritorModelo& d : registrados())
        l << d.nome;
    return l;
}

TModeloCliente modeloDoCliente(const QString& nome)
{
    if (const TDescritorModelo* d = TRegistroModelos::porNome(nome))
        return {d->modelo, d->serial};
    // Any name not found, the empty one included, selects the Lite condominium-32 over the serial
    // line.
    return {tmCondominio32Lite, true};
}

QString linhaDoProblema(const TDescritorModelo& modelo, int bastidor, const TProblemaCampo& problema)
{
    QString onde = problema.chave;
    // Without camposComparaveis, or with no field of the problem's key, the line starts with the
    // bare key.
    if (modelo.camposComparaveis)
        for (const TCampoComparavel& c : modelo.camposComparaveis(bastidor))
            if (c.chave == problema.chave) {
                onde = c.onde();
                break;
            }
    // The editors' messages break lines with '\r'.
    QString mensagem = problema.mensagem;
    mensagem.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return onde + QStringLiteral(": ") + mensagem;
}

QString primeiroProblema(const TDescritorModelo& modelo, int bastidor, const QList<TProblemaCampo>& problemas)
{
    return problemas.isEmpty() ? QString() : linhaDoProblema(modelo, bastidor, problemas.first());
}

QString versaoPontuada(const QString& v)
{
    QStringList partes;
    // Takes at most the first three characters, one per part: "12345" gives "1.2.3", "7" gives "7"
    // and an empty string gives an empty one.
    for (int i = 0; i < qMin<qsizetype>(3, v.size()); ++i)
        partes << v.mid(i, 1);
    return partes.join(QLatin1Char('.'));
}
