/*
 * Shows one position's fields at a time: the combo box lists the positions, and each added control
 * is bound to its parameter for the chosen one. religa moves every binding to another position's
 * fields. A change of choice commits the old position, rebinds through atualizaCampos and then
 * emits posicaoEscolhida. configura refills the list with that reaction switched off and rebinds
 * once at the end.
 */
#include "ui/paginas/tpaginaindividualporposicao.h"

#include "ui/clonagem/tclonecomponente.h"
#include "ui/clonagem/tregrasclonagem.h"

#include <QComboBox>
#include <QScopedValueRollback>

TPaginaIndividualPorPosicao::TPaginaIndividualPorPosicao(TContextoPagina& contexto, const QString& nome,
                                               const QString& titulo, QWidget* parent)
    : TPaginaCampos(contexto, nome, titulo, parent)
{
    fEscolha = new QComboBox(this);
    fEscolha->setObjectName(QStringLiteral("cbbNumFisicoRamalIndividual"));
    // Whoever changes the choice (a click, the keyboard, a program), what was
    // typed for the position left is kept, as leaving its fields would, and
    // the fields follow the new one: never a value for one position stored
    // into another.
    connect(fEscolha, &QComboBox::currentIndexChanged, this, [this] {
        // Skipped while configura clears and refills the list, since it rebinds by itself
        // afterwards.
        if (fConfigurando)
            return;
        confirma();
        atualizaCampos();
        emit posicaoEscolhida(posicao());
    });
}

TLigacaoCampo* TPaginaIndividualPorPosicao::adiciona(const char* nome, QWidget* controle)
{
    // With no choice yet (-1), controls are bound to position 0 until configura rebinds them.
    const int p = qMax(0, posicao());
    const std::optional<TCampo> c = fContexto.campo(nome, p);
    if (!c)
        return nullptr;
    TLigacaoCampo* l = fLigacoes.liga(*c, controle);
    fItens.append({nome, l});
    return l;
}

void TPaginaIndividualPorPosicao::configura(const QStringList& lista)
{
    const QScopedValueRollback guarda(fConfigurando, true);
    fEscolha->clear();
    for (const QString& e : lista)
        fEscolha->addItem(TRegrasClonagem::tresDigitos(TRegrasClonagem::numeroDaEntrada(e).value_or(0)));
    if (fEscolha->count())
        fEscolha->setCurrentIndex(0);
    religa();
}

int TPaginaIndividualPorPosicao::posicao() const
{
    bool ok = false;
    // The position is read back from the shown text, e.g. "007" gives 7; an empty combo gives -1.
    const int p = fEscolha->currentText().toInt(&ok);
    return ok ? p : -1;
}

void TPaginaIndividualPorPosicao::religa()
{
    const int p = qMax(0, posicao());
    fPosicaoLigada = p;
    for (TItem& i : fItens)
        if (const std::optional<TCampo> c = fContexto.campo(i.nome, p))
            i.ligacao->setCampo(*c);
    for (TItem& i : fItens)
        if (i.ligacao->controle())
            TCloneComponente::setTag(i.ligacao->controle(), p);
}

void TPaginaIndividualPorPosicao::atualizaCampos()
{
    // Rebinds only when the chosen position differs from the bound one, then reads the image into
    // the controls.
    if (qMax(0, posicao()) != fPosicaoLigada)
        religa();
    TPaginaCampos::atualizaCampos();
}
