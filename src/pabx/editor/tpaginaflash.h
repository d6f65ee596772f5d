#pragma once

#include "pabx/editor/tpaginapabx.h"

class QSpinBox;

// Extensions, page 5: the flash time of every extension, 100 to 1000 ms.
class TPaginaFlash : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaFlash(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATflash(); }
    void atualizaCampos() override { atualizaCamposFlash(); }
    QGroupBox* modelo() const override { return fModelo; }
    void ligaCopia(QWidget* copia, QWidget* modelo) override;

    void atualizaMATflash();
    void atualizaCamposFlash();

    // A flash field as this page and the individual page make it; leaving it
    // turns an empty entry into 800 and keeps the value within 100..1000.
    static QSpinBox* criaCampoFlash(QWidget* pai, const QString& nome, QObject* filtro);
    static void spnFlashRamalExit(QSpinBox* campo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QGroupBox* fModelo;
};
