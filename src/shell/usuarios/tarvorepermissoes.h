#pragma once

#include <QTreeWidget>

// Permission tree: the shell's actions under their categories; every leaf has a
// state image, 1 blocked and 2 allowed, that a click on it (or Space on the
// current leaf) toggles.
class TArvorePermissoes : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TArvorePermissoes(QWidget* parent = nullptr);

    // Builds the tree the first time, sets each leaf from the string, expands all
    // and enables the tree when `habilitada`.
    void carregaArvoreDePermissoes(const QString& permissao, bool habilitada);
    // Every leaf allowed (`liberar`) or blocked.
    void alteraPermissaoArvore(bool liberar);
    // One "T"/"F" per leaf in tree order.
    QString recuperaPermissaoDaArvore() const;

    // Leaves (nodes without children) in tree order.
    QList<QTreeWidgetItem*> folhas() const;
    static int estado(const QTreeWidgetItem* item);
    void setEstado(QTreeWidgetItem* item, int estado);
    // Where a node's state image lies, in viewport coordinates; empty for a node without one.
    QRect retanguloEstado(const QTreeWidgetItem* item) const;

signals:
    void estadoAlterado(QTreeWidgetItem* item);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void constroi();
    void alterna(QTreeWidgetItem* item);
    QTreeWidgetItem* itemNoEstado(const QPoint& p) const;
};
