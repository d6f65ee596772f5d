#pragma once

#include "ui/campos/tligacoespagina.h"
#include "ui/editor/tpaginaeditor.h"
#include "ui/paginas/tcontextopagina.h"

#include <initializer_list>
#include <optional>

// A page whose controls are bound to fields: refreshing shows the image,
// committing writes only the fields the user edited.
class TPaginaCampos : public TPaginaEditor
{
    Q_OBJECT
public:
    TPaginaCampos(TContextoPagina& contexto, const QString& nome, const QString& titulo, QWidget* parent = nullptr);

    bool temOperacoes() const override { return true; }
    void atualizaMAT() override { confirma(); }
    void atualizaCampos() override;
    // Commits the edited fields into the image and the pending edits; the
    // texts refused stay in their controls.
    virtual QList<TProblemaCampo> confirma();
    bool algumEditado() const { return fLigacoes.algumEditado(); }

    // Commits `paginas` in order until one refuses a text of a field whose key
    // starts with `prefixo`: that page and its problem (nothing: none did).
    struct TRecusa
    {
        TPaginaCampos* pagina;
        TProblemaCampo problema;
    };
    static std::optional<TRecusa> primeiraRecusa(std::initializer_list<TPaginaCampos*> paginas, QLatin1String prefixo);

    TLigacoesPagina& ligacoes() { return fLigacoes; }
    const TLigacoesPagina& ligacoes() const { return fLigacoes; }
    QWidget* controleDe(const QString& chave) const override { return fLigacoes.controleDe(chave); }
    QStringList chaves() const { return fLigacoes.chaves(); }

    // Binds a control to parameter `nome` of `posicao` (-1: system); nothing
    // when the model has no such field.
    TLigacaoCampo* liga(const char* nome, int posicao, QWidget* controle);
    // Stores `bytes` as the field of parameter `nome` of `posicao` (a value the
    // page composes itself), as an edit not yet sent; nothing when the image
    // holds them already.
    void gravaCampo(const char* nome, int posicao, const QByteArray& bytes);

protected:
    TContextoPagina& fContexto;
    TLigacoesPagina fLigacoes;
};
