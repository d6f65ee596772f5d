/*
 * Declares the hunt-group page, whose base-class write and load hooks forward to its own methods
 * and whose modelo returns the row template.
 */
#pragma once

#include "pabx/editor/tpaginapabx.h"

// Extensions, page 8: the hunt group (61..66) each extension belongs to.
class TPaginaGrupo : public TPaginaPabx
{
    Q_OBJECT
public:
    // Combo entries, also loaded into the individual extension page's group combo, whose index
    // gravaGrupo stores.
    static const QStringList itens;

    TPaginaGrupo(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATgrupo(); }
    void atualizaCampos() override { atualizaCamposGrupo(); }
    QGroupBox* modelo() const override { return fModelo; }

    void atualizaMATgrupo();
    void atualizaCamposGrupo();

private:
    QGroupBox* fModelo;
};
