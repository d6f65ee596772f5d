/*
 * Builds the permission-tables page as five group boxes of eight six-digit fields each. Every
 * field is tagged with its entry index and bound to the "TabPermissoes" parameter through that
 * tag. religa rebuilds those bindings from the tags, and entrada finds a field by tag rather than
 * by its place in fEntradas.
 */
#include "condominio/editor/paginas/tpaginapermissoescondominio.h"

#include "ui/clonagem/tclonecomponente.h"
#include "ui/paginas/tcamposdigitos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TPaginaPermissoesCondominio::TPaginaPermissoesCondominio(TContextoPagina& contexto)
    : TPaginaCampos(contexto, QStringLiteral("tsSenhaTabPermissoes"), QStringLiteral("Tabelas de permissões"))
{
    auto* grp = new QGroupBox(QStringLiteral("Tabelas de permissões"), this);
    grp->setObjectName(QStringLiteral("grpTabelaDePermissoes"));
    grp->setGeometry(10, 40, largura - 20, 300);
    for (int t = 1; t <= 5; ++t) {
        auto* gt = new QGroupBox(QStringLiteral("Tabela %1").arg(t), grp);
        gt->setObjectName(QStringLiteral("gbTabela%1").arg(t));
        gt->setGeometry(10 + (t - 1) * 150, 24, 144, 264);
        for (int e = 1; e <= 8; ++e) {
            auto* l = new QLabel(QString::number(e), gt);
            l->setGeometry(8, 20 + (e - 1) * 30, 16, 22);
            QLineEdit* ed = campoDigitos(gt, QStringLiteral("edtTabelaPermissao%1_%2").arg(t).arg(e), 6);
            ed->setGeometry(28, 20 + (e - 1) * 30, 106, 22);
            // Tag is 10 x (t - 1) + (e - 1). Table 2, entry 3 gets 12, so tags 8 and 9 of each ten
            // never occur.
            TCloneComponente::setTag(ed, 10 * (t - 1) + (e - 1));
            fEntradas << ed;
        }
    }
    religa();
}

void TPaginaPermissoesCondominio::religa()
{
    // The bindings are dropped and made again from the tags, so the same fields follow the cabinet
    // the context names at the time of the call.
    fLigacoes.limpa();
    for (QLineEdit* e : fEntradas)
        liga("TabPermissoes", TCloneComponente::tag(e), e);
}

QLineEdit* TPaginaPermissoesCondominio::entrada(int indice) const
{
    // Linear search by tag, so indice is an entry tag such as 12, not a list position. A value no
    // field carries, such as 8, gives null.
    for (QLineEdit* e : fEntradas)
        if (TCloneComponente::tag(e) == indice)
            return e;
    return nullptr;
}
