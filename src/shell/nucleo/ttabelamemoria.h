#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// In-memory table of named text fields that grids and edit fields are bound to.
// Field widths are kept for the editors' limits; values are never cut to them,
// so a longer stored value survives an edit of another field.
class TTabelaMemoria : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct TCampo
    {
        QString nome;
        int largura;
    };

    explicit TTabelaMemoria(QList<TCampo> campos, QObject* parent = nullptr);

    const QList<TCampo>& campos() const { return fCampos; }
    int indiceCampo(const QString& nome) const;
    int largura(const QString& nome) const;
    // Columns shown by a grid: field name -> caption, in order. Empty: every field.
    void setColunasVisiveis(const QList<QPair<QString, QString>>& colunas);

    int quantidade() const { return static_cast<int>(fLinhas.size()); }
    bool vazia() const { return fLinhas.isEmpty(); }
    void esvazia();
    // Appends a row (values by field name) and makes it current.
    int adiciona(const QMap<QString, QString>& valores = {});
    void apaga(int linha);
    QString campo(int linha, const QString& nome) const;
    void setCampo(int linha, const QString& nome, const QString& valor);
    QMap<QString, QString> linhaComoMapa(int linha) const;
    // First row whose field equals the value, or -1.
    int localiza(const QString& nome, const QString& valor) const;

    // The current row (-1 when none).
    int linhaAtual() const { return fAtual; }
    void setLinhaAtual(int linha);
    QString atual(const QString& nome) const { return campo(fAtual, nome); }
    void setAtual(const QString& nome, const QString& valor) { setCampo(fAtual, nome, valor); }

    // Edit of the current row that can be undone.
    void edita();
    void cancela();
    void confirma();
    bool editando() const { return fEditando; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void linhaAtualMudou(int linha);

private:
    int campoDaColuna(int coluna) const;

    QList<TCampo> fCampos;
    QList<QPair<QString, QString>> fColunas;
    QList<QStringList> fLinhas;
    int fAtual = -1;
    bool fEditando = false;
    int fLinhaEditada = -1;
    QStringList fCopia;
};
