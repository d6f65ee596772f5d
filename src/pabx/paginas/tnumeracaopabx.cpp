/*
 * Splits and edits the "flexible-physical" entries of the extension list and converts digit text
 * to and from byte values. Lookups scan the list in order and return the first match.
 * atualizaListaNumFlexivel keeps one entry per physical number by replacing that extension's
 * entry.
 */
#include "pabx/paginas/tnumeracaopabx.h"

#include "imagem/tnumeroflexivel.h"

QString TNumeracaoPabx::retornaNumFlexivel(const QString& dado)
{
    const qsizetype i = dado.indexOf(QLatin1Char('-'));
    // "201-20" gives "201".
    return i < 0 ? dado : dado.left(i);
}

QString TNumeracaoPabx::retornaNumFisico(const QString& dado)
{
    const qsizetype i = dado.indexOf(QLatin1Char('-'));
    return i < 0 ? QString() : dado.mid(i + 1);
}

int TNumeracaoPabx::retornaNumFisicoCorrespondente(const QStringList& lista, const QString& texto)
{
    for (const QString& e : lista)
        if (retornaNumFlexivel(e) == texto)
            return retornaNumFisico(e).toInt();
    return 0;
}

QString TNumeracaoPabx::retornaNumFlexivelCorrespondente(const QStringList& lista, int fisico)
{
    for (const QString& e : lista) {
        bool ok = false;
        // Entries whose physical part is not a number are skipped, so 0 never matches them.
        const int f = retornaNumFisico(e).toInt(&ok);
        if (ok && f == fisico)
            return retornaNumFlexivel(e);
    }
    return {};
}

QString TNumeracaoPabx::suprimeZerosEsquerda(const QString& texto)
{
    return TNumeroFlexivel::suprimeZerosEsquerda(texto, false);
}

QString TNumeracaoPabx::bytesParaDigitos(const QByteArray& dados)
{
    QString s;
    for (char c : dados)
        if (quint8(c) != 0xFF)
            s += QString::number(quint8(c));
    return s;
}

QByteArray TNumeracaoPabx::digitosParaBytes(const QString& texto)
{
    QByteArray b;
    for (QChar c : texto) {
        // The check below 128 keeps only ASCII digits, because isDigit also accepts digits of
        // other scripts.
        if (c.isDigit() && c.unicode() < 128)
            b.append(char(c.digitValue()));
        else if (c == QLatin1Char('*') || c == QLatin1Char('#'))
            b.append(char(c.toLatin1()));
        else
            return {};
    }
    return b;
}

void TNumeracaoPabx::atualizaListaNumFlexivel(QStringList& lista, const QString& numero, int ramal)
{
    // If any entry already uses the number, including the extension's own entry, the list stays as
    // it is.
    for (const QString& e : std::as_const(lista))
        if (retornaNumFlexivel(e) == numero)
            return;
    // Only the first entry of the extension is removed before the new one is appended.
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (retornaNumFisico(lista.at(i)) == QString::number(ramal)) {
            lista.removeAt(i);
            break;
        }
    }
    lista.append(numero + QLatin1Char('-') + QString::number(ramal));
}
