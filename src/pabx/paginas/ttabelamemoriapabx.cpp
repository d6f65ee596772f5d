/*
 * Implements the in-memory grid model. Rows are appended with adiciona after esvazia, each value
 * cut to its field's width, and are read or edited by field name through coluna. setLinhaAtual
 * picks the current row and snapshots it; cancela restores that snapshot. Views read the same rows
 * through the read-only QAbstractTableModel overrides.
 */
#include "pabx/paginas/ttabelamemoriapabx.h"

TTabelaMemoriaPabx::TTabelaMemoriaPabx(const QString& nome, QList<TCampo> campos, QObject* parent)
    : QAbstractTableModel(parent), fNome(nome), fCampos(std::move(campos))
{
    setObjectName(nome);
}

int TTabelaMemoriaPabx::coluna(const QString& campo) const
{
    for (int i = 0; i < fCampos.size(); ++i)
        if (fCampos.at(i).nome == campo)
            return i;
    return -1;
}

void TTabelaMemoriaPabx::esvazia()
{
    beginResetModel();
    fLinhas.clear();
    endResetModel();
    // fAtual is cleared after the reset, so the next adiciona finds it negative and makes row 0
    // current.
    fAtual = -1;
    fOriginal.clear();
}

void TTabelaMemoriaPabx::adiciona(const QStringList& valores)
{
    QStringList l;
    for (int i = 0; i < fCampos.size(); ++i)
        l << valores.value(i).left(fCampos.at(i).largura);
    beginInsertRows({}, int(fLinhas.size()), int(fLinhas.size()));
    fLinhas << l;
    endInsertRows();
    // Only the first row added to an empty table becomes current; later rows leave the current row
    // alone.
    if (fAtual < 0)
        setLinhaAtual(0);
}

QString TTabelaMemoriaPabx::valor(int linha, const QString& campo) const
{
    const int c = coluna(campo);
    if (linha < 0 || linha >= fLinhas.size() || c < 0)
        return {};
    return fLinhas.at(linha).at(c);
}

void TTabelaMemoriaPabx::setValor(int linha, const QString& campo, const QString& texto)
{
    const int c = coluna(campo);
    if (linha < 0 || linha >= fLinhas.size() || c < 0)
        return;
    const QString t = texto.left(fCampos.at(c).largura);
    // Text that is equal after cutting to width changes nothing and emits no dataChanged.
    if (fLinhas[linha][c] == t)
        return;
    fLinhas[linha][c] = t;
    emit dataChanged(index(linha, c), index(linha, c));
}

void TTabelaMemoriaPabx::setLinhaAtual(int linha)
{
    // Out-of-range rows are clamped: with 3 rows, 7 becomes 2 and -4 becomes 0; an empty table
    // always gives -1.
    if (fLinhas.isEmpty())
        linha = -1;
    else
        linha = qBound(0, linha, int(fLinhas.size()) - 1);
    const bool mudou = linha != fAtual;
    fAtual = linha;
    // The snapshot is retaken even when the row is unchanged, so calling setLinhaAtual again on
    // the same row accepts the edits made so far as what cancela returns to.
    fOriginal = linha >= 0 ? fLinhas.at(linha) : QStringList();
    if (mudou)
        emit linhaAtualMudou(fAtual);
}

void TTabelaMemoriaPabx::cancela()
{
    if (fAtual < 0)
        return;
    fLinhas[fAtual] = fOriginal;
    emit dataChanged(index(fAtual, 0), index(fAtual, columnCount() - 1));
    // Emitted although the row did not change, so the edit controls reload the restored values.
    emit linhaAtualMudou(fAtual);
}

int TTabelaMemoriaPabx::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(fLinhas.size()); }

int TTabelaMemoriaPabx::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(fCampos.size()); }

QVariant TTabelaMemoriaPabx::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    // QList::value yields an empty string for a row or column out of range.
    return fLinhas.value(i.row()).value(i.column());
}

QVariant TTabelaMemoriaPabx::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < fCampos.size())
        return fCampos.at(secao).titulo;
    return QAbstractTableModel::headerData(secao, o, papel);
}

Qt::ItemFlags TTabelaMemoriaPabx::flags(const QModelIndex& i) const
{
    return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
