#pragma once

#include <QStyledItemDelegate>

class QTableView;

// Shared look and keys of the main window's grids.
class TTabelaUtils
{
public:
    // Zebra rows (odd records RGB(240, 244, 248), even white), black Arial text
    // 2 pixels from the left, whole-row selection, and Ctrl+Delete swallowed.
    static void configuraGrade(QTableView* grade);
    static QColor corDaLinha(int linha);
    // True when the key is the grid's own "delete record" shortcut.
    static bool desabCtrlDel(int key, Qt::KeyboardModifiers shift);
};

class TDelegadoZebra : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
};
