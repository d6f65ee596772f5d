#pragma once

#include "pabx/editor/tpaginapabx.h"

class QComboBox;

// Extensions, page 2: the secretary of every extension (boss/secretary pairs).
class TPaginaChefeSec : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaChefeSec(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATChefeSec(); }
    void atualizaCampos() override { atualizaCamposChegeSec(); }
    QGroupBox* modelo() const override { return fModelo; }
    QList<QComboBox*> listasRamais() const override { return combos(); }
    void ligaCopia(QWidget* copia, QWidget* modelo) override;

    void atualizaMATChefeSec();
    void atualizaCamposChegeSec();
    // An extension chosen as someone's secretary cannot choose one itself.
    void cbChefSecRamalChange();
    // An extension that has a secretary is not offered as a secretary to others.
    void cbChefSecRamalExit();
    void gravaChefeSecretaria(int ramal, QComboBox* combo);
    // Selects the stored secretary; `proprio` given: refills the list first and
    // leaves that number out, otherwise leaves out the row caption's number.
    void carregaChefeSecretaria(QComboBox* combo, int ramal, const QString& proprio = QString());
    // Boss/secretary pairs open direct access to the boss (connected only).
    void atualizaAcessoDiretoChefe();
    QList<QComboBox*> combos() const;

protected:
    // The access flags follow the pairs whenever a pair was edited.
    void derivaCampos(const TEdicaoImagem& novas) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void liga(QComboBox* cb);
    static QString flexivelDaLinha(const QWidget* controle);

    QGroupBox* fModelo;
};
