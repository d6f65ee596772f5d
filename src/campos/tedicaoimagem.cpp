/*
 * Keeps at most one entry per field key. edita drops any older entry and appends the new one, so
 * the list runs in order of last edit. editaTexto passes a text through the codec's exit rule and
 * conversion before recording. aplica and previa write the entries over an image in list order.
 */
#include "campos/tedicaoimagem.h"

int TEdicaoImagem::indice(const QString& chave) const
{
    for (int i = 0; i < fEdicoes.size(); ++i)
        if (fEdicoes.at(i).campo.chave == chave)
            return i;
    return -1;
}

void TEdicaoImagem::edita(const TCampo& campo, const QByteArray& bytes)
{
    const int i = indice(campo.chave);
    if (i >= 0)
        fEdicoes.removeAt(i);
    // Bytes past the field's width are cut off, so an entry never reaches into the following
    // bytes.
    fEdicoes.append({campo, bytes.left(campo.largura)});
}

std::optional<TProblemaCampo> TEdicaoImagem::editaTexto(const TCampo& campo, const QString& texto,
                                                        const QByteArray& imagem)
{
    if (!campo.codec)
        return TProblemaCampo{campo.chave, QStringLiteral("Campo sem conversão.")};
    const TValorCampo v = campo.codec->bytes(campo.codec->corrige(texto), campo.de(imagem));
    if (!v.ok())
        return TProblemaCampo{campo.chave, v.erro};
    edita(campo, v.bytes);
    return std::nullopt;
}

QByteArray TEdicaoImagem::previa(const QByteArray& imagem) const
{
    QByteArray r = imagem;
    aplica(r);
    return r;
}

void TEdicaoImagem::aplica(QByteArray& imagem) const
{
    for (const TEdicao& e : fEdicoes) {
        // Clipped at the image's end: a 4-byte entry at 100 over a 102-byte image writes 2 bytes,
        // and one starting at 102 or later writes nothing.
        const int n = int(qMin<qsizetype>(e.bytes.size(), imagem.size() - e.campo.endereco));
        if (e.campo.endereco < 0 || n <= 0)
            continue;
        imagem.replace(e.campo.endereco, n, e.bytes.left(n));
    }
}

void TEdicaoImagem::esquece(const QStringList& chaves)
{
    fEdicoes.removeIf([&](const TEdicao& e) { return chaves.contains(e.campo.chave); });
}

QStringList TEdicaoImagem::chaves() const
{
    QStringList l;
    for (const TEdicao& e : fEdicoes)
        l << e.campo.chave;
    return l;
}

void TEdicaoImagem::incorpora(const TEdicaoImagem& outra)
{
    for (const TEdicao& e : outra.fEdicoes)
        edita(e.campo, e.bytes);
}
