#pragma once

#include "pabx/editor/tpaginapabx.h"

// Extensions, page 9: the number each extension calls as soon as it goes off hook.
class TPaginaHotline : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaHotline(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMAThotLine(); }
    void atualizaCampos() override { atualizaCamposHotLine(); }
    QGroupBox* modelo() const override { return fModelo; }

    void atualizaMAThotLine();
    void atualizaCamposHotLine();

private:
    QGroupBox* fModelo;
};
