#pragma once

#include "campos/tcampo.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

// The values the user edited, by field key, in the order they were edited.
// Only these are ever written into an image: a field nobody edited keeps its
// bytes whatever its control can show. They stay here after being applied to
// the editor's image until they are sent or saved, so that closing or
// disconnecting can tell whether something typed would be lost.
class TEdicaoImagem
{
public:
    struct TEdicao
    {
        TCampo campo;
        QByteArray bytes;
    };

    // The user's value for a field (replaces an earlier one of the same key).
    void edita(const TCampo& campo, const QByteArray& bytes);
    // A typed text: the field's exit rule, then its codec over the bytes
    // `imagem` holds. A refused text records nothing and says why.
    std::optional<TProblemaCampo> editaTexto(const TCampo& campo, const QString& texto, const QByteArray& imagem);

    // `imagem` with the edits written over it.
    QByteArray previa(const QByteArray& imagem) const;
    // Writes the edits into `imagem`; they stay recorded until sent or saved.
    void aplica(QByteArray& imagem) const;
    // Forgets everything (sent whole, saved, or thrown away on purpose).
    void descarta() { fEdicoes.clear(); }
    // Forgets the given fields (sent by page, or read again from the central).
    void esquece(const QStringList& chaves);
    // Takes the edits of another set (newer ones replace older of the same key).
    void incorpora(const TEdicaoImagem& outra);

    bool vazia() const { return fEdicoes.isEmpty(); }
    int tamanho() const { return int(fEdicoes.size()); }
    bool contem(const QString& chave) const { return indice(chave) >= 0; }
    QStringList chaves() const;
    const QList<TEdicao>& edicoes() const { return fEdicoes; }

private:
    int indice(const QString& chave) const;
    QList<TEdicao> fEdicoes;
};
