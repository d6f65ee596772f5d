/*
 * Builds the alarm page as a template row holding a time picker and an options list, copied for
 * each extension. Each row's tag is the extension. `atualizaCamposDespertador` reads a
 * `TDespertador` (option, hour, minute) per row from `E2Prom`. `atualizaMATdespertador` writes the
 * list index, hour and minute back.
 */
#include "pabx/editor/tpaginadespertador.h"

#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QComboBox>
#include <QLabel>
#include <QTimeEdit>

using S = TServicosRamalPabx;

const QStringList TPaginaDespertador::opcoes = {
    QStringLiteral("Desabilitado"),        QStringLiteral("No mesmo dia"),
    QStringLiteral("No dia seguinte"),     QStringLiteral("De segunda a sexta"),
    QStringLiteral("De segunda a sábado"), QStringLiteral("Todos os dias")};

TPaginaDespertador::TPaginaDespertador(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                                       QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrDespertador"));
    fModelo = criaModelo(QStringLiteral("gbDespertadorRamal"), 250, 124);
    auto* lbl = new QLabel(QStringLiteral("Horário:"), fModelo);
    lbl->setObjectName(QStringLiteral("lblHorarioRamal"));
    lbl->setGeometry(12, 24, 226, 20);
    // The time picker comes from `criaHorario` so that it can be cloned with the rest of the row.
    criaHorario(fModelo, QStringLiteral("dtHorarioRamal"))->setGeometry(12, 44, 90, 26);
    auto* lbl2 = new QLabel(QStringLiteral("Opções de despertar:"), fModelo);
    lbl2->setObjectName(QStringLiteral("lblOpcoesDespertadorRamal"));
    lbl2->setGeometry(12, 74, 226, 20);
    auto* cb = new QComboBox(fModelo);
    cb->setObjectName(QStringLiteral("cbOpcoesDespertadorRamal"));
    cb->addItems(opcoes);
    cb->setGeometry(12, 94, 226, 26);
}

QTimeEdit* TPaginaDespertador::criaHorario(QWidget* pai, const QString& nome)
{
    // Rows are copies of the template: the cloner must know how to make a time picker.
    static const bool registrado = [] {
        TCloneComponente::registraClasse<QTimeEdit>();
        return true;
    }();
    // The static initializer runs once per process, so the class is registered once however many
    // pickers are made.
    Q_UNUSED(registrado);
    auto* dt = new QTimeEdit(pai);
    dt->setObjectName(nome);
    // A 24-hour display with minutes only; the seconds are not stored.
    dt->setDisplayFormat(QStringLiteral("HH:mm"));
    dt->setTime(QTime(0, 0));
    return dt;
}

void TPaginaDespertador::atualizaMATdespertador()
{
    for (QGroupBox* linha : linhas()) {
        const QTime t = linha->findChild<QTimeEdit*>()->time();
        S::gravaDespertador(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha),
                            {linha->findChild<QComboBox*>()->currentIndex(), t.hour(), t.minute()});
    }
}

void TPaginaDespertador::atualizaCamposDespertador()
{
    int n = 0;
    for (QGroupBox* linha : linhas()) {
        const S::TDespertador d = S::carregaDespertador(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha));
        // The stored option selects the list item by position.
        linha->findChild<QComboBox*>()->setCurrentIndex(d.opcao);
        auto* dt = linha->findChild<QTimeEdit*>();
        // Clamping keeps the `QTime` valid: a stored hour of 30 shows as 23 and a minute of 75 as
        // 59.
        dt->setTime(QTime(qBound(0, d.hora, 23), qBound(0, d.minuto, 59)));
        // `n` numbers the rows in order for their captions.
        fEditor.atualizaTituloGrupoRamal(dt, n++);
    }
}
