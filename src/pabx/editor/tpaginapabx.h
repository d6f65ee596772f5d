#pragma once

#include "pabx/paginas/ttabelapaginaspabx.h"

#include "ui/editor/tpaginaeditor.h"

class TTFrmProgramacaoPabx;

// One page of the PABX editor: the shared page base with the page's row of
// the PABX page table and the editor it belongs to.
class TPaginaPabx : public TPaginaEditor
{
    Q_OBJECT
public:
    TPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    const TPaginaEditorPabx& definicao() const { return fDefinicao; }

protected:
    TTFrmProgramacaoPabx& fEditor;

private:
    const TPaginaEditorPabx& fDefinicao;
};
