#include "pabx/editor/tfabricapaginaspabx.h"

#include "pabx/editor/tpaginachefesec.h"
#include "pabx/editor/tpaginanumflexivel.h"
#include "pabx/editor/tpaginasenha.h"

#include <QHash>

namespace {
QHash<int, TFabricaPaginaPabx>& registradas()
{
    static QHash<int, TFabricaPaginaPabx> h;
    return h;
}
int chave(int principal, int sub) { return principal * 100 + sub; }
} // namespace

void registraPaginaPabx(int principal, int sub, TFabricaPaginaPabx fabrica)
{
    if (fabrica)
        registradas().insert(chave(principal, sub), std::move(fabrica));
    else
        registradas().remove(chave(principal, sub));
}

TPaginaPabx* criaPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& d, QWidget* pai)
{
    if (const auto it = registradas().constFind(chave(d.principal, d.sub)); it != registradas().constEnd())
        return (*it)(editor, d, pai);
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
