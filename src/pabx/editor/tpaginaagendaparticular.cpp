/*
 * Builds the private speed-dial page as one template group box holding a label and a digit-only
 * field per contact, each field tagged with its index. Saving and loading walk every row group
 * from linhas(). Fields are matched to contacts by their tags, and each group to its extension by
 * the group's tag, through TServicosRamalPabx on the CPU's E2Prom.
 */
#include "pabx/editor/tpaginaagendaparticular.h"

#include "pabx/editor/tfiltroteclaspabx.h"
#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/paginas/tservicosramalpabx.h"
#include "pabx/tcpupabx.h"
#include "ui/clonagem/tclonecomponente.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

using S = TServicosRamalPabx;

TPaginaAgendaParticular::TPaginaAgendaParticular(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao,
                                                 QWidget* parent)
    : TPaginaPabx(editor, definicao, parent)
{
    criaScroll(QStringLiteral("scrAgendaParticular"));
    fModelo = criaModelo(QStringLiteral("gbAgendaParticularRamal"), 250, 290);
    for (int k = 0; k < S::qtdeContatos; ++k) {
        auto* lbl = new QLabel(QStringLiteral("Contato %1:").arg(k + 1), fModelo);
        lbl->setObjectName(QStringLiteral("lblContato%1Ramal").arg(k + 1));
        lbl->setGeometry(12, 28 + k * 28, 70, 24);
        auto* edt = new QLineEdit(fModelo);
        edt->setObjectName(QStringLiteral("edtContato%1Ramal").arg(k + 1));
        // The tag, not the child order, decides which contact a field holds.
        TCloneComponente::setTag(edt, k);
        edt->setGeometry(84, 27 + k * 28, 154, 26);
        edt->setMaxLength(S::larguraNumero);
        TFiltrosTeclasPabx::aplica(edt, TFiltroTeclasPabx::Digitos);
    }
}

QList<QLineEdit*> TPaginaAgendaParticular::contatos(const QWidget* grupo)
{
    QList<QLineEdit*> l = grupo ? grupo->findChildren<QLineEdit*>() : QList<QLineEdit*>();
    // stable_sort keeps fields with equal tags in child order.
    std::stable_sort(l.begin(), l.end(),
                     [](QLineEdit* a, QLineEdit* b) { return TCloneComponente::tag(a) < TCloneComponente::tag(b); });
    return l;
}

void TPaginaAgendaParticular::atualizaMATagendaParticular()
{
    for (QGroupBox* linha : linhas()) {
        QStringList textos;
        for (QLineEdit* e : contatos(linha))
            textos << e->text();
        // The group's tag picks the extension whose agenda receives the texts.
        S::gravaAgendaParticular(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha), textos);
    }
}

void TPaginaAgendaParticular::atualizaCamposAgendaParticular()
{
    int n = 0;
    for (QGroupBox* linha : linhas()) {
        const QStringList lidos = S::carregaAgendaParticular(fEditor.cpu().E2Prom(), TCloneComponente::tag(linha));
        const QList<QLineEdit*> campos = contatos(linha);
        // value() gives an empty text when fewer entries were read than there are fields.
        for (int k = 0; k < campos.size(); ++k)
            campos.at(k)->setText(lidos.value(k));
        // The group's title is refreshed from its first field and its row position n.
        if (!campos.isEmpty())
            fEditor.atualizaTituloGrupoRamal(campos.first(), n);
        ++n;
    }
}
