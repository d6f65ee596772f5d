#pragma once

#include "pabx/editor/tpaginapabx.h"

class QLineEdit;

// Extensions, page 10: the nine private speed-dial numbers of every extension.
class TPaginaAgendaParticular : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaAgendaParticular(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                            QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATagendaParticular(); }
    void atualizaCampos() override { atualizaCamposAgendaParticular(); }
    QGroupBox* modelo() const override { return fModelo; }

    void atualizaMATagendaParticular();
    void atualizaCamposAgendaParticular();

    // The contact fields of a group box in tag order (0..8).
    static QList<QLineEdit*> contatos(const QWidget* grupo);

private:
    QGroupBox* fModelo;
};
