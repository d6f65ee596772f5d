/*
 * Manages the secretary page: each row's list offers flexible extension numbers, and an empty
 * first item means none. `atualizaCamposChegeSec` selects the stored secretary in every list. It
 * then runs the two rules: `cbChefSecRamalChange` disables the lists of rows chosen as someone's
 * secretary. `cbChefSecRamalExit` takes extensions that have a secretary out of the other lists.
 * The same rules run when the user changes a list and when it loses focus. `atualizaMATChefeSec`
 * writes physical numbers back and, when the editor is connected, updates the boss direct-access
 * flags. `derivaCampos` does that too after a `NumChefeSecretaria` edit.
 */
#include "pabx/editor/tpaginachefesec.h"

#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QSignalBlocker>

TPaginaChefeSec::TPaginaChefeSec(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                                 QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrChefeSec"));
    fModelo = criaModelo(QStringLiteral("gbChefeSecRamal"), 240, 84);
    auto* lbl = new QLabel(QStringLiteral("Ramal secretária:"), fModelo);
    lbl->setObjectName(QStringLiteral("lblChefSecRamal"));
    lbl->setGeometry(14, 36, 110, 24);
    auto* cb = new QComboBox(fModelo);
    cb->setObjectName(QStringLiteral("cbChefSecRamal"));
    cb->setGeometry(128, 34, 90, 26);
    liga(cb);
}

void TPaginaChefeSec::liga(QComboBox* cb)
{
    connect(cb, &QComboBox::currentIndexChanged, this, [this] { cbChefSecRamalChange(); });
    // The page filters the list's events so that losing focus runs `cbChefSecRamalExit`.
    cb->installEventFilter(this);
}

void TPaginaChefeSec::ligaCopia(QWidget* copia, QWidget*)
{
    if (auto* cb = qobject_cast<QComboBox*>(copia))
        liga(cb);
}

bool TPaginaChefeSec::eventFilter(QObject* o, QEvent* e)
{
    // Opening the drop-down list is not leaving it.
    if (e->type() == QEvent::FocusOut && qobject_cast<QComboBox*>(o)
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
        cbChefSecRamalExit();
    // The event is never swallowed: the base filter still sees it.
    return TPaginaPabx::eventFilter(o, e);
}

QList<QComboBox*> TPaginaChefeSec::combos() const { return controles<QComboBox>(QStringLiteral("cbChefSecRamal")); }

QString TPaginaChefeSec::flexivelDaLinha(const QWidget* controle)
{
    // The row's number is the caption text after its first space, so a caption "X 21" gives "21";
    // a caption without a space gives an empty string.
    const QString leg = TCloneComponente::legenda(linhaDe(controle));
    const qsizetype i = leg.indexOf(QLatin1Char(' '));
    return i < 0 ? QString() : leg.mid(i + 1);
}

void TPaginaChefeSec::carregaChefeSecretaria(QComboBox* combo, int ramal, const QString& proprio)
{
    // The blocker stops refilling and selecting from running the change rule; the callers run it
    // afterwards.
    const QSignalBlocker bloqueio(combo);
    const QStringList& flex = fEditor.cpu().EndFlexivelRamais();
    QString fora = proprio;
    // Only when a number is given is the list rebuilt: the empty "none" item first, then every
    // flexible number.
    if (!proprio.isEmpty()) {
        combo->clear();
        combo->addItem(QString());
        for (const QString& e : flex)
            combo->addItem(TNumeracaoPabx::retornaNumFlexivel(e));
    } else {
        fora = flexivelDaLinha(combo);
    }
    const int i = combo->findText(fora);
    // `i > 0` keeps the "none" item at index 0 from ever being removed.
    if (!fora.isEmpty() && i > 0)
        combo->removeItem(i);
    // A stored 0 means no secretary, and leaves the text empty.
    const int sec = TConversoesRamalPabx::leChefeSecretaria(fEditor.cpu().E2Prom(), ramal);
    const QString texto = sec ? TNumeracaoPabx::retornaNumFlexivelCorrespondente(flex, sec) : QString();
    const int j = texto.isEmpty() ? -1 : combo->findText(texto);
    // A secretary not found in the list, or none at all, selects "none".
    combo->setCurrentIndex(j > 0 ? j : 0);
}

void TPaginaChefeSec::atualizaCamposChegeSec()
{
    int n = 0;
    for (QComboBox* cb : combos()) {
        fEditor.atualizaTituloGrupoRamal(cb, n++);
        // Called without a number, so the list's current items are kept and only the row's own
        // number is taken out.
        carregaChefeSecretaria(cb, portaDe(cb));
        // This covers all lists, so after the last row every list reflects every choice.
        cbChefSecRamalChange();
    }
    cbChefSecRamalExit();
}

void TPaginaChefeSec::gravaChefeSecretaria(int ramal, QComboBox* combo)
{
    // "None" is stored as 0; otherwise the flexible number is turned back into the physical one.
    const int fisico = combo->currentText().isEmpty()
                           ? 0
                           : TNumeracaoPabx::retornaNumFisicoCorrespondente(fEditor.cpu().EndFlexivelRamais(),
                                                                            combo->currentText());
    TConversoesRamalPabx::gravaChefeSecretaria(fEditor.cpu().E2Prom(), ramal, fisico);
}

void TPaginaChefeSec::atualizaMATChefeSec()
{
    for (QComboBox* cb : combos())
        gravaChefeSecretaria(portaDe(cb), cb);
    // Runs after every row has been written, so the flags follow the full set of pairs.
    atualizaAcessoDiretoChefe();
}

void TPaginaChefeSec::derivaCampos(const TEdicaoImagem& novas)
{
    // Only an edit that touched `NumChefeSecretaria` changes the access flags.
    if (!editaParametro(novas, "NumChefeSecretaria"))
        return;
    // The image is taken before and after, so the flag changes are recorded as edits.
    const QByteArray antes = imagem();
    atualizaAcessoDiretoChefe();
    registraMudancas(antes);
}

void TPaginaChefeSec::atualizaAcessoDiretoChefe()
{
    if (!fEditor.conectado())
        return;
    TConversoesRamalPabx::atualizaAcessoDiretoChefe(fEditor.cpu().E2Prom(), fEditor.cpu().EndFisicoRamais());
}

void TPaginaChefeSec::cbChefSecRamalChange()
{
    const QList<QComboBox*> lista = combos();
    const QList<QGroupBox*> rows = linhas();
    // There is one mark per physical extension, 'T' meaning enabled. The mark for row k turns 'F'
    // when another row chose row k's extension. For example, if the row with port 7 picks a number
    // whose physical is 5, the row tagged 5 is disabled.
    QString m(fEditor.cpu().EndFisicoRamais().size(), QLatin1Char('T'));
    for (QComboBox* cb : lista) {
        const QString t = cb->currentText();
        const int s = t.isEmpty()
                          ? 0
                          : TNumeracaoPabx::retornaNumFisicoCorrespondente(fEditor.cpu().EndFlexivelRamais(), t);
        const int b = portaDe(cb);
        for (int k = 0; k < rows.size(); ++k) {
            const int tag = TCloneComponente::tag(rows.at(k));
            // `tag != b` keeps a row that chose itself from disabling itself.
            if (tag != b && tag == s && k < m.size())
                m[k] = QLatin1Char('F');
        }
    }
    for (int k = 0; k < lista.size(); ++k)
        lista.at(k)->setEnabled(k >= m.size() || m.at(k) == QLatin1Char('T'));
}

void TPaginaChefeSec::cbChefSecRamalExit()
{
    const QList<QComboBox*> lista = combos();
    // The pairs are read before any list changes, so removing items from one list does not alter
    // what the later lists are compared against.
    struct Par { QString chefe, sec; };
    QList<Par> pares;
    for (QComboBox* cb : lista)
        pares << Par{flexivelDaLinha(cb), cb->currentText()};
    const QStringList& flex = fEditor.cpu().EndFlexivelRamais();
    bool limpou = false;
    for (QComboBox* c : lista) {
        // Signals are blocked while items move; a cleared selection is answered once, at the end,
        // through `limpou`.
        const QSignalBlocker bloqueio(c);
        for (int i = 0; i < pares.size(); ++i) {
            const Par& p = pares.at(i);
            if (p.chefe.isEmpty())
                continue;
            // A row that has a secretary is taken out of every list, except for the "none" item.
            if (p.chefe != p.sec && !p.sec.isEmpty()) {
                const int k = c->findText(p.chefe);
                if (k > 0) {
                    // Taking away the chosen item leaves "none", as the list shows.
                    if (c->currentIndex() == k) {
                        c->setCurrentIndex(0);
                        limpou = true;
                    }
                    c->removeItem(k);
                }
            }
            // A row without a secretary returns to every list that lacks it, except its own row
            // (its physical number equals that list's port).
            if (p.sec.isEmpty() && c->findText(p.chefe) < 0
                && TNumeracaoPabx::retornaNumFisicoCorrespondente(flex, p.chefe) != portaDe(c)) {
                // Inserting at i + 1 keeps the numbers in row order after "none"; when that
                // position is past the end, the number is appended.
                if (i < pares.size() - 1 && i + 1 <= c->count())
                    c->insertItem(i + 1, p.chefe);
                else
                    c->addItem(p.chefe);
            }
        }
    }
    // A removed selection can free a row, so the disable rule runs again.
    if (limpou)
        cbChefSecRamalChange();
}
