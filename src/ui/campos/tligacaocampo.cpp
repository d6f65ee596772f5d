/*
 * Binds one field of an image to the widget that shows it and works out whether the user has
 * changed it. atualiza decodes the field's bytes through the codec's textoFiel: a faithful text is
 * shown normally, anything else gets a type-specific "unknown" display, and the text the control
 * then reports is saved in fMostrado. editado compares the control's current text with fMostrado,
 * so a freshly refreshed field never counts as edited. confirma applies the exit rule and hands
 * the text to TEdicaoImagem. Optional spin arrows beside a line edit mirror its number, with
 * signals blocked so the two never feed each other.
 */
#include "ui/campos/tligacaocampo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// Marks the list item that stands for a value the list cannot name.
constexpr int papelDesconhecido = Qt::UserRole + 77;

// Removes from the end so the indices still to be visited keep pointing at the same items.
void removeDesconhecidos(QComboBox* c)
{
    for (int i = c->count() - 1; i >= 0; --i)
        if (c->itemData(i, papelDesconhecido).toBool())
            c->removeItem(i);
}

// The current item texts, used to compare against the codec's options and rebuild the list only
// when they differ.
QStringList itens(const QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

} // namespace

TLigacaoCampo::TLigacaoCampo(const TCampo& campo, QWidget* controle, QObject* parent)
    : QObject(parent), fCampo(campo), fControle(controle)
{
    // A line edit keeps its placeholder, which an unknown value overwrites, and runs the exit rule
    // when editing finishes. A spin box keeps its minimum, which an unknown value lowers by one.
    if (auto* e = qobject_cast<QLineEdit*>(controle)) {
        fPlaceholderOriginal = e->placeholderText();
        connect(e, &QLineEdit::editingFinished, this, &TLigacaoCampo::aplicaSaida);
    } else if (auto* s = qobject_cast<QSpinBox*>(controle)) {
        fMinimoOriginal = s->minimum();
    } else if (auto* k = qobject_cast<QCheckBox*>(controle)) {
        // A click on an unknown value chooses a real one.
        connect(k, &QCheckBox::clicked, this, [k] { k->setTristate(false); });
    }
}

void TLigacaoCampo::acoplaSetas(QSpinBox* setas)
{
    fSetas = setas;
    // An arrow step writes the corrected number into the line edit and restores its own
    // placeholder, since a real value replaces any unknown marker. The arrows are then resynced,
    // so if corrige changes the number they jump to the corrected value instead.
    connect(setas, &QSpinBox::valueChanged, this, [this](int v) {
        if (auto* e = qobject_cast<QLineEdit*>(fControle.data())) {
            const QString t = fCampo.codec ? fCampo.codec->corrige(QString::number(v)) : QString::number(v);
            e->setText(t);
            e->setPlaceholderText(fPlaceholderOriginal);
            sincronizaSetas();
        }
    });
    if (auto* e = qobject_cast<QLineEdit*>(fControle.data()))
        connect(e, &QLineEdit::textChanged, this, [this] { sincronizaSetas(); });
}

void TLigacaoCampo::sincronizaSetas()
{
    auto* e = qobject_cast<QLineEdit*>(fControle.data());
    if (!fSetas || !e)
        return;
    bool ok = false;
    const int v = e->text().toInt(&ok);
    if (!ok)
        return;
    // Blocked so that setValue does not emit valueChanged and write the number back into the line
    // edit.
    const QSignalBlocker b(fSetas);
    fSetas->setValue(v);
}

QString TLigacaoCampo::textoAtual() const
{
    QWidget* w = fControle.data();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    // QSpinBox::text includes the special value text, so an unknown spin box reports its marker
    // rather than a number.
    if (auto* s = qobject_cast<QSpinBox*>(w))
        return s->text();
    if (auto* k = qobject_cast<QCheckBox*>(w)) {
        const QStringList o = fCampo.codec ? fCampo.codec->opcoes() : QStringList();
        // An unknown state, or a codec with fewer than two options, reports the tooltip, which
        // holds the unknown marker or is empty. Otherwise options ["Não", "Sim"] give "Sim" when
        // checked and "Não" when unchecked.
        if (k->checkState() == Qt::PartiallyChecked || o.size() < 2)
            return k->toolTip();
        return k->isChecked() ? o.at(1) : o.at(0);
    }
    return {};
}

void TLigacaoCampo::atualiza(const QByteArray& bytes)
{
    // Without a codec there is no faithful text, so the field is shown as unknown.
    const std::optional<QString> t = fCampo.codec ? fCampo.codec->textoFiel(bytes) : std::nullopt;
    fDesconhecido = !t;
    if (t)
        mostraTexto(*t);
    else
        mostraDesconhecido(bytes);
    // Recorded after the control is filled, so editado() is false right after every refresh.
    fMostrado = textoAtual();
}

void TLigacaoCampo::mostraTexto(const QString& t)
{
    QWidget* w = fControle.data();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setPlaceholderText(fPlaceholderOriginal);
        e->setText(t);
        sincronizaSetas();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // mostraTexto is called only when the codec produced a text, so fCampo.codec is non-null
        // in every branch below.
        const QSignalBlocker b(c);
        removeDesconhecidos(c);
        const QStringList o = fCampo.codec->opcoes();
        if (!o.isEmpty() && itens(c) != o) {
            c->clear();
            c->addItems(o);
        }
        const int i = c->findText(t);
        if (i >= 0)
            c->setCurrentIndex(i);
        else {
            // A caption this list lacks: shown as unknown, kept as it is.
            c->addItem(t);
            c->setItemData(c->count() - 1, true, papelDesconhecido);
            c->setCurrentIndex(c->count() - 1);
        }
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        const QSignalBlocker b(s);
        s->setSpecialValueText(QString());
        s->setMinimum(fMinimoOriginal);
        bool ok = false;
        const int v = t.toInt(&ok);
        // An out-of-range or non-numeric text is shown as unknown one step below the real minimum.
        // With min 0, max 99 and "150", the minimum becomes -1, the value -1 and the box shows
        // "150".
        if (ok && v >= s->minimum() && v <= s->maximum())
            s->setValue(v);
        else {
            fDesconhecido = true;
            s->setMinimum(fMinimoOriginal - 1);
            s->setSpecialValueText(t);
            s->setValue(s->minimum());
        }
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        const QSignalBlocker b(k);
        const QStringList o = fCampo.codec->opcoes();
        k->setTristate(false);
        k->setToolTip(QString());
        // Checked only when the text equals the second option; any other text, including the first
        // option, leaves it unchecked.
        k->setChecked(o.size() > 1 && t == o.at(1));
    }
}

void TLigacaoCampo::mostraDesconhecido(const QByteArray& bytes)
{
    const QString d = TCodecCampo::desconhecido(bytes);
    QWidget* w = fControle.data();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // The field starts empty; whatever is typed replaces the unknown value.
        e->setText(QString());
        // textoAtual is then empty, so fMostrado is empty and any typed text counts as an edit.
        e->setPlaceholderText(d);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        const QSignalBlocker b(c);
        removeDesconhecidos(c);
        const QStringList o = fCampo.codec ? fCampo.codec->opcoes() : QStringList();
        if (!o.isEmpty() && itens(c) != o) {
            c->clear();
            c->addItems(o);
        }
        // The marker is appended and flagged below the codec's options, so it is removed again by
        // the next refresh.
        c->addItem(d);
        c->setItemData(c->count() - 1, true, papelDesconhecido);
        c->setCurrentIndex(c->count() - 1);
    } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
        const QSignalBlocker b(s);
        s->setMinimum(fMinimoOriginal - 1);
        s->setSpecialValueText(d);
        s->setValue(s->minimum());
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        const QSignalBlocker b(k);
        // Tristate lets the box show a third, partial state; the constructor's click handler turns
        // tristate off as soon as the user picks a value.
        k->setTristate(true);
        k->setCheckState(Qt::PartiallyChecked);
        k->setToolTip(d);
    }
}

void TLigacaoCampo::aplicaSaida()
{
    auto* e = qobject_cast<QLineEdit*>(fControle.data());
    if (!e || !fCampo.codec)
        return;
    // An unknown value left alone stays unknown: the rule is for what was typed.
    if (fDesconhecido && e->text().isEmpty())
        return;
    const QString t = fCampo.codec->corrige(e->text());
    // Sets the text only when the rule changed it, which avoids an extra textChanged.
    if (t != e->text())
        e->setText(t);
}

std::optional<TProblemaCampo> TLigacaoCampo::confirma(TEdicaoImagem& edicao, const QByteArray& imagem)
{
    if (!editado())
        return std::nullopt;
    // The exit rule runs only on fields already edited. It may turn the text back into the shown
    // one, and the second check then finds nothing to commit.
    aplicaSaida();
    if (!editado())
        return std::nullopt;
    // On a refused text fMostrado is kept, so the field stays edited and can be committed again
    // after correction.
    if (const auto p = edicao.editaTexto(fCampo, textoAtual(), imagem))
        return p;
    fMostrado = textoAtual();
    return std::nullopt;
}

void TLigacaoCampo::defineTexto(const QString& texto)
{
    // Only line edits take the text. Neither the exit rule nor fMostrado is touched, so the field
    // now counts as edited.
    if (auto* e = qobject_cast<QLineEdit*>(fControle.data()))
        e->setText(texto);
}
