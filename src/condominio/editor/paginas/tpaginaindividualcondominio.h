#pragma once

#include "ui/paginas/tpaginaindividualporposicao.h"

#include <functional>

class QComboBox;
class QLineEdit;

// "Programação individual": one extension of the cabinet, chosen by its number
// within the central, with its flexible number and password (bound to their
// fields) and its category and permission table (one byte, kept when left as
// shown). Each value is stored as soon as its field is left.
class TPaginaIndividualCondominio : public TPaginaIndividualPorPosicao
{
    Q_OBJECT
public:
    // `portaria`: the doorman's position in the cabinet, or -1; `local`: the
    // position in the cabinet of a number within the central.
    TPaginaIndividualCondominio(TContextoPagina& contexto, std::function<int()> portaria,
                                std::function<int(int)> local);

    void atualizaCampos() override;
    QList<TProblemaCampo> confirma() override;

    // The position in the cabinet of the extension shown, or -1.
    int posicaoLocal() const;
    QLineEdit* flexivel() const { return fFlexivel; }
    QLineEdit* senha() const { return fSenha; }
    QComboBox* categoria() const { return fCategoria; }
    QComboBox* tabela() const { return fTabela; }

signals:
    // A flexible number typed here was stored for `posicao` (in the cabinet).
    void flexivelGravado(int posicao);

private:
    void habilitaTabela();

    std::function<int()> fPortaria;
    std::function<int(int)> fLocal;
    QLineEdit* fFlexivel = nullptr;
    QLineEdit* fSenha = nullptr;
    QComboBox* fCategoria = nullptr;
    QComboBox* fTabela = nullptr;
    TLigacaoCampo* fLigacaoFlexivel = nullptr;
    int fPosicaoMostrada = -1;
    QString fCategoriaMostrada;
};
