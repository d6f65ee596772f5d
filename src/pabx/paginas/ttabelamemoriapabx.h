#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// A fixed list of rows of text fields kept in memory for a grid: the rows are
// made by the page's refresh and edited in place, never added or removed by the
// user. A field keeps at most its width in characters. The current row is the
// one the edit controls show; "cancel" puts back what it held when it became
// current.
class TTabelaMemoriaPabx : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct TCampo
    {
        QString nome;
        int largura;
        QString titulo;
    };

    TTabelaMemoriaPabx(const QString& nome, QList<TCampo> campos, QObject* parent = nullptr);

    const QString& nome() const { return fNome; }
    const QList<TCampo>& campos() const { return fCampos; }
    int coluna(const QString& campo) const;

    void esvazia();
    // A row with the given values in field order (missing ones empty).
    void adiciona(const QStringList& valores);
    int linhas() const { return int(fLinhas.size()); }
    QString valor(int linha, const QString& campo) const;
    void setValor(int linha, const QString& campo, const QString& texto);

    int linhaAtual() const { return fAtual; }
    void setLinhaAtual(int linha);
    QString valorAtual(const QString& campo) const { return valor(fAtual, campo); }
    void setValorAtual(const QString& campo, const QString& texto) { setValor(fAtual, campo, texto); }
    void cancela();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;

signals:
    void linhaAtualMudou(int linha);

private:
    QString fNome;
    QList<TCampo> fCampos;
    QList<QStringList> fLinhas;
    int fAtual = -1;
    QStringList fOriginal;
};
