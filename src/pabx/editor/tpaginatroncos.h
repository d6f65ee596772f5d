#pragma once

#include "pabx/editor/tpaginapabx.h"
#include "pabx/tparametrospabx.h"


#include <array>

class QCheckBox;
class QSpinBox;

// Trunk pages with one row per trunk: capacity, dialling, money-save, smart
// routes, the three switches and the two collect-call loop times.
class TPaginaTroncos : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaTroncos(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override;
    void atualizaCampos() override;
    QGroupBox* modelo() const override { return fModelo; }
    void ligaCopia(QWidget* copia, QWidget* modelo) override;

    // Smart routes: the six table boxes of a row, by tag, and its selection list.
    static std::array<QCheckBox*, 6> tabelasDaLinha(const QWidget* linha);
    static QComboBox* listaRotasDaLinha(const QWidget* linha);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void liga(QWidget* w);
    void comboRotasChange(QComboBox* cb);

    QGroupBox* fModelo = nullptr;
    QString fPrefixo; // name of the row's control
};

// Page 10: every trunk setting for the trunk chosen in its list.
class TPaginaTroncoIndividual : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaTroncoIndividual(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                            QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATtroncoIndividual(); }
    void atualizaCampos() override { atualizaCamposTroncoIndividual(); }
    int portaEscolhida() const override;

    void atualizaMATtroncoIndividual();
    void lerDadosCamposTroncoIndividualSetaMAT(int tronco);
    void atualizaCamposTroncoIndividual();
    void cbNumFisicoTroncoIndividualClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QComboBox* fTronco;
    QComboBox* fCapacidade;
    QComboBox* fDiscagem;
    QComboBox* fMoneySave;
    QComboBox* fRotas;
    QGroupBox* fGbRotas;
    QCheckBox* fAtendimento;
    QCheckBox* fCobrar;
    QCheckBox* fExecutiva;
    QSpinBox* fLoop;
    QSpinBox* fEsperaLoop;
};

// Shared by every smart-route list and box of the trunk pages.
namespace TRegrasRotasTronco {
// Change rule: outside "Por tabela" the boxes are cleared and disabled; with
// "Por tabela" they are enabled and, when none is ticked, "Tabela 1" is.
void habilitaTabelasRotasInteligentes(QComboBox* lista, const std::array<QCheckBox*, 6>& tabelas);
// Box rule: "Por tabela" needs at least one table; true when the click was undone.
bool chkBoxRotasInteligentesTabela01Click(TTFrmProgramacaoPabx& editor, QCheckBox* clicado, QComboBox* lista,
                                          const std::array<QCheckBox*, 6>& tabelas);
} // namespace TRegrasRotasTronco

// Loop-time fields of every page: leaving one clamps it to 100..2000 (empty: 1000).
void spnTempoLoopExit(QSpinBox* spn);
// A loop-time spin box (no built-in limits beyond what the field takes).
QSpinBox* criaSpinTempoLoop(QWidget* pai, const QString& nome, QObject* filtroSaida);
// The same rule when an action commits the field being typed in (copies of a row too).
void ligaSaidaTempoLoop(QSpinBox* spn);
