/*
 * Creates the widget of each editor page from its (principal, sub) pair. Registered factories are
 * looked up first, so they replace the built-in choice. Fixed switches per main page then pick the
 * class, and unlisted extension sub-pages fall to the key pages known to TChavesRamalPabx.
 * Anything else gets a plain TPaginaPabx.
 */
#include "pabx/editor/tfabricapaginaspabx.h"

#include "pabx/editor/tpaginaagendaparticular.h"
#include "pabx/editor/tpaginacategoria.h"
#include "pabx/editor/tpaginachaveramal.h"
#include "pabx/editor/tpaginachefesec.h"
#include "pabx/editor/tpaginadespertador.h"
#include "pabx/editor/tpaginadesvio.h"
#include "pabx/editor/tpaginaflash.h"
#include "pabx/editor/tpaginagrupo.h"
#include "pabx/editor/tpaginahotline.h"
#include "pabx/editor/tpaginanumflexivel.h"
#include "pabx/editor/tpaginaramalindividual.h"
#include "pabx/editor/tpaginasenha.h"
#include "pabx/editor/tpaginasistema.h"
#include "pabx/editor/tpaginatabelas.h"
#include "pabx/editor/tpaginaterminal.h"
#include "pabx/editor/tpaginatroncos.h"

#include <QHash>

namespace {
QHash<int, TFabricaPaginaPabx>& registradas()
{
    // A function-local static exists from first use, whatever the order of static initialisation.
    static QHash<int, TFabricaPaginaPabx> h;
    return h;
}
// For example, (2, 14) gives 214; keys stay distinct only while sub is below 100.
int chave(int principal, int sub) { return principal * 100 + sub; }
} // namespace

void registraPaginaPabx(int principal, int sub, TFabricaPaginaPabx fabrica)
{
    // Inserting replaces an earlier factory under the same key; an empty function removes it.
    if (fabrica)
        registradas().insert(chave(principal, sub), std::move(fabrica));
    else
        registradas().remove(chave(principal, sub));
}

TPaginaPabx* criaPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& d, QWidget* pai)
{
    // A registered factory wins even over the fixed cases below.
    if (const auto it = registradas().constFind(chave(d.principal, d.sub)); it != registradas().constEnd())
        return (*it)(editor, d, pai);
    if (d.principal == 0) {
        switch (d.sub) {
        case 0: return new TPaginaNumFlexivel(editor, d, pai);
        case 1: return new TPaginaSenha(editor, d, pai);
        case 2: return new TPaginaChefeSec(editor, d, pai);
        case 3: return new TPaginaCategoria(editor, d, pai);
        case 4: return new TPaginaDesvio(editor, d, pai);
        case 5: return new TPaginaFlash(editor, d, pai);
        case 6: return new TPaginaDespertador(editor, d, pai);
        case 8: return new TPaginaGrupo(editor, d, pai);
        case 9: return new TPaginaHotline(editor, d, pai);
        case 10: return new TPaginaAgendaParticular(editor, d, pai);
        case 21: return new TPaginaRamalIndividual(editor, d, pai);
        default:
            // Other extension sub-pages are key pages when TChavesRamalPabx knows them; otherwise
            // they fall through to a plain page.
            if (const TChaveRamalPabx* c = TChavesRamalPabx::daPagina(d.sub))
                return new TPaginaChaveRamal(editor, d, *c, pai);
            break;
        }
    }
    if (d.principal == 1) {
        switch (d.sub) {
        // These trunk sub-pages share one class.
        case 0: case 1: case 2: case 4: case 5: case 6: case 8: case 11: case 12:
            return new TPaginaTroncos(editor, d, pai);
        case 10: return new TPaginaTroncoIndividual(editor, d, pai);
        default: break;
        }
    }
    if (d.principal == 2) {
        switch (d.sub) {
        // These system sub-pages share the number table class.
        case 1: case 4: case 6: case 8: case 11: case 12: case 13:
            return new TPaginaTabelaNumeros(editor, d, pai);
        case 2: return new TPaginaRede(editor, d, pai);
        case 3: return new TPaginaDataHora(editor, d, pai);
        case 5: return new TPaginaConfigGerais(editor, d, pai);
        case 14: return new TPaginaPrefixos(editor, d, pai);
        case 15: return new TPaginaTerminal(editor, d, pai);
        default: break;
        }
    }
    return new TPaginaPabx(editor, d, pai);
}
