#include "pabx/editor/tpaginaflash.h"

#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using S = TServicosRamalPabx;

TPaginaFlash::TPaginaFlash(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrFlash"));
    fModelo = criaModelo(QStringLiteral("gbFlashRamal"), 200, 80);
    QSpinBox* spn = criaCampoFlash(fModelo, QStringLiteral("spnFlashRamal"), this);
    spn->setGeometry(12, 34, 80, 26);
    auto* lbl = new QLabel(QStringLiteral("milissegundos"), fModelo);
    lbl->setObjectName(QStringLiteral("lblFlashRamal"));
    lbl->setGeometry(100, 36, 90, 22);
}

QSpinBox* TPaginaFlash::criaCampoFlash(QWidget* pai, const QString& nome, QObject* filtro)
{
    auto* spn = new QSpinBox(pai);
    spn->setObjectName(nome);
    spn->setRange(S::flashMinimo, S::flashMaximo);
    spn->setSingleStep(10);
    spn->setValue(S::flashMinimo);
    spn->installEventFilter(filtro);
    return spn;
}

void TPaginaFlash::ligaCopia(QWidget* copia, QWidget*)
{
    if (auto* spn = qobject_cast<QSpinBox*>(copia))
        spn->installEventFilter(this);
}

void TPaginaFlash::spnFlashRamalExit(QSpinBox* campo)
{
    if (campo)
        campo->setValue(S::ajustaTempoFlash(campo->cleanText()));
}

bool TPaginaFlash::eventFilter(QObject* o, QEvent* e)
{
    // Before the spin box's own handling, which would bring back the old value.
    if (e->type() == QEvent::FocusOut)
        spnFlashRamalExit(qobject_cast<QSpinBox*>(o));
    return TPaginaPabx::eventFilter(o, e);
}

void TPaginaFlash::atualizaMATflash()
{
    for (QGroupBox* linha : linhas())
        S::gravaTempoFlash(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha),
                           linha->findChild<QSpinBox*>()->cleanText());
}

void TPaginaFlash::atualizaCamposFlash()
{
    int n = 0;
    for (QGroupBox* linha : linhas()) {
        auto* spn = linha->findChild<QSpinBox*>();
        spn->setValue(S::retornaTempoFlash(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha)));
        fEditor.atualizaTituloGrupoRamal(spn, n++);
    }
}
