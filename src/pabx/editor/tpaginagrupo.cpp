/*
 * Builds the group page as a template row with one list ("Nenhum" or a group number 61 to 66),
 * copied for each extension. The list index is stored as it stands: `atualizaMATgrupo` writes each
 * row's index for the extension in its tag, and `atualizaCamposGrupo` selects the stored index.
 */
#include "pabx/editor/tpaginagrupo.h"

#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QComboBox>
#include <QLabel>

using S = TServicosRamalPabx;

// Index 0 means no group; indices 1 to 6 are groups 61 to 66, and that index is what gets stored.
const QStringList TPaginaGrupo::itens = {QStringLiteral("Nenhum"), QStringLiteral("61"), QStringLiteral("62"),
                                         QStringLiteral("63"),     QStringLiteral("64"), QStringLiteral("65"),
                                         QStringLiteral("66")};

TPaginaGrupo::TPaginaGrupo(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrGrupo"));
    fModelo = criaModelo(QStringLiteral("gbGrupoRamal"), 200, 84);
    auto* lbl = new QLabel(QStringLiteral("Grupo:"), fModelo);
    lbl->setObjectName(QStringLiteral("lblGrupoRamal"));
    lbl->setGeometry(12, 36, 60, 22);
    auto* cb = new QComboBox(fModelo);
    cb->setObjectName(QStringLiteral("cbGrupoRamal"));
    cb->addItems(itens);
    cb->setGeometry(76, 34, 110, 26);
}

void TPaginaGrupo::atualizaMATgrupo()
{
    for (QGroupBox* linha : linhas())
        S::gravaGrupo(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha),
                      linha->findChild<QComboBox*>()->currentIndex());
}

void TPaginaGrupo::atualizaCamposGrupo()
{
    int n = 0;
    for (QGroupBox* linha : linhas()) {
        auto* cb = linha->findChild<QComboBox*>();
        // The stored value selects the item by position, so a value of 3 shows "63".
        cb->setCurrentIndex(S::carregaGrupo(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha)));
        // `n` numbers the rows in order for their captions.
        fEditor.atualizaTituloGrupoRamal(cb, n++);
    }
}
