/*
 * Builds two per-position pages on the cloned-row base. Each page puts one digits-only edit in the
 * 120x46 template row and binds it to its parameter. The flexible-numbering page also adds a
 * button at its top right.
 */
#include "ui/paginas/tpaginasnumeracao.h"

#include "ui/paginas/tcamposdigitos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TPaginaFlexivel::TPaginaFlexivel(TContextoPagina& contexto)
    : TPaginaPorPosicao(contexto, QStringLiteral("tsFlexivel"), QStringLiteral("Configuração de numeração flexível"),
                        QStringLiteral("scrFlexivel"), QStringLiteral("gbFlexRamal"), 120, 46)
{
    // Keeps the first QLabel found among the page's children at this point.
    fTitulo = findChild<QLabel*>();
    campoDigitos(modelo(), QStringLiteral("edtFlexRamal"), 6)->setGeometry(8, 18, 104, 22);
    defineCampo(QStringLiteral("edtFlexRamal"), "NumFlexivel");
    fGerar = new QPushButton(QStringLiteral("Gerar numeração"), this);
    fGerar->setObjectName(QStringLiteral("btnCONDgerarProgramacao"));
    // The button sits 170 px in from the page's right edge and is 150 px wide.
    fGerar->setGeometry(largura - 170, 3, 150, 24);
}

TPaginaSenhas::TPaginaSenhas(TContextoPagina& contexto)
    : TPaginaPorPosicao(contexto, QStringLiteral("tsSenha"), QStringLiteral("Configuração de senha de usuário"),
                        QStringLiteral("scrSenha"), QStringLiteral("gbSenha"), 120, 46)
{
    campoDigitos(modelo(), QStringLiteral("edtSenha"), 4)->setGeometry(8, 18, 104, 22);
    defineCampo(QStringLiteral("edtSenha"), "NumSenha");
}
