#pragma once

#include "ui/paginas/tpaginaporposicao.h"

class QLabel;
class QPushButton;

// The extension pages the condominium editors share, one row per position.

// "Configuração de numeração flexível": `edtFlexRamal` (up to 6 digits) bound
// to "NumFlexivel", and the "Gerar numeração" button (`btnCONDgerarProgramacao`).
class TPaginaFlexivel : public TPaginaPorPosicao
{
    Q_OBJECT
public:
    explicit TPaginaFlexivel(TContextoPagina& contexto);
    QPushButton* gerar() const { return fGerar; }
    // The caption band's text.
    QLabel* titulo() const { return fTitulo; }

private:
    QPushButton* fGerar = nullptr;
    QLabel* fTitulo = nullptr;
};

// "Configuração de senha de usuário": `edtSenha` (4 digits) bound to "NumSenha".
class TPaginaSenhas : public TPaginaPorPosicao
{
    Q_OBJECT
public:
    explicit TPaginaSenhas(TContextoPagina& contexto);
};
