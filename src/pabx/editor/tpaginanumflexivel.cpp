/*
 * Builds the flexible-number page and keeps the editor's EndFlexivelRamais list in step with the
 * image. Loading reads each row's number into its field and rebuilds the list as number-port
 * entries. Writing clears the list and lets each stored number re-enter it. Two checks refuse a
 * zero or repeated number: one covers this page's rows, the other the individual extension page's
 * field. Each shows the page it checked and a balloon on the field at fault.
 */
#include "pabx/editor/tpaginanumflexivel.h"

#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/tcpupabx.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString textoZero = QStringLiteral("Não é permitido programar número igual a zero!");
const QString textoRepetido = QStringLiteral("Número flexível já existe!");
// Sub-page of the individual extension page, shown when its own field fails the check.
constexpr int subIndividual = 21;
} // namespace

TPaginaNumFlexivel::TPaginaNumFlexivel(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                                       QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrFlexivel"));
    fModelo = criaModelo(QStringLiteral("gbFlexRamal"), 240, 84);
    auto* lbl = new QLabel(QStringLiteral("Número flexível:"), fModelo);
    lbl->setObjectName(QStringLiteral("lblFlexRamal"));
    lbl->setGeometry(14, 36, 110, 24);
    auto* edt = new QLineEdit(fModelo);
    edt->setObjectName(QStringLiteral("edtFlexRamal"));
    edt->setGeometry(128, 34, 90, 26);
    edt->setMaxLength(4);
    TFiltrosTeclasPabx::aplica(edt, TFiltroTeclasPabx::Digitos);
}

// The rows' fields, gathered by object name; each field's port comes from portaDe.
QList<QLineEdit*> TPaginaNumFlexivel::edits() const { return controles<QLineEdit>(QStringLiteral("edtFlexRamal")); }

void TPaginaNumFlexivel::gravaNumFlexivel(int ramal, QLineEdit* edit)
{
    TCpuPabx& cpu = fEditor.cpu();
    const QString n = TConversoesRamalPabx::gravaNumFlexivel(cpu.E2Prom(), ramal, edit->text());
    // Only a non-empty returned number enters EndFlexivelRamais for this extension, so the
    // callers' cleared list gains at most one entry per call.
    if (!n.isEmpty())
        TNumeracaoPabx::atualizaListaNumFlexivel(cpu.EndFlexivelRamais(), n, ramal);
}

void TPaginaNumFlexivel::atualizaMATnumFlexivel()
{
    // Cleared first so that after the loop the list holds only what this commit stored, not
    // entries left from an earlier load.
    fEditor.cpu().EndFlexivelRamais().clear();
    for (QLineEdit* e : edits())
        gravaNumFlexivel(portaDe(e), e);
}

void TPaginaNumFlexivel::atualizaCamposNumFlexivelElistaNumFlexivel()
{
    TCpuPabx& cpu = fEditor.cpu();
    cpu.EndFlexivelRamais().clear();
    for (QLineEdit* e : edits()) {
        const int ramal = portaDe(e);
        const QString t = TConversoesRamalPabx::leNumFlexivel(cpu.E2Prom(), ramal);
        e->setText(t);
        // Entries have the form number-port, for example "201-3" for number 201 on port 3; an
        // empty field still adds "-3".
        cpu.EndFlexivelRamais() << t + QLatin1Char('-') + QString::number(ramal);
    }
}

// Numbers are compared as they would be stored: "0201" and "201" are one
// number, and an empty field stands for its physical number. The balloon shows
// whether connected or not, so that a refused page switch never goes unexplained.
bool TPaginaNumFlexivel::numsFlexiveisRepetidos()
{
    const QList<QLineEdit*> lista = edits();
    QList<QPair<int, QString>> campos;
    for (QLineEdit* e : lista)
        campos << qMakePair(portaDe(e), e->text());
    // The pairs keep the order of lista, so v.indice below indexes the same field that was judged.
    const auto v = TConversoesRamalPabx::verificaNumerosFlexiveis(campos);
    if (v.problema == TConversoesRamalPabx::TProblemaNumeracao::Nenhum)
        return false;
    // The page is shown before the balloon so that the refused field is visible when the page
    // switch is refused.
    fEditor.mostraPagina(0, definicao().sub);
    fEditor.balao(lista.at(v.indice),
                  v.problema == TConversoesRamalPabx::TProblemaNumeracao::Zero ? textoZero : textoRepetido);
    return true;
}

bool TPaginaNumFlexivel::numsFlexiveisRepetidos_daProgIndividual()
{
    // The individual extension page's fields, when that page is present.
    auto* edt = fEditor.findChild<QLineEdit*>(QStringLiteral("edtFlexRamalInd"));
    auto* cb = fEditor.findChild<QComboBox*>(QStringLiteral("cbNumFisicoRamalIndividual"));
    // toInt gives 0 for a missing combo or a text that is not a number, which the guard below
    // treats as no extension chosen.
    const int escolhido = cb ? cb->currentText().toInt() : 0;
    // A page that never showed an extension writes nothing, so it holds no number.
    if (!edt || escolhido == 0 || fEditor.ramalIndividualAnterior == 0)
        return false;
    const char* falha = nullptr;
    // An empty field is never refused as zero; a text that suprimeZerosEsquerda reduces to "0" is.
    if (!edt->text().isEmpty() && TNumeracaoPabx::suprimeZerosEsquerda(edt->text()) == QLatin1String("0")) {
        falha = "zero";
    } else {
        // The chosen port's own row on this page is skipped, because the individual field replaces
        // that row's number rather than repeating it.
        const QString meu = TConversoesRamalPabx::numFlexivelArmazenado(edt->text(), escolhido);
        for (QLineEdit* e : edits())
            if (portaDe(e) != escolhido && TConversoesRamalPabx::numFlexivelArmazenado(e->text(), portaDe(e)) == meu)
                falha = "repetido";
    }
    if (!falha)
        return false;
    // Shows the individual extension page, not this one, because the offending field lives there.
    fEditor.mostraPagina(0, subIndividual);
    fEditor.balao(edt, qstrcmp(falha, "zero") == 0 ? textoZero : textoRepetido);
    return true;
}
