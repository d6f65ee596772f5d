/*
 * Builds the flash-time page: each row has a digits field with a spin box beside it.
 * `preparaLigacoes` binds each field, with its arrows, to the extension's `NumTempoFlash`.
 * `atualizaCamposFlash` refreshes every field from the image and copies its placeholder into the
 * tooltip. Writing back goes through the confirmed edits. `criaCampoFlash` and `spnFlashRamalExit`
 * are shared with the individual page.
 */
#include "pabx/editor/tpaginaflash.h"

#include "campos/tcodeccampo.h"
#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>

using S = TServicosRamalPabx;

namespace {
// Four digits hold the largest flash value, 1000.
constexpr int digitosFlash = 4;
const QString prefixoCampo = QStringLiteral("spnFlashRamal");
const QString prefixoSetas = QStringLiteral("udFlashRamal");
} // namespace

TPaginaFlash::TPaginaFlash(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrFlash"));
    // Wide enough for a value no field takes ("desconhecido (FF)") in the font
    // in use, and three rows still side by side on the page.
    const int campo = fontMetrics().horizontalAdvance(TCodecCampo::desconhecido(QByteArray(1, char(0xFF)))) + 12;
    const int rotulo = fontMetrics().horizontalAdvance(QStringLiteral("milissegundos")) + 4;
    // The row is at least 244 wide; otherwise it is field + arrows (18) + gaps + label width, plus
    // margins.
    fModelo = criaModelo(QStringLiteral("gbFlashRamal"), std::max(244, 8 + campo + 18 + 4 + rotulo + 4), 80);
    const TCampoFlash f = criaCampoFlash(fModelo, prefixoCampo, prefixoSetas);
    f.campo->setGeometry(8, 34, campo, 26);
    f.setas->setGeometry(8 + campo, 34, 18, 26);
    auto* lbl = new QLabel(QStringLiteral("milissegundos"), fModelo);
    lbl->setObjectName(QStringLiteral("lblFlashRamal"));
    lbl->setGeometry(8 + campo + 18 + 4, 36, rotulo, 22);
}

TPaginaFlash::TCampoFlash TPaginaFlash::criaCampoFlash(QWidget* pai, const QString& nome, const QString& nomeSetas)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(digitosFlash);
    TFiltrosTeclasPabx::aplica(e, TFiltroTeclasPabx::Digitos);
    auto* ud = new QSpinBox(pai);
    ud->setObjectName(nomeSetas);
    ud->setRange(S::flashMinimo, S::flashMaximo);
    ud->setSingleStep(10);
    // The arrows start at the minimum; after linking, their value comes from the coupled link.
    ud->setValue(S::flashMinimo);
    return {e, ud};
}

void TPaginaFlash::spnFlashRamalExit(QLineEdit* campo)
{
    if (campo)
        campo->setText(QString::number(S::ajustaTempoFlash(campo->text())));
}

void TPaginaFlash::preparaLigacoes()
{
    const QList<QGroupBox*> rows = linhas();
    // One link per row; when the count already matches, the links are kept.
    if (fLigacoes.ligacoes().size() == rows.size())
        return;
    fLigacoes.limpa();
    for (QGroupBox* linha : rows) {
        QLineEdit* campo = nullptr;
        QSpinBox* setas = nullptr;
        // The controls are matched by name prefix rather than by exact name.
        for (QWidget* w : linha->findChildren<QWidget*>()) {
            if (!campo && w->objectName().startsWith(prefixoCampo))
                campo = qobject_cast<QLineEdit*>(w);
            if (!setas && w->objectName().startsWith(prefixoSetas))
                setas = qobject_cast<QSpinBox*>(w);
        }
        // A row without a field gets no link.
        if (!campo)
            continue;
        // The arrows are coupled only when the link was made and the row has arrows.
        if (TLigacaoCampo* l = liga("NumTempoFlash", TCloneComponente::tag(linha), campo); l && setas)
            l->acoplaSetas(setas);
    }
}

void TPaginaFlash::atualizaCamposFlash()
{
    preparaLigacoes();
    fLigacoes.atualiza(imagem());
    int n = 0;
    for (QGroupBox* linha : linhas())
        if (auto* e = linha->findChild<QLineEdit*>()) {
            fEditor.atualizaTituloGrupoRamal(e, n++);
            // A value the field cannot take is read whole in the tip.
            e->setToolTip(e->placeholderText());
        }
}
