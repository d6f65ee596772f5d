#include "pabx/editor/tfabricapaginaspabx.h"

#include "pabx/editor/tpaginachefesec.h"
#include "pabx/editor/tpaginanumflexivel.h"
#include "pabx/editor/tpaginasenha.h"

TPaginaPabx* criaPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& d, QWidget* pai)
{
    if (d.principal == 0) {
        switch (d.sub) {
        case 0: return new TPaginaNumFlexivel(editor, d, pai);
        case 1: return new TPaginaSenha(editor, d, pai);
        case 2: return new TPaginaChefeSec(editor, d, pai);
        default: break;
        }
    }
    return new TPaginaPabx(editor, d, pai);
}
