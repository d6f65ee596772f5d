#pragma once

#include "modelos/thistorico.h"
#include "ui/comparacao/tjanelacomparacao.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// "Histórico" of the client page: the client's whole reads and writes by date
// and action, the fields each write changed, two entries compared field by
// field in the comparison window, and one entry's image opened in the editor
// (the image before a write is what undoes it).
class TDlgHistorico : public QDialog
{
    Q_OBJECT
public:
    TDlgHistorico(const QString& raiz, const QString& cliente, QWidget* parent = nullptr);

    // Reads the client's entries again (newest first).
    void recarrega();
    const QList<TEntradaHistorico>& entradas() const { return fEntradas; }
    // The image file "Abrir no editor" and "Comparar" take from an entry: a
    // read's image, or a write's before or after as cbImagem says.
    QString imagemEscolhida(const TEntradaHistorico& e) const;
    TJanelaComparacao* comparacao() const { return fComparacao; }

    QTreeWidget* lstHistorico;
    QPlainTextEdit* txtCampos;
    QComboBox* cbImagem;
    QPushButton* btnComparar;
    QPushButton* btnAbrirNoEditor;
    QPushButton* btnFechar;

signals:
    // The file to open in the client's editor, and the cabinet it is of.
    void abrirNoEditorSolicitado(const QString& caminho, int bastidor);

private:
    QList<int> selecionadas() const;
    void selecaoMudou();
    void compara();

    QString fRaiz;
    QString fCliente;
    QList<TEntradaHistorico> fEntradas;
    QPointer<TJanelaComparacao> fComparacao;
};
