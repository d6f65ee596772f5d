/*
 * Shows a field's bytes as a page would and captions where it lives; chavePosicao builds the keys
 * "Nome", "Nome[p]" or "Nome[bN:p]", and posicaoDaChave takes the position back out of them.
 */
#include "campos/tcampo.h"

QString TCampo::mostra(const QByteArray& bytes) const
{
    const QString t = bytes.isEmpty() ? QString()
                      : codec      ? codec->texto(bytes)
                                   : QString::fromLatin1(bytes.toHex(' ').toUpper());
    return t.isEmpty() ? QStringLiteral("(vazio)") : t;
}

QString TCampo::onde() const { return pagina + QStringLiteral(" | ") + linha + QStringLiteral(" | ") + parametro; }

QString TCampo::chavePosicao(const char* nome, int posicao, int bastidor)
{
    const QString n = QString::fromLatin1(nome);
    if (posicao < 0)
        return n;
    if (bastidor < 0)
        return QStringLiteral("%1[%2]").arg(n).arg(posicao);
    return QStringLiteral("%1[b%2:%3]").arg(n).arg(bastidor).arg(posicao);
}

int TCampo::posicaoDaChave(const QString& chave)
{
    // For "Nome[b2:105]" a ':' before ']' starts the number, giving 105; in "Nome[25]" it starts
    // after '[', giving 25; no brackets or a text that is not an integer gives -1.
    const qsizetype f = chave.indexOf(QLatin1Char(']'));
    qsizetype a = chave.indexOf(QLatin1Char(':'));
    if (a < 0 || a > f)
        a = chave.indexOf(QLatin1Char('['));
    if (a < 0 || f <= a)
        return -1;
    bool ok = false;
    const int p = chave.mid(a + 1, f - a - 1).toInt(&ok);
    return ok ? p : -1;
}
