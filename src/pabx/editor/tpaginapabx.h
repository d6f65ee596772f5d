#pragma once

#include "pabx/paginas/ttabelapaginaspabx.h"

#include "ui/campos/tligacoespagina.h"
#include "ui/editor/tpaginaeditor.h"
#include "ui/paginas/tcontextopagina.h"

#include <QList>

class TTFrmProgramacaoPabx;

// One page of the PABX editor: the shared page base with the page's row of
// the PABX page table and the editor it belongs to.
//
// Whatever a page's controls can show, only what the user changed reaches the
// image: a page on fields binds its controls (ligacoes()) and commits the
// edited ones; a page still writing every control is committed through
// confirmaEdicoes(), which keeps every field whose bytes the commit would
// also have written had nothing been touched since the page was shown.
class TPaginaPabx : public TPaginaEditor
{
    Q_OBJECT
public:
    TPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* parent = nullptr);

    const TPaginaEditorPabx& definicao() const { return fDefinicao; }
    // The image, the pending edits and the fields, handed by the editor.
    void defineContexto(TContextoPagina* contexto) { fContexto = contexto; }

    // Commits the page: only the fields the user changed are written, and they
    // join the editor's pending edits.
    void confirmaEdicoes();
    // What the controls show now is the page untouched (after a refresh, or on
    // entering a page that was not refreshed).
    void marcaMostrado();
    // A page whose controls are all bound to fields.
    virtual bool naCamada() const { return false; }
    bool temLigacoes() const { return !fLigacoes.ligacoes().isEmpty(); }
    TLigacoesPagina& ligacoes() { return fLigacoes; }

protected:
    // A page on fields: binds `controle` to parameter `nome` of `porta`.
    TLigacaoCampo* liga(const char* nome, int porta, QWidget* controle);
    TContextoPagina* contexto() const { return fContexto; }
    // After a commit wrote the user's fields (`novas`): fields derived from them.
    virtual void derivaCampos(const TEdicaoImagem& novas) {}
    // Whether `novas` edit parameter `nome` of some port.
    static bool editaParametro(const TEdicaoImagem& novas, const char* nome);
    // Records as the user's edits the fields in which the image now differs from `antes`.
    void registraMudancas(const QByteArray& antes);
    // Binds the controls (rows are cloned after the page was made).
    virtual void preparaLigacoes() {}
    // The working image.
    static QByteArray imagem();

    TTFrmProgramacaoPabx& fEditor;
    TLigacoesPagina fLigacoes;

private:
    void confirmaLigacoes();
    QByteArray simulaConfirmacao();
    void guardaIntocada(const QByteArray& imagem);

    const TPaginaEditorPabx& fDefinicao;
    TContextoPagina* fContexto = nullptr;
    // The image as committing the untouched page leaves it (compressed).
    QByteArray fIntocada;
};
