#pragma once

#include <QSortFilterProxyModel>

// A grid's view of an in-memory table: only the named fields, with their captions.
// Fields are matched by the table's column header, so the view also follows a
// table that names its own visible columns.
class TColunasVisiveis : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // (field name, caption) pairs, in the table's field order.
    TColunasVisiveis(QAbstractItemModel* tabela, QList<QPair<QString, QString>> colunas,
                     QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    bool filterAcceptsColumn(int source_column, const QModelIndex& source_parent) const override;

private:
    int colunaDoCabecalho(const QString& cabecalho) const;

    QList<QPair<QString, QString>> fColunas;
};
