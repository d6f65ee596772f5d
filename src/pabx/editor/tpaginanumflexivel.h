#pragma once

#include "pabx/editor/tpaginapabx.h"

class QLineEdit;

// Extensions, page 0: the flexible number of every extension; its refresh
// rebuilds EndFlexivelRamais, the list every other page names extensions by.
class TPaginaNumFlexivel : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaNumFlexivel(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATnumFlexivel(); }
    void atualizaCampos() override { atualizaCamposNumFlexivelElistaNumFlexivel(); }
    QGroupBox* modelo() const override { return fModelo; }

    void atualizaMATnumFlexivel();
    void atualizaCamposNumFlexivelElistaNumFlexivel();
    // True (and a balloon when connected) for a zero or a repeated number.
    bool numsFlexiveisRepetidos();
    // The same check for the individual extension page's field.
    bool numsFlexiveisRepetidos_daProgIndividual();
    void gravaNumFlexivel(int ramal, QLineEdit* edit);
    QList<QLineEdit*> edits() const;

private:
    QGroupBox* fModelo;
};
