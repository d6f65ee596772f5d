#pragma once

#include "pabx/editor/tpaginapabx.h"

class QLineEdit;

// Extensions, page 1: the 4-digit password of every extension.
class TPaginaSenha : public TPaginaPabx
{
    Q_OBJECT
public:
    static constexpr int duracaoBalaoMs = 3000;

    TPaginaSenha(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATsenhas(); }
    void atualizaCampos() override { atualizaCamposSenhas(); }
    QGroupBox* modelo() const override { return fModelo; }

    void atualizaMATsenhas();
    void atualizaCamposSenhas();
    // A password of 1 to 3 digits on this page or on the individual page.
    bool CamposSenhasIncompletos();
    bool senhaIncompleta(QLineEdit* edit);
    QList<QLineEdit*> edits() const;

private:
    QGroupBox* fModelo;
};
