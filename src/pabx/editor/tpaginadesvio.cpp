/*
 * Builds the diversion page, whose rows are bound to the extension fields `NumDesvio` and
 * `ConfigDesvio` through `fLigacoes` rather than read by hand. `atualizaCamposDesvioSigaMe`
 * prepares the links, refreshes every field from the image and re-applies the destination rule
 * without clearing. `atualizaMATDesvioSigaMe` confirms the pending edits. The mode list opens or
 * closes the destination field. `programadoDesvioEsemTelefone` is the check used before sending.
 */
#include "pabx/editor/tpaginadesvio.h"

#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/modelo/tcamposcomparaveispabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

using S = TServicosRamalPabx;

const QString TPaginaDesvio::textoSemDestino = QStringLiteral("Para enviar, programe um número de desvio!");
const QStringList TPaginaDesvio::opcoes = opcoesDesvioPabx();

TPaginaDesvio::TPaginaDesvio(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrDesvio"));
    fModelo = criaModelo(QStringLiteral("gbDesvioRamal"), 250, 130);
    auto* lbl = new QLabel(QStringLiteral("Número de destino:"), fModelo);
    lbl->setObjectName(QStringLiteral("lblNumDestinoRamal"));
    lbl->setGeometry(12, 24, 226, 20);
    auto* edt = new QLineEdit(fModelo);
    edt->setObjectName(QStringLiteral("edtNumDestinoRamal"));
    edt->setGeometry(12, 44, 226, 26);
    // The destination is limited to the stored number width, and the filter admits digits only.
    edt->setMaxLength(S::larguraNumero);
    TFiltrosTeclasPabx::aplica(edt, TFiltroTeclasPabx::Digitos);
    auto* lbl2 = new QLabel(QStringLiteral("Opções de desvio:"), fModelo);
    lbl2->setObjectName(QStringLiteral("lblOpcDesvio"));
    lbl2->setGeometry(12, 74, 226, 20);
    auto* cb = new QComboBox(fModelo);
    cb->setObjectName(QStringLiteral("cbOpcDesvio"));
    cb->addItems(opcoes);
    cb->setGeometry(12, 94, 226, 26);
    // Sets the template's field to match its initial mode.
    habilitaNumDestinoDesvio(edt, cb);
    liga(cb);
}

void TPaginaDesvio::liga(QComboBox* cb)
{
    // The user's choice (a refresh sets the list without signals).
    connect(cb, &QComboBox::currentIndexChanged, this,
            [cb] { habilitaNumDestinoDesvio(linhaDe(cb)->findChild<QLineEdit*>(), cb); });
}

void TPaginaDesvio::ligaCopia(QWidget* copia, QWidget*)
{
    if (auto* cb = qobject_cast<QComboBox*>(copia))
        liga(cb);
}

void TPaginaDesvio::habilitaNumDestinoDesvio(QLineEdit* destino, QComboBox* lista, bool limpa)
{
    if (!destino || !lista)
        return;
    // `opcaoPedeDestino` decides from the list index whether the mode diverts to a number.
    const bool aberto = S::opcaoPedeDestino(lista->currentIndex());
    if (!aberto && limpa)
        destino->clear();
    destino->setEnabled(aberto);
}

void TPaginaDesvio::preparaLigacoes()
{
    const QList<QGroupBox*> rows = linhas();
    // Two links per row (number and mode); when the count already matches, the links are kept.
    if (fLigacoes.ligacoes().size() == 2 * rows.size())
        return;
    fLigacoes.limpa();
    for (QGroupBox* linha : rows) {
        const int ramal = TCloneComponente::tag(linha);
        TPaginaPabx::liga("NumDesvio", ramal, linha->findChild<QLineEdit*>());
        TPaginaPabx::liga("ConfigDesvio", ramal, linha->findChild<QComboBox*>());
    }
}

void TPaginaDesvio::atualizaMATDesvioSigaMe() { confirmaEdicoes(); }

void TPaginaDesvio::atualizaCamposDesvioSigaMe()
{
    // The links must exist before `atualiza` can fill the fields.
    preparaLigacoes();
    fLigacoes.atualiza(imagem());
    int n = 0;
    for (QGroupBox* linha : linhas()) {
        auto* edt = linha->findChild<QLineEdit*>();
        fEditor.atualizaTituloGrupoRamal(edt, n++);
        // `false` keeps a stored destination even when the mode does not use it.
        habilitaNumDestinoDesvio(edt, linha->findChild<QComboBox*>(), false);
    }
}

bool TPaginaDesvio::programadoDesvioEsemTelefone()
{
    for (QGroupBox* linha : linhas()) {
        auto* edt = linha->findChild<QLineEdit*>();
        // A destination the page cannot name is still one.
        const TLigacaoCampo* l = fLigacoes.ligacao(TCampo::chavePosicao("NumDesvio", TCloneComponente::tag(linha)));
        // An empty field still counts as having a destination when its link holds a stored value
        // the page cannot show and the user has not edited it.
        const bool semDestino = edt->text().isEmpty() && !(l && l->desconhecido() && !l->editado());
        auto* cb = linha->findChild<QComboBox*>();
        const TLigacaoCampo* lo = fLigacoes.ligacao(TCampo::chavePosicao("ConfigDesvio", TCloneComponente::tag(linha)));
        // An unknown, unedited mode is not checked, since it is unclear whether it needs a
        // destination.
        const bool opcaoDesconhecida = lo && lo->desconhecido() && !lo->editado();
        if (semDestino && !opcaoDesconhecida && S::opcaoPedeDestino(cb->currentIndex())) {
            // The page is shown first so that the balloon points at a visible field.
            fEditor.mostraPagina(0, definicao().sub);
            fEditor.balao(edt, textoSemDestino);
            // Stops at the first row that fails.
            return true;
        }
    }
    return false;
}
