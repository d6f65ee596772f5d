#pragma once

#include "pabx/editor/tpaginapabx.h"

class QLineEdit;

// Extensions, page 4: call diversion (follow-me) of every extension: the mode
// and the destination, an extension by its flexible number or any number.
class TPaginaDesvio : public TPaginaPabx
{
    Q_OBJECT
public:
    static const QString textoSemDestino;
    static const QStringList opcoes;

    TPaginaDesvio(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    bool naCamada() const override { return true; }
    void atualizaMAT() override { atualizaMATDesvioSigaMe(); }
    void atualizaCampos() override { atualizaCamposDesvioSigaMe(); }
    QGroupBox* modelo() const override { return fModelo; }
    void ligaCopia(QWidget* copia, QWidget* modelo) override;

    void atualizaMATDesvioSigaMe();
    void atualizaCamposDesvioSigaMe();
    // A mode that needs a destination without one: page shown, balloon, true.
    bool programadoDesvioEsemTelefone();

    // Shared with the individual extension page: the destination is open only
    // for the modes that divert to it; otherwise it is cleared (when the user
    // chose the mode: `limpa`; a refresh leaves the stored destination alone).
    static void habilitaNumDestinoDesvio(QLineEdit* destino, QComboBox* lista, bool limpa = true);

protected:
    void preparaLigacoes() override;

private:
    void liga(QComboBox* cb);

    QGroupBox* fModelo;
};
