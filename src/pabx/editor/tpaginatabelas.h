#pragma once

#include "pabx/editor/tpaginapabx.h"
#include "pabx/paginas/ttabelasnumerospabx.h"

class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableView;

// A grid over one in-memory number table with its navigator and the edit
// controls bound to the current row.
class TGradeNumerosPabx : public QWidget
{
    Q_OBJECT
public:
    struct TEdicao
    {
        const char* campo;
        const char* nome;
        const char* legenda;
        enum { Texto, ListaRamais, ListaTipos } tipo;
        int largura; // characters the field takes
        bool sustenido = false;
    };

    TGradeNumerosPabx(TTabelaMemoriaPabx* tabela, const QString& nomeGrade, const QList<TEdicao>& edicoes,
                      QWidget* parent);

    TTabelaMemoriaPabx* tabela() const { return fTabela; }
    QTableView* grade() const { return fGrade; }
    QList<QComboBox*> listasRamais() const;
    QWidget* controle(const QString& campo) const { return fControles.value(campo); }
    // Shows the current row in the edit controls.
    void mostraLinha();

signals:
    // A field of the current row was edited through its control.
    void campoEditado(const QString& campo, const QString& texto);

private:
    TTabelaMemoriaPabx* fTabela;
    QTableView* fGrade;
    QMap<QString, QWidget*> fControles;
    bool fMostrando = false;
};

// System pages 1, 4, 6, 8, 11, 12 and 13: one number table each.
class TPaginaTabelaNumeros : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaTabelaNumeros(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override;
    void atualizaCampos() override;
    QList<QComboBox*> listasRamais() const override { return fGrade->listasRamais(); }

    TGradeNumerosPabx* grade() const { return fGrade; }
    TTabelaNumerosPabx tipo() const { return fTipo; }

private:
    void regras(const QString& campo, const QString& texto);

    TTabelaNumerosPabx fTipo;
    TGradeNumerosPabx* fGrade = nullptr;
    QSpinBox* fRepeticoes = nullptr;
    // Offline nothing loads the table: it is written once loaded or edited.
};

// System page 14: the six programmable prefix tables.
class TPaginaPrefixos : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaPrefixos(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATprefixos(); }
    void atualizaCampos() override { atualizaCamposPrefixos(); }

    void atualizaMATprefixos();
    void atualizaCamposPrefixos();
    QByteArray montaTabelaPrefixos(const TGradeNumerosPabx* grade) const;
    void carregaTabelaPrefixos(TGradeNumerosPabx* grade, const QByteArray& dados);
    TGradeNumerosPabx* grade(int k) const { return fGrades.value(k - 1); }
    QTabWidget* paginas() const { return fPaginas; }

private:
    QTabWidget* fPaginas;
    QList<TGradeNumerosPabx*> fGrades;
};
