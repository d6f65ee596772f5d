#pragma once

#include "pabx/editor/tpaginapabx.h"

class QLineEdit;
class QSpinBox;

// Extensions, page 5: the flash time of every extension, 100 to 1000 ms, each
// row's field bound to the extension's NumTempoFlash.
class TPaginaFlash : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaFlash(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    bool naCamada() const override { return true; }
    void atualizaMAT() override { confirmaEdicoes(); }
    void atualizaCampos() override { atualizaCamposFlash(); }
    QGroupBox* modelo() const override { return fModelo; }

    void atualizaCamposFlash();

    // A flash field as this page and the individual page make it: four digits
    // with up-down arrows (step 10) beside; leaving it turns an empty entry
    // into 800 and brings the value within 100..1000.
    struct TCampoFlash
    {
        QLineEdit* campo;
        QSpinBox* setas;
    };
    static TCampoFlash criaCampoFlash(QWidget* pai, const QString& nome, const QString& nomeSetas);
    static void spnFlashRamalExit(QLineEdit* campo);

protected:
    void preparaLigacoes() override;

private:
    QGroupBox* fModelo;
};
