/*
 * One class serves several on/off features per extension, each described by the `TChaveRamalPabx`
 * it holds. That description names the scroll, the template row and the box. `caixas` finds every
 * copied box by that name, and each box's port chooses the extension that `TChavesRamalPabx` reads
 * or writes. `fChave` is a reference, so the description must outlive the page.
 */
#include "pabx/editor/tpaginachaveramal.h"

#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/tcpupabx.h"

#include <QCheckBox>

TPaginaChaveRamal::TPaginaChaveRamal(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                                     const TChaveRamalPabx& chave, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent), fChave(chave)
{
    criaScroll(QLatin1String(chave.escopo));
    fModelo = criaModelo(QLatin1String(chave.linha), 170, 70);
    fModelo->setTitle(QStringLiteral("Ramal"));
    auto* chk = new QCheckBox(QStringLiteral("Ativado"), fModelo);
    chk->setObjectName(QLatin1String(chave.caixa));
    chk->setGeometry(14, 32, 140, 24);
}

// This finds the boxes by the name taken from the description, so the template and its copies are
// all found.
QList<QCheckBox*> TPaginaChaveRamal::caixas() const { return controles<QCheckBox>(QLatin1String(fChave.caixa)); }

void TPaginaChaveRamal::atualizaMAT()
{
    for (QCheckBox* c : caixas())
        TChavesRamalPabx::grava(fEditor.cpu().E2Prom(), fChave, portaDe(c), c->isChecked());
}

void TPaginaChaveRamal::atualizaCampos()
{
    int n = 0;
    for (QCheckBox* c : caixas()) {
        c->setChecked(TChavesRamalPabx::carrega(fEditor.cpu().E2Prom(), fChave, portaDe(c)));
        // `n` numbers the rows in order for their captions.
        fEditor.atualizaTituloGrupoRamal(c, n++);
    }
}
