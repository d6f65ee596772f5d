#pragma once

#include "ui/paginas/tpaginaporposicao.h"
#include "ui/paginas/tpaginaindividualporposicao.h"
#include "ui/paginas/tsenhasistema.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The pages of the condominium-32 editor that only this model has.

// The position whose category is held at "2-Normal": the doorman's (or -1).
using TPosicaoPortaria = std::function<int()>;

// The doorman's list offers only "2-Normal" (beside the stored value when it
// is another, which stays until the user chooses Normal).
void restringeCategoriaPortaria(TLigacaoCampo* ligacao);

// "Configuração de categoria": one list per extension.
class TPaginaCategoriaCond32 : public TPaginaPorPosicao
{
    Q_OBJECT
public:
    TPaginaCategoriaCond32(TContextoPagina& contexto, TPosicaoPortaria portaria);
    void atualizaCampos() override;

private:
    TPosicaoPortaria fPortaria;
};

// "Configurações individual de ramal".
class TPaginaIndividualCond32 : public TPaginaIndividualPorPosicao
{
    Q_OBJECT
public:
    TPaginaIndividualCond32(TContextoPagina& contexto, TPosicaoPortaria portaria);
    void atualizaCampos() override;

    QLineEdit* flexivel() const { return fFlexivel; }
    QLineEdit* senha() const { return fSenha; }
    QComboBox* categoria() const { return fCategoria; }
    QLineEdit* flash() const { return fFlash; }
    QSpinBox* setasFlash() const { return fSetas; }

private:
    TPosicaoPortaria fPortaria;
    QLineEdit* fFlexivel = nullptr;
    QLineEdit* fSenha = nullptr;
    QComboBox* fCategoria = nullptr;
    QLineEdit* fFlash = nullptr;
    QSpinBox* fSetas = nullptr;
    TLigacaoCampo* fLigacaoCategoria = nullptr;
};

// "Configurações gerais": programmer password and its confirmation, the
// doorman extension (typed by flexible number, stored by position) and its
// night mode.
class TPaginaGeralCond32 : public TPaginaCampos
{
    Q_OBJECT
public:
    TPaginaGeralCond32(TContextoPagina& contexto, std::function<bool()> conectado);
    void atualizaCampos() override;
    QStringList chavesEnviadas() const;

    QLineEdit* senha() const { return fSenhaSistema.senha(); }
    QLineEdit* confirmacao() const { return fSenhaSistema.confirmacao(); }
    QLineEdit* portaria() const { return fPortaria; }
    QCheckBox* noturno() const { return fNoturno; }

    // The programmer password as it would be sent (the stored one while the
    // field shows a value it cannot represent and nobody typed).
    QString senhaDigitada() const;
    // The doorman field packed (three bytes, FF FF FF when empty).
    QByteArray numPortaria() const { return fNumPortaria; }
    // Packs the doorman field and stores the position whose flexible number it
    // names: -1 when stored (or nothing to check), 0 when no extension has it.
    int atualizaMatRamalPortaria_sucesso();
    // Forget what was shown (a file was opened).
    void invalidaPortariaMostrada() { fPortariaMostradaValida = false; }

private:
    std::function<bool()> fConectado;
    TSenhaSistema fSenhaSistema;
    QLineEdit* fPortaria = nullptr;
    QCheckBox* fNoturno = nullptr;
    TLigacaoCampo* fLigacaoSenha = nullptr;
    QByteArray fNumPortaria;
    QString fPortariaMostrada;
    bool fPortariaMostradaValida = false;
};
