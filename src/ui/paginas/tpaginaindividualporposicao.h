#pragma once

#include "ui/paginas/tpaginacampos.h"

#include <QList>

class QComboBox;

// One extension on its own: a choice of position (`cbbNumFisicoRamalIndividual`)
// and the controls the model adds, each bound to a parameter of the chosen
// position. Choosing another position first commits what was typed for the
// one left, as leaving its fields would.
class TPaginaIndividualPorPosicao : public TPaginaCampos
{
    Q_OBJECT
public:
    TPaginaIndividualPorPosicao(TContextoPagina& contexto, const QString& nome, const QString& titulo,
                           QWidget* parent = nullptr);

    // The position chooser; the model places it.
    QComboBox* escolha() const { return fEscolha; }
    // Control `controle` shows parameter `nome` of the chosen position.
    TLigacaoCampo* adiciona(const char* nome, QWidget* controle);
    // The positions offered (registry entries), the first chosen.
    void configura(const QStringList& lista);
    // The chosen physical number, or -1.
    int posicao() const;
    void atualizaCampos() override;

signals:
    // Another position was chosen (its fields are shown).
    void posicaoEscolhida(int posicao);

private:
    void religa();

    QComboBox* fEscolha = nullptr;
    struct TItem
    {
        const char* nome;
        TLigacaoCampo* ligacao;
    };
    QList<TItem> fItens;
    int fPosicaoLigada = -1;
    bool fConfigurando = false;
};
