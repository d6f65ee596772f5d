/*
 * Builds the hotline page's row template, a label over a field that accepts digits and asterisk,
 * and moves each row's destination number between that field and the image. Each row is keyed by
 * its clone tag, the extension the row stands for.
 */
#include "pabx/editor/tpaginahotline.h"

#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QLabel>
#include <QLineEdit>

using S = TServicosRamalPabx;

TPaginaHotline::TPaginaHotline(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrHotline"));
    fModelo = criaModelo(QStringLiteral("gbHotlineRamal"), 250, 84);
    auto* lbl = new QLabel(QStringLiteral("Número de destino:"), fModelo);
    lbl->setObjectName(QStringLiteral("lblHotlineRamal"));
    lbl->setGeometry(12, 24, 226, 20);
    auto* edt = new QLineEdit(fModelo);
    edt->setObjectName(QStringLiteral("edtHotlineRamal"));
    edt->setGeometry(12, 44, 226, 26);
    edt->setMaxLength(S::larguraNumero);
    TFiltrosTeclasPabx::aplica(edt, TFiltroTeclasPabx::DigitosAsterisco);
}

void TPaginaHotline::atualizaMAThotLine()
{
    for (QGroupBox* linha : linhas())
        S::gravaHotline(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha), linha->findChild<QLineEdit*>()->text());
}

void TPaginaHotline::atualizaCamposHotLine()
{
    int n = 0;
    for (QGroupBox* linha : linhas()) {
        auto* edt = linha->findChild<QLineEdit*>();
        edt->setText(S::carregaHotline(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha)));
        // n counts rows from zero, so the editor gets each row's field together with its position
        // when titling that row.
        fEditor.atualizaTituloGrupoRamal(edt, n++);
    }
}
