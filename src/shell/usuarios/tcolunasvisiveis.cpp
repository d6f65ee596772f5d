/*
 * A proxy model that hides each source column whose header matches no configured pair and shows
 * the pair's caption as its header. A header matches a pair by the field name ignoring case, or by
 * the caption exactly.
 */
#include "shell/usuarios/tcolunasvisiveis.h"

TColunasVisiveis::TColunasVisiveis(QAbstractItemModel* tabela, QList<QPair<QString, QString>> colunas,
                                   QObject* parent)
    : QSortFilterProxyModel(parent), fColunas(std::move(colunas))
{
    setSourceModel(tabela);
}

int TColunasVisiveis::colunaDoCabecalho(const QString& cabecalho) const
{
    for (int i = 0; i < fColunas.size(); ++i)
        if (fColunas[i].first.compare(cabecalho, Qt::CaseInsensitive) == 0 || fColunas[i].second == cabecalho)
            return i;
    return -1;
}

bool TColunasVisiveis::filterAcceptsColumn(int source_column, const QModelIndex&) const
{
    return colunaDoCabecalho(sourceModel()->headerData(source_column, Qt::Horizontal).toString()) >= 0;
}

QVariant TColunasVisiveis::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant v = QSortFilterProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return v;
    const int i = colunaDoCabecalho(v.toString());
    // A header that matches no pair keeps its source text; header "NOME" with pair ("nome",
    // "Nome") shows "Nome".
    return i < 0 ? v : QVariant(fColunas[i].second);
}
