/*
 * Builds the trunk-category page on the per-position base: one template row (category combo,
 * enable box, caption and number) is cloned for each trunk of a cabinet. After cloning, aoClonar
 * sets the enable boxes' visibility from fVersao3 and ties each box to its combo's enabled state.
 * atualizaCampos sets the boxes from the "BloqTronco" bytes and records what it showed. confirma
 * writes "BloqTronco" only for boxes whose state differs from that record, then lets the base
 * commit the categories.
 */
#include "condominio/editor/paginas/tpaginatroncoscondominio.h"

#include "condominio/tconversoescondominio.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace C = TConversoesCondominio;

TPaginaTroncosCondominio::TPaginaTroncosCondominio(TContextoPagina& contexto)
    : TPaginaPorPosicao(contexto, QStringLiteral("tsConfigCategoriaTroncos"),
                        QStringLiteral("Configuração de categoria de troncos"),
                        QStringLiteral("scrlbxConfigCategoriaTroncos"), QStringLiteral("gbTronco"), 240, 74)
{
    modelo()->setTitle(QStringLiteral("Tronco 000"));
    auto* c = new QComboBox(modelo());
    c->setObjectName(QStringLiteral("cbbConfigCategoriaTroncos"));
    c->addItems({QStringLiteral("Normal"), QStringLiteral("Em comunicação")});
    c->setGeometry(8, 18, 224, 22);
    auto* chk = new QCheckBox(QStringLiteral("Habilitado"), modelo());
    chk->setObjectName(QStringLiteral("chkBoxHabilitaDesabilitaTronco"));
    chk->setGeometry(8, 46, 90, 22);
    // The caption and the number side by side, each as wide as its text needs.
    auto* l = new QLabel(QStringLiteral("Linha externa:"), modelo());
    l->setObjectName(QStringLiteral("lblLinhaExterna"));
    // Caption width is its text width plus 4 pixels. The number label starts 2 pixels after it and
    // ends at x 232, so a wider font narrows the number instead of overlapping the caption.
    const int larguraRotulo = l->fontMetrics().horizontalAdvance(l->text()) + 4;
    l->setGeometry(100, 46, larguraRotulo, 22);
    auto* n = new QLabel(QStringLiteral("000"), modelo());
    n->setObjectName(QStringLiteral("lblNumTronco"));
    n->setGeometry(100 + larguraRotulo + 2, 46, 232 - (100 + larguraRotulo + 2), 22);
    // Only the category combo is bound through the base. The enable box is read and written by
    // hand in atualizaCampos and confirma.
    defineCampo(QStringLiteral("cbbConfigCategoriaTroncos"), "CategoriaTronco");
}

void TPaginaTroncosCondominio::clonaTroncos(const QStringList& troncos, int bastidor)
{
    clona(troncos, bastidor);
}

void TPaginaTroncosCondominio::aoClonar()
{
    // The recorded states belong to the rows just replaced, so they are dropped; the next
    // atualizaCampos fills them again.
    fHabilitadoMostrado.clear();
    // The cloner numbers the copies' labels by their place in the list.
    if (auto* l = modelo()->findChild<QLabel*>(QStringLiteral("lblNumTronco")))
        l->setText(QStringLiteral("000"));
    for (QGroupBox* gb : linhasFeitas()) {
        auto* chk = gb->findChild<QCheckBox*>();
        auto* cat = gb->findChild<QComboBox*>();
        chk->setVisible(fVersao3);
        // UniqueConnection keeps a row that passes through here again from getting a second
        // connection to its combo.
        connect(chk, &QCheckBox::toggled, cat, &QWidget::setEnabled, Qt::UniqueConnection);
    }
}

void TPaginaTroncosCondominio::setVersao3(bool v3)
{
    fVersao3 = v3;
    // Rows cloned later take the flag from aoClonar through fVersao3.
    for (QGroupBox* gb : linhasFeitas())
        gb->findChild<QCheckBox*>()->setVisible(v3);
}

void TPaginaTroncosCondominio::atualizaCampos()
{
    // The base refreshes the category combos first; the enable boxes are then laid over them.
    TPaginaPorPosicao::atualizaCampos();
    const QByteArray imagem = fContexto.imagem();
    for (QGroupBox* gb : linhasFeitas()) {
        const int p = TCloneComponente::tag(gb);
        auto* chk = gb->findChild<QCheckBox*>();
        const std::optional<TCampo> campo = fContexto.campo("BloqTronco", p);
        const QByteArray b = campo ? campo->de(imagem) : QByteArray();
        {
            const QSignalBlocker bl(chk);
            // Blocking signals keeps toggled from reaching the combo here; the next lines set it
            // explicitly. A missing parameter or empty bytes show the box unchecked.
            chk->setChecked(!b.isEmpty() && quint8(b.at(0)) != 0xFF);
        }
        // The state shown now is the reference confirma compares against, so only boxes the user
        // changes get written.
        fHabilitadoMostrado[chk] = chk->isChecked();
        // Without version 3 the combo stays enabled whatever the hidden box holds.
        gb->findChild<QComboBox*>()->setEnabled(chk->isChecked() || !fVersao3);
    }
}

QList<TProblemaCampo> TPaginaTroncosCondominio::confirma()
{
    const QByteArray imagem = fContexto.imagem();
    // ordem counts rows from 1 in page order and is what an enabled trunk stores; the third row,
    // enabled, stores 3.
    int ordem = 0;
    for (QGroupBox* gb : linhasFeitas()) {
        ++ordem;
        const int p = TCloneComponente::tag(gb);
        auto* chk = gb->findChild<QCheckBox*>();
        // Before version 3 nothing about enabling is written; only the base commit of the
        // categories runs.
        if (!fVersao3)
            continue;
        // A disabled trunk keeps its stored category.
        if (!chk->isChecked())
            if (const std::optional<TCampo> c = fContexto.campo("CategoriaTronco", p))
                if (TLigacaoCampo* l = fLigacoes.ligacao(c->chave))
                    l->atualizaDe(imagem);
        // Unchanged boxes are skipped. A box with no recorded state compares against itself and so
        // is skipped too.
        if (chk->isChecked() == fHabilitadoMostrado.value(chk, chk->isChecked()))
            continue;
        gravaCampo("BloqTronco", p, C::bloqTroncoParaBytes(ordem, chk->isChecked()));
        fHabilitadoMostrado[chk] = chk->isChecked();
    }
    return TPaginaPorPosicao::confirma();
}

QComboBox* TPaginaTroncosCondominio::categoria(int fisico) const
{
    return controle<QComboBox>(fisico, QStringLiteral("cbbConfigCategoriaTroncos"));
}

QCheckBox* TPaginaTroncosCondominio::habilitado(int fisico) const
{
    return controle<QCheckBox>(fisico, QStringLiteral("chkBoxHabilitaDesabilitaTronco"));
}
