#pragma once

#include "comparacao/tcomparacao.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The differences between the editor and the central, grouped by page, each
// with a check box (all ticked), a text filter and the actions on the chosen
// ones. The window only chooses: the editor sends, receives and refreshes it.
class TJanelaComparacao : public QWidget
{
    Q_OBJECT
public:
    explicit TJanelaComparacao(QWidget* pai = nullptr);

    // Rebuilds the grid, every row ticked; the filter typed stays.
    void defineDiferencas(const QList<TDiferenca>& diferencas);
    const QList<TDiferenca>& diferencas() const { return fDiferencas; }
    // Ticked rows the filter shows, in field order: what the buttons act on.
    QList<int> selecionados() const;
    // "Enviar selecionados" needs the connection.
    void setConectado(bool conectado);

    QTreeWidget* grade() const { return fGrade; }
    QLineEdit* filtro() const { return fFiltro; }
    QLabel* resumo() const { return fResumo; }
    QPushButton* btnEnviar() const { return fBtnEnviar; }
    QPushButton* btnReceber() const { return fBtnReceber; }
    QPushButton* btnFechar() const { return fBtnFechar; }
    // The grid row of a difference (for tests), or null.
    QTreeWidgetItem* linha(int indice) const { return fLinhas.value(indice); }

signals:
    void enviarSolicitado(const QList<int>& indices);
    void receberSolicitado(const QList<int>& indices);
    void fechada();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void aplicaFiltro();
    void atualizaBotoes();

    QList<TDiferenca> fDiferencas;
    QList<QTreeWidgetItem*> fLinhas; // by difference index
    QTreeWidget* fGrade;
    QLineEdit* fFiltro;
    QLabel* fResumo;
    QPushButton* fBtnEnviar;
    QPushButton* fBtnReceber;
    QPushButton* fBtnFechar;
    bool fConectado = true;
    bool fMontando = false;
};
