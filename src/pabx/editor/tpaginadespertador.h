#pragma once

#include "pabx/editor/tpaginapabx.h"

class QTimeEdit;

// Extensions, page 6: the alarm clock of every extension: when and on which days.
class TPaginaDespertador : public TPaginaPabx
{
    Q_OBJECT
public:
    static const QStringList opcoes;

    TPaginaDespertador(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { atualizaMATdespertador(); }
    void atualizaCampos() override { atualizaCamposDespertador(); }
    QGroupBox* modelo() const override { return fModelo; }

    void atualizaMATdespertador();
    void atualizaCamposDespertador();

    // The time picker of this page and of the individual page.
    static QTimeEdit* criaHorario(QWidget* pai, const QString& nome);

private:
    QGroupBox* fModelo;
};
