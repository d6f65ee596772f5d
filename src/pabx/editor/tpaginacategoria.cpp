/*
 * Builds the extension category page as a template row (a group box with six table boxes and a
 * category list) that the page copies for each extension. `liga` wires the boxes and the list of a
 * row to the shared rules, and `ligaCopia` wires each copy the same way. `atualizaCamposCategoria`
 * loads every row from `E2Prom` with `fPermiteTestarChecksCategoriaRamal` off, so the "at least
 * one table" warning stays quiet while boxes are set. `atualizaMATcategoria` writes the rows back.
 * `habilitaTabelasCategoria` opens the tables only for semi-privileged and ticks the first when
 * none is ticked.
 */
#include "pabx/editor/tpaginacategoria.h"

#include "link/tnotificador.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

using S = TServicosRamalPabx;

const QString TPaginaCategoria::textoSemTabela =
    QStringLiteral("Não é permitido enviar categoria como semi privilegiado sem atribuir nenhuma tabela!");

TPaginaCategoria::TPaginaCategoria(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                                   QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrCategoria"));
    fModelo = criaModelo(QStringLiteral("gbCategoriaRamal"), 250, 150);
    auto* lbl = new QLabel(QStringLiteral("Tabelas para semi privilegiado:"), fModelo);
    lbl->setObjectName(QStringLiteral("lblSemiPrivTabelas"));
    lbl->setGeometry(12, 24, 226, 20);
    // The boxes form two lines of three: for t = 4, the column is (3 % 3) = 0 and the line is 3 /
    // 3 = 1, giving x = 12 and y = 70.
    for (int t = 1; t <= 6; ++t) {
        auto* chk = new QCheckBox(QStringLiteral("Tabela %1").arg(t), fModelo);
        chk->setObjectName(QStringLiteral("chkSemiPrivTabela%1").arg(t, 2, 10, QLatin1Char('0')));
        // The tag is what `caixasDaLinha` filters and sorts on, and `tag - 1` indexes the stored
        // tables.
        TCloneComponente::setTag(chk, t);
        chk->setGeometry(12 + ((t - 1) % 3) * 78, 46 + ((t - 1) / 3) * 24, 76, 22);
        liga(chk);
    }
    auto* cb = new QComboBox(fModelo);
    cb->setObjectName(QStringLiteral("cbCategoria"));
    cb->addItems({QStringLiteral("Restrito"), QStringLiteral("Privilegiado"), QStringLiteral("Semi privilegiado")});
    cb->setGeometry(12, 104, 226, 26);
    // Starting on semi-privileged means the next call leaves the template's boxes enabled and
    // ticks Tabela 1.
    cb->setCurrentIndex(S::SemiPrivilegiado);
    // This is called by hand because the list is not wired yet, so setting its index above ran no
    // handler.
    habilitaTabelasCategoria(cb, caixasDaLinha(fModelo));
    liga(cb);
}

void TPaginaCategoria::liga(QWidget* w)
{
    if (auto* chk = qobject_cast<QCheckBox*>(w)) {
        // `clicked` fires only on user clicks, not on `setChecked`, so loading rows and
        // `habilitaTabelasCategoria` never raise the warning.
        connect(chk, &QCheckBox::clicked, this, [this, chk] {
            // The row is looked up at click time, so the same handler serves the template and
            // every copy.
            QGroupBox* linha = linhaDe(chk);
            chkSemiPrivTabela01Click(fEditor, chk, linha->findChild<QComboBox*>(), caixasDaLinha(linha));
        });
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // `currentIndexChanged` also fires on changes made in code; `atualizaCamposCategoria`
        // blocks it and applies the rule itself.
        connect(cb, &QComboBox::currentIndexChanged, this,
                [cb] { habilitaTabelasCategoria(cb, caixasDaLinha(linhaDe(cb))); });
    }
}

void TPaginaCategoria::ligaCopia(QWidget* copia, QWidget*) { liga(copia); }

QList<QCheckBox*> TPaginaCategoria::caixasDaLinha(const QWidget* linha)
{
    QList<QCheckBox*> l;
    // A null row yields an empty list, on which the rule functions do nothing.
    if (!linha)
        return l;
    // Boxes tagged outside 1..6 are ignored; sorting by tag puts Tabela i+1 at index i whatever
    // the child order.
    for (QCheckBox* c : linha->findChildren<QCheckBox*>())
        if (const int t = TCloneComponente::tag(c); t >= 1 && t <= 6)
            l << c;
    std::sort(l.begin(), l.end(),
              [](QCheckBox* a, QCheckBox* b) { return TCloneComponente::tag(a) < TCloneComponente::tag(b); });
    return l;
}

void TPaginaCategoria::habilitaTabelasCategoria(QComboBox* lista, const QList<QCheckBox*>& caixas)
{
    // A null list counts as not semi-privileged, so every box is cleared and disabled.
    const bool semi = lista && lista->currentIndex() == S::SemiPrivilegiado;
    bool alguma = false;
    for (QCheckBox* c : caixas) {
        // Leaving semi-privileged clears the ticks, so `atualizaMATcategoria` stores no tables for
        // other categories.
        if (!semi)
            c->setChecked(false);
        c->setEnabled(semi);
        alguma = alguma || c->isChecked();
    }
    // Switching from Restrito to Semi privilegiado with no box ticked ticks Tabela 1.
    if (semi && !alguma && !caixas.isEmpty())
        caixas.first()->setChecked(true);
}

void TPaginaCategoria::chkSemiPrivTabela01Click(TTFrmProgramacaoPabx& editor, QCheckBox* caixa, QComboBox* lista,
                                               const QList<QCheckBox*>& caixas)
{
    // Skipped while the page is loading (flag off) and for categories other than semi-privileged.
    if (!editor.fPermiteTestarChecksCategoriaRamal || !lista || lista->currentIndex() != S::SemiPrivilegiado)
        return;
    // The box has already toggled when `clicked` arrives, so finding nothing ticked means the user
    // just cleared the last one.
    for (QCheckBox* c : caixas)
        if (c->isChecked())
            return;
    TNotificador::mensagem(textoSemTabela);
    // Re-ticks the box the user just cleared, so one table always remains.
    caixa->setChecked(true);
}

void TPaginaCategoria::atualizaMATcategoria()
{
    for (QGroupBox* linha : linhas()) {
        auto* cb = linha->findChild<QComboBox*>();
        // No item: a stored category the list does not know, kept as it is.
        if (!cb || cb->currentIndex() < 0)
            continue;
        // Value-initialised, so any table without a box is stored as false.
        S::TTabelas t{};
        for (QCheckBox* c : caixasDaLinha(linha))
            t[TCloneComponente::tag(c) - 1] = c->isChecked();
        // The row's tag is the extension written, and the list index goes through
        // `categoriaParaByte` into the stored byte.
        S::gravaCategoria(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha), S::categoriaParaByte(cb->currentIndex()), t);
    }
}

void TPaginaCategoria::atualizaCamposCategoria()
{
    // Turned off so that boxes ticked or cleared during loading cannot trigger the warning.
    fEditor.fPermiteTestarChecksCategoriaRamal = false;
    int n = 0;
    for (QGroupBox* linha : linhas()) {
        const S::TCategoriaRamal c = S::carregaCategoria(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha));
        for (QCheckBox* caixa : caixasDaLinha(linha))
            caixa->setChecked(c.tabelas[TCloneComponente::tag(caixa) - 1]);
        auto* cb = linha->findChild<QComboBox*>();
        {
            // The blocker keeps the list's handler from running before the boxes are loaded; the
            // rule is applied once, further down.
            const QSignalBlocker bloqueio(cb);
            // If this leaves no current item, `atualizaMATcategoria` skips the row and keeps the
            // stored value.
            cb->setCurrentIndex(c.item);
        }
        // `n` counts rows in order for the caption.
        fEditor.atualizaTituloGrupoRamal(cb, n++);
        habilitaTabelasCategoria(cb, caixasDaLinha(linha));
    }
    // Turned back on only after every row is loaded.
    fEditor.fPermiteTestarChecksCategoriaRamal = true;
}
