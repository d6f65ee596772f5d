/*
 * Links a page's bound controls to the editor's working image through TContextoPagina. A refresh
 * reads the image into the bindings. confirma gathers the edits into a fresh TEdicaoImagem,
 * applies them to a copy of the image, stores the copy and merges the edits into the pending ones.
 * gravaCampo does the same for a single value.
 */
#include "ui/paginas/tpaginacampos.h"

TPaginaCampos::TPaginaCampos(TContextoPagina& contexto, const QString& nome, const QString& titulo, QWidget* parent)
    : TPaginaEditor(nome, titulo, parent), fContexto(contexto)
{
}

void TPaginaCampos::atualizaCampos() { fLigacoes.atualiza(fContexto.imagem()); }

QList<TProblemaCampo> TPaginaCampos::confirma()
{
    QByteArray imagem = fContexto.imagem();
    TEdicaoImagem novas;
    const QList<TProblemaCampo> problemas = fLigacoes.confirma(novas, imagem);
    // With no edits the image is not rewritten and the pending edits are untouched, but refused
    // texts are still returned.
    if (novas.vazia())
        return problemas;
    novas.aplica(imagem);
    fContexto.defineImagem(imagem);
    if (fContexto.pendentes)
        fContexto.pendentes->incorpora(novas);
    return problemas;
}

void TPaginaCampos::gravaCampo(const char* nome, int posicao, const QByteArray& bytes)
{
    const std::optional<TCampo> campo = fContexto.campo ? fContexto.campo(nome, posicao) : std::nullopt;
    if (!campo)
        return;
    QByteArray imagem = fContexto.imagem();
    // Writing bytes equal to the current field adds no pending edit and leaves the image as it is.
    if (campo->de(imagem) == bytes)
        return;
    TEdicaoImagem novas;
    novas.edita(*campo, bytes);
    novas.aplica(imagem);
    fContexto.defineImagem(imagem);
    if (fContexto.pendentes)
        fContexto.pendentes->incorpora(novas);
}

TLigacaoCampo* TPaginaCampos::liga(const char* nome, int posicao, QWidget* controle)
{
    const std::optional<TCampo> c = fContexto.campo ? fContexto.campo(nome, posicao) : std::nullopt;
    return c ? fLigacoes.liga(*c, controle) : nullptr;
}

std::optional<TPaginaCampos::TRecusa> TPaginaCampos::primeiraRecusa(std::initializer_list<TPaginaCampos*> paginas,
                                                                   QLatin1String prefixo)
{
    // Pages after the first one that refuses are not committed at all.
    for (TPaginaCampos* p : paginas)
        for (const TProblemaCampo& problema : p->confirma())
            if (problema.chave.startsWith(prefixo))
                return TRecusa{p, problema};
    return std::nullopt;
}
