#include "pabx/editor/tpaginapabx.h"

TPaginaPabx::TPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaEditor(QLatin1String(definicao.nome), QString::fromUtf8(definicao.titulo), parent)
    , fEditor(editor)
    , fDefinicao(definicao)
{
}
