/*
 * Stores each row as a QStringList indexed like fCampos, and finds fields by name without regard
 * to case; fColunas only maps grid columns to fields and captions. A current row index is kept and
 * announced through linhaAtualMudou. edita and cancela save and restore a copy of one row. Changes
 * go through the model's begin/end calls so bound views stay in step.
 */
#include "shell/nucleo/ttabelamemoria.h"

TTabelaMemoria::TTabelaMemoria(QList<TCampo> campos, QObject* parent)
    : QAbstractTableModel(parent), fCampos(std::move(campos))
{
}

// Linear search that ignores case; an unknown name gives -1, and callers treat that as no such
// field.
int TTabelaMemoria::indiceCampo(const QString& nome) const
{
    for (int i = 0; i < fCampos.size(); ++i)
        if (fCampos[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TTabelaMemoria::largura(const QString& nome) const
{
    const int i = indiceCampo(nome);
    return i < 0 ? 0 : fCampos[i].largura;
}

void TTabelaMemoria::setColunasVisiveis(const QList<QPair<QString, QString>>& colunas)
{
    beginResetModel();
    fColunas = colunas;
    endResetModel();
}

void TTabelaMemoria::esvazia()
{
    beginResetModel();
    fLinhas.clear();
    // Any pending edit is dropped, since its row is gone.
    fEditando = false;
    endResetModel();
    setLinhaAtual(-1);
}

int TTabelaMemoria::adiciona(const QMap<QString, QString>& valores)
{
    QStringList linha;
    // One empty string per field, so every row has exactly fCampos.size() entries; keys that name
    // no field are ignored.
    for (int i = 0; i < fCampos.size(); ++i)
        linha << QString();
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        const int c = indiceCampo(it.key());
        if (c >= 0)
            linha[c] = it.value();
    }
    const int n = static_cast<int>(fLinhas.size());
    beginInsertRows({}, n, n);
    fLinhas << linha;
    endInsertRows();
    // Each append moves the current row to the new one, index n.
    setLinhaAtual(n);
    return n;
}

void TTabelaMemoria::apaga(int linha)
{
    if (linha < 0 || linha >= fLinhas.size())
        return;
    beginRemoveRows({}, linha, linha);
    fLinhas.removeAt(linha);
    endRemoveRows();
    // A current index past the new end moves to the last row, or to -1 when the table is empty;
    // otherwise the same index, possibly now another row, is announced again.
    if (fAtual >= fLinhas.size())
        setLinhaAtual(static_cast<int>(fLinhas.size()) - 1);
    else
        emit linhaAtualMudou(fAtual);
}

QString TTabelaMemoria::campo(int linha, const QString& nome) const
{
    const int c = indiceCampo(nome);
    if (linha < 0 || linha >= fLinhas.size() || c < 0)
        return {};
    return fLinhas[linha][c];
}

void TTabelaMemoria::setCampo(int linha, const QString& nome, const QString& valor)
{
    const int c = indiceCampo(nome);
    if (linha < 0 || linha >= fLinhas.size() || c < 0)
        return;
    fLinhas[linha][c] = valor;
    // The whole row is reported, because the field may sit in any visible column or in none.
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

QMap<QString, QString> TTabelaMemoria::linhaComoMapa(int linha) const
{
    QMap<QString, QString> m;
    if (linha < 0 || linha >= fLinhas.size())
        return m;
    for (int i = 0; i < fCampos.size(); ++i)
        m.insert(fCampos[i].nome, fLinhas[linha][i]);
    return m;
}

int TTabelaMemoria::localiza(const QString& nome, const QString& valor) const
{
    const int c = indiceCampo(nome);
    if (c < 0)
        return -1;
    for (int i = 0; i < fLinhas.size(); ++i)
        if (fLinhas[i][c] == valor)
            return i;
    return -1;
}

void TTabelaMemoria::setLinhaAtual(int linha)
{
    // Out-of-range values become -1, and nothing is emitted when the row does not change.
    if (linha < -1 || linha >= fLinhas.size())
        linha = -1;
    if (linha == fAtual)
        return;
    fAtual = linha;
    emit linhaAtualMudou(fAtual);
}

void TTabelaMemoria::edita()
{
    // With no current row there is nothing to copy, and no edit starts.
    if (fAtual < 0)
        return;
    fEditando = true;
    // The row is kept apart from fAtual, so cancela restores it even after the current row has
    // moved.
    fLinhaEditada = fAtual;
    fCopia = fLinhas[fAtual];
}

void TTabelaMemoria::cancela()
{
    if (!fEditando)
        return;
    fEditando = false;
    if (fLinhaEditada >= 0 && fLinhaEditada < fLinhas.size()) {
        fLinhas[fLinhaEditada] = fCopia;
        emit dataChanged(index(fLinhaEditada, 0), index(fLinhaEditada, columnCount() - 1));
    }
}

void TTabelaMemoria::confirma()
{
    // The edited values stay; the copy is left unused.
    fEditando = false;
}

int TTabelaMemoria::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(fLinhas.size());
}

int TTabelaMemoria::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // Without visible columns, the grid shows one column per field.
    return static_cast<int>(fColunas.isEmpty() ? fCampos.size() : fColunas.size());
}

int TTabelaMemoria::campoDaColuna(int coluna) const
{
    if (fColunas.isEmpty())
        return coluna;
    if (coluna < 0 || coluna >= fColunas.size())
        return -1;
    // A visible column whose field name is unknown maps to -1, and data shows nothing in it.
    return indiceCampo(fColunas[coluna].first);
}

QVariant TTabelaMemoria::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int c = campoDaColuna(index.column());
    if (c < 0 || index.row() >= fLinhas.size())
        return {};
    return fLinhas[index.row()][c];
}

QVariant TTabelaMemoria::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (fColunas.isEmpty())
        return section < fCampos.size() ? fCampos[section].nome : QString();
    return section < fColunas.size() ? fColunas[section].second : QString();
}
