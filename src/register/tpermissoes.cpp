/*
 * Groups the shell's actions into categories for the permission tree, and converts between
 * permission strings and per-leaf check states. The leaf order from arvore() is what ties each
 * character of a string to one action.
 */
#include "register/tpermissoes.h"

QList<TPermissoes::TCategoria> TPermissoes::arvore()
{
    // Example with the current list: Configurações gets {0}, Segurança gets {1,2,3,4} and Arquivo
    // gets {5,6}. Because the categories are contiguous, folhasEmOrdem gives 0 to 6.
    QList<TCategoria> raizes;
    for (int i = 0; i < int(acoes.size()); ++i) {
        const QString categoria = QString::fromUtf8(acoes[i].categoria);
        auto it = std::find_if(raizes.begin(), raizes.end(),
                               [&](const TCategoria& c) { return c.texto == categoria; });
        if (it == raizes.end())
            it = raizes.insert(raizes.end(), TCategoria{categoria, {}});
        it->acoes << i;
    }
    return raizes;
}

QList<int> TPermissoes::folhasEmOrdem()
{
    QList<int> folhas;
    for (const TCategoria& c : arvore())
        folhas += c.acoes;
    return folhas;
}

QString TPermissoes::permissaoNova()
{
    return QString(tamanho, QLatin1Char('F'));
}

QList<int> TPermissoes::estadosDaPermissao(const QString& permissao, int folhas)
{
    QList<int> estados;
    // A position past the string's end counts as blocked. Example: "TF" with 3 leaves gives
    // liberado, bloqueado, bloqueado.
    for (int i = 0; i < folhas; ++i)
        estados << (i < permissao.size() && permissao.at(i) == QLatin1Char('T') ? estadoLiberado
                                                                                : estadoBloqueado);
    return estados;
}

QString TPermissoes::permissaoDosEstados(const QList<int>& estados)
{
    QString s;
    for (int e : estados)
        s += e == estadoLiberado ? QLatin1Char('T') : QLatin1Char('F');
    return s;
}

QString TPermissoes::mesclaPermissao(const QString& antiga, const QString& nova)
{
    // Example: antiga "TTT…" (100 characters) and nova "FT" give "FT" followed by antiga's
    // characters from index 2 on. If antiga has only 10 characters, "F" fills the result up to
    // 100.
    QString r = nova + antiga.mid(nova.size());
    if (r.size() < tamanho)
        r += QString(tamanho - r.size(), QLatin1Char('F'));
    return r;
}
