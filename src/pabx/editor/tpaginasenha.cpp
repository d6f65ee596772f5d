/*
 * Edits the four-digit password of each extension. The constructor builds one template group box
 * holding a digit-only field, and edits() gathers every copy of that field by its object name.
 * atualizaCamposSenhas reads each password from the CPU's E2Prom into its field, and
 * atualizaMATsenhas writes them back, with portaDe giving the port of each field.
 * CamposSenhasIncompletos checks this page's fields and then the individual page's field, and
 * stops at the first incomplete one after showing its page and a balloon.
 */
#include "pabx/editor/tpaginasenha.h"

#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/tcpupabx.h"

#include <QLabel>
#include <QLineEdit>

TPaginaSenha::TPaginaSenha(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrSenha"));
    fModelo = criaModelo(QStringLiteral("gbSenhaRamal"), 240, 84);
    auto* lbl = new QLabel(QStringLiteral("Senha:"), fModelo);
    lbl->setObjectName(QStringLiteral("lblSenhaRamal"));
    lbl->setGeometry(14, 36, 110, 24);
    auto* edt = new QLineEdit(fModelo);
    edt->setObjectName(QStringLiteral("edtSenhaRamal"));
    edt->setGeometry(128, 34, 90, 26);
    // With the digit filter, the field holds at most four digits.
    // TConversoesRamalPabx::senhaIncompleta decides which shorter values count as incomplete.
    edt->setMaxLength(4);
    TFiltrosTeclasPabx::aplica(edt, TFiltroTeclasPabx::Digitos);
}

QList<QLineEdit*> TPaginaSenha::edits() const { return controles<QLineEdit>(QStringLiteral("edtSenhaRamal")); }

void TPaginaSenha::atualizaMATsenhas()
{
    for (QLineEdit* e : edits())
        TConversoesRamalPabx::gravaSenha(fEditor.cpu().E2Prom(), portaDe(e), e->text());
}

void TPaginaSenha::atualizaCamposSenhas()
{
    int n = 0;
    for (QLineEdit* e : edits()) {
        e->setText(TConversoesRamalPabx::leSenha(fEditor.cpu().E2Prom(), portaDe(e)));
        // n follows the order that edits() returns, so each field's group title gets that field's
        // position.
        fEditor.atualizaTituloGrupoRamal(e, n++);
    }
}

bool TPaginaSenha::senhaIncompleta(QLineEdit* edit)
{
    if (!edit || !TConversoesRamalPabx::senhaIncompleta(edit->text()))
        return false;
    // The individual page's field goes through the same check, and its object name picks the page
    // to show: 21 for that field and 1 for this page's fields.
    const bool individual = edit->objectName() == QLatin1String("edtSenhaRamalInd");
    fEditor.mostraPagina(0, individual ? 21 : 1);
    fEditor.balao(edit, QStringLiteral("Senha deve ter 4 dígitos!"), duracaoBalaoMs);
    edit->setFocus();
    return true;
}

bool TPaginaSenha::CamposSenhasIncompletos()
{
    for (QLineEdit* e : edits())
        if (senhaIncompleta(e))
            return true;
    // If findChild finds no such field it returns null, and senhaIncompleta then answers false.
    return senhaIncompleta(fEditor.findChild<QLineEdit*>(QStringLiteral("edtSenhaRamalInd")));
}
