#pragma once

#include "pabx/editor/tpaginapabx.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

// Extensions, page 21: every setting of one extension, chosen by its physical
// number, with the conversions of the per-feature pages. The controls always
// belong to the extension last loaded (the editor's ramalIndividualAnterior).
class TPaginaRamalIndividual : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaRamalIndividual(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                           QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATramalIndividual(); }
    void atualizaCampos() override { atualizaCamposRamalIndividual(); }
    QList<QComboBox*> listasRamais() const override { return {fChefeSec}; }
    int portaEscolhida() const override;

    void atualizaMATramalIndividual();
    void atualizaCamposRamalIndividual();
    void lerDadosCamposRamalIndividualSetaMAT(int ramal);
    void cbNumFisicoRamalIndividualClick();
    void cbChefSecRamalIndChange();
    bool programadoDesvioEsemTelefone_indiv();

protected:
    // The access flags follow the pairs whenever this page edited one.
    void derivaCampos(const TEdicaoImagem& novas) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QGroupBox* grupo(const char* nome, const char* titulo, int x, int y, int w, int h);
    QLineEdit* campo(QGroupBox* gb, const char* nome, const char* rotulo, int y, int maximo);
    QList<QCheckBox*> caixasCategoria() const;

    QComboBox* fNumFisico;
    QLineEdit* fFlex;
    QLineEdit* fSenha;
    QLineEdit* fFlash;
    QSpinBox* fSetasFlash;
    QComboBox* fGrupo;
    QComboBox* fChefeSec;
    QLineEdit* fDestino;
    QComboBox* fOpcDesvio;
    QTimeEdit* fHorario;
    QComboBox* fOpcDespertador;
    QLineEdit* fHotline;
    QList<QLineEdit*> fContatos;
    QList<QCheckBox*> fChaves; // in the order of TChavesRamalPabx
    QList<QCheckBox*> fTabelas;
    QComboBox* fCategoria;
};
