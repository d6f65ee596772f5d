#pragma once

#include "pabx/editor/tpaginapabx.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// System page 15, a service page: hand-typed packets, the PABX's diagnostic
// output switches, memory and buffer dumps, and the lines the PABX sends back.
class TPaginaTerminal : public TPaginaPabx
{
    Q_OBJECT
public:
    TPaginaTerminal(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    void btnEnviarClick();
    void btnLimparClick();
    void btnHab_desabDebugCTIClick();
    void btnHab_desabDebugSerialClick();
    void btnGetMatrizClick(QPushButton* botao);
    void adicionaLinha(const QString& linha);

private:
    QPlainTextEdit* fMemo;
    QLineEdit* fComando;
    QPushButton* fCti;
    QPushButton* fSerial;
};
