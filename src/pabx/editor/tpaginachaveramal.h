#pragma once

#include "pabx/editor/tpaginapabx.h"
#include "pabx/paginas/tservicosramalpabx.h"

class QCheckBox;

// Extensions, pages 11 to 17 and 20: one feature switched on or off per
// extension. One class for the eight pages, each described by its row of
// TChavesRamalPabx (field and the values a ticked and a clear box write).
class TPaginaChaveRamal : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaChaveRamal(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, const TChaveRamalPabx& chave,
                      QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override;
    void atualizaCampos() override;
    QGroupBox* modelo() const override { return fModelo; }

    const TChaveRamalPabx& chave() const { return fChave; }
    QList<QCheckBox*> caixas() const;

private:
    const TChaveRamalPabx& fChave;
    QGroupBox* fModelo;
};
