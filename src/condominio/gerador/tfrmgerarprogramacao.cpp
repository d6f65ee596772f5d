/*
 * Collects a starting physical number, a quantity and a starting flexible number, asks
 * TGeradorNumeracao::gera for the resulting assignments and writes each one into the editor
 * through the ICamposNumeracaoFlexivel reference. The constructor only lays out three digit-only
 * fields and wires the buttons. Nothing is computed until Gerar is clicked, and then the fields
 * are read as they stand. The extension list and cabinet given at construction go to the generator
 * unchanged on every click.
 */
#include "condominio/gerador/tfrmgerarprogramacao.h"

#include "condominio/paginas/tgeradornumeracao.h"
#include "link/tnotificador.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// fCampos is held as a reference, so the editor behind it must outlive this dialog, including
// through the Limpar lambda connected below.
TfrmGerarProgramacao::TfrmGerarProgramacao(ICamposNumeracaoFlexivel& campos, QStringList lista, int bastidor,
                                           QWidget* parent)
    : QDialog(parent), fCampos(campos), listaRamais(std::move(lista)), fBastidor(bastidor)
{
    setObjectName(QStringLiteral("frmGerarProgramacao"));
    setWindowTitle(QStringLiteral("Gerar numeração flexível"));
    auto* forma = new QFormLayout;
    fFisico = campo(QStringLiteral("edtNumFisicoInicial"), 3);
    fQtde = campo(QStringLiteral("edtQtdeParaGerar"), 3);
    fFlexivel = campo(QStringLiteral("edtNumFlexivelIncial"), 6);
    forma->addRow(QStringLiteral("Número físico inicial:"), fFisico);
    forma->addRow(QStringLiteral("Quantidade a gerar:"), fQtde);
    forma->addRow(QStringLiteral("Número flexível inicial:"), fFlexivel);
    fChkLimpar = new QCheckBox(QStringLiteral("Limpar todos os campos antes de gerar."));
    fChkLimpar->setObjectName(QStringLiteral("chkLimparCampos"));
    fGerar = new QPushButton(QStringLiteral("Gerar"));
    fGerar->setObjectName(QStringLiteral("btnGerar"));
    fLimpar = new QPushButton(QStringLiteral("Limpar todos campos"));
    fLimpar->setObjectName(QStringLiteral("btnLimparCampos"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(fGerar);
    botoes->addWidget(fLimpar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(forma);
    raiz->addWidget(fChkLimpar);
    raiz->addLayout(botoes);
    connect(fGerar, &QPushButton::clicked, this, &TfrmGerarProgramacao::btnGerarClick);
    connect(fLimpar, &QPushButton::clicked, this, [this] { fCampos.zeraCamposNumeracaoFlexivel(); });
}

// Makes a child edit that accepts only decimal digits, up to `digitos` characters. The validator
// is parented to the edit and freed with it. An empty text still matches the pattern, so gera can
// receive empty strings.
QLineEdit* TfrmGerarProgramacao::campo(const QString& nome, int digitos)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    e->setMaxLength(digitos);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

void TfrmGerarProgramacao::btnGerarClick()
{
    const TGeradorNumeracao::TResultado r =
        TGeradorNumeracao::gera(fFisico->text(), fQtde->text(), fFlexivel->text(), listaRamais, fBastidor);
    // On failure no field changes, even with the clear box ticked, because clearing only happens
    // after a successful generation.
    if (!r.ok()) {
        // The generator's own warning, under its own caption.
        const TNotificador::TTituloAviso titulo(windowTitle());
        TNotificador::mensagem(r.erro);
        return;
    }
    // Clearing must come before loading, or it would wipe the numbers just generated. Without the
    // box, fields outside the generated run keep their old values.
    if (fChkLimpar->isChecked())
        fCampos.zeraCamposNumeracaoFlexivel();
    for (const TGeradorNumeracao::TAtribuicao& a : r.atribuicoes)
        fCampos.localizaCampoCarregaValor(a.numFisico, a.numFlexivel);
}
