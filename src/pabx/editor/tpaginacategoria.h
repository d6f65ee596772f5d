#pragma once

#include "pabx/editor/tpaginapabx.h"

class QCheckBox;

// Extensions, page 3: the category of every extension and the prefix tables a
// semi-privileged extension may dial.
class TPaginaCategoria : public TPaginaPabx
{
    Q_OBJECT
public:
    static const QString textoSemTabela;

    TPaginaCategoria(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATcategoria(); }
    void atualizaCampos() override { atualizaCamposCategoria(); }
    QGroupBox* modelo() const override { return fModelo; }
    void ligaCopia(QWidget* copia, QWidget* modelo) override;

    void atualizaMATcategoria();
    void atualizaCamposCategoria();

    // The rules of a category list and its six table boxes, shared with the
    // individual extension page. Only "Semi privilegiado" uses tables, and it
    // needs at least one.
    static void habilitaTabelasCategoria(QComboBox* lista, const QList<QCheckBox*>& caixas);
    static void chkSemiPrivTabela01Click(TTFrmProgramacaoPabx& editor, QCheckBox* caixa, QComboBox* lista,
                                         const QList<QCheckBox*>& caixas);
    // The six boxes of a row in tag order (1..6).
    static QList<QCheckBox*> caixasDaLinha(const QWidget* linha);

private:
    void liga(QWidget* w);

    QGroupBox* fModelo;
};
