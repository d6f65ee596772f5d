/*
 * Owns the field bindings of one page, each one parented to this object and kept in creation
 * order. Refreshing, committing and the edited check skip bindings whose control has been
 * destroyed. Key lookups are linear and return the first binding with that key. limpa deletes
 * every binding, so pointers obtained from liga or ligacao do not outlive it.
 */
#include "ui/campos/tligacoespagina.h"

TLigacaoCampo* TLigacoesPagina::liga(const TCampo& campo, QWidget* controle)
{
    auto* l = new TLigacaoCampo(campo, controle, this);
    fLigacoes << l;
    return l;
}

void TLigacoesPagina::limpa()
{
    qDeleteAll(fLigacoes);
    fLigacoes.clear();
}

void TLigacoesPagina::atualiza(const QByteArray& imagem)
{
    for (TLigacaoCampo* l : fLigacoes)
        if (l->controle())
            l->atualizaDe(imagem);
}

QList<TProblemaCampo> TLigacoesPagina::confirma(TEdicaoImagem& edicao, const QByteArray& imagem)
{
    QList<TProblemaCampo> problemas;
    // Every edited binding is tried even after a refusal, so one call reports all refused fields.
    for (TLigacaoCampo* l : fLigacoes)
        if (l->controle())
            if (const auto p = l->confirma(edicao, imagem))
                problemas << *p;
    return problemas;
}

bool TLigacoesPagina::algumEditado() const
{
    for (TLigacaoCampo* l : fLigacoes)
        if (l->controle() && l->editado())
            return true;
    return false;
}

TLigacaoCampo* TLigacoesPagina::ligacao(const QString& chave) const
{
    for (TLigacaoCampo* l : fLigacoes)
        if (l->campo().chave == chave)
            return l;
    return nullptr;
}

QWidget* TLigacoesPagina::controleDe(const QString& chave) const
{
    TLigacaoCampo* l = ligacao(chave);
    return l ? l->controle() : nullptr;
}

QStringList TLigacoesPagina::chaves() const
{
    QStringList c;
    for (TLigacaoCampo* l : fLigacoes)
        c << l->campo().chave;
    return c;
}
