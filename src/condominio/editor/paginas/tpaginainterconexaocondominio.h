#pragma once

#include "ui/paginas/tpaginacampos.h"

#include <QList>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Configurações de interconexão": the eight route numbers (bound to their
// fields), the eight link slots (the trunk of each, chosen among the
// cabinet's) and, for the slot chosen last, which route-table entries apply.
// Only the slots that change are transferred (slotsVinculo).
class TPaginaInterconexaoCondominio : public TPaginaCampos
{
    Q_OBJECT
public:
    explicit TPaginaInterconexaoCondominio(TContextoPagina& contexto);

    // The cabinet's trunks offered to the slots (global positions, three digits);
    // every slot is transferred until the page is written once.
    void configura(const QStringList& troncos);
    void religa();

    // Shows the image; `doArquivo`: a file was just opened.
    void mostra(bool doArquivo);
    void atualizaCampos() override { mostra(false); }
    // Writes the route numbers, the slots and the list of slots to transfer.
    QList<TProblemaCampo> confirma() override;
    // Writes the route elements of the selected slot from its boxes.
    void confirmaElementos();

    QStringList slotsVinculo() const { return fSlotsTransferidos; }

    QLineEdit* rota(int n) const { return fRotas.value(n - 1); }
    QComboBox* vinculo(int n) const { return fVinculos.value(n - 1); }
    QCheckBox* posicao(int n) const { return fPosicoes.value(n - 1); }
    QLabel* troncoSelecionado() const { return fLblRamalSelecionado; }

private:
    void vinculoEscolhido(QComboBox* c);
    void mostraPosicoes();

    QList<QLineEdit*> fRotas;
    QList<QComboBox*> fVinculos;
    QList<QCheckBox*> fPosicoes;
    QLabel* fLblRamalSelecionado = nullptr;
    int fSlotSelecionado = -1;
    QStringList fSlotsTransferidos;
    QStringList fUltimosEnviados;
    // The slot texts shown before a file was loaded (empty otherwise).
    QStringList fAntesDoArquivo;
};
