/*
 * Turns the text typed on the terminal page into a command letter and its data bytes, or reports
 * through the optional `erro` the first group that is malformed.
 */
#include "pabx/paginas/tterminalpabx.h"

std::optional<TTerminalPabx::TPacoteDigitado> TTerminalPabx::interpreta(const QString& texto, QString* erro)
{
    auto falha = [erro](const QString& m) {
        if (erro)
            *erro = m;
        return std::nullopt;
    };
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return falha(QStringLiteral("Entre com os dados!"));
    QByteArray bytes;
    qsizetype pos = 0;
    while (pos < t.size()) {
        if (t.at(pos).isSpace()) {
            ++pos;
            continue;
        }
        if (t.at(pos) != QLatin1Char('['))
            return falha(QStringLiteral("Dado inválido: \"%1\". Insira o dado em hexa separados por [ ]. "
                                        "Ex. Enviar 6A coloque [6A].")
                             .arg(t.mid(pos)));
        const qsizetype fim = t.indexOf(QLatin1Char(']'), pos + 1);
        if (fim < 0)
            return falha(QStringLiteral("Falta o \"]\" que fecha \"%1\".").arg(t.mid(pos)));
        const QString grupo = t.mid(pos + 1, fim - pos - 1).trimmed();
        bool ok = false;
        const qulonglong v = grupo.toULongLong(&ok, 16);
        // An empty group such as "[]" fails the conversion, and an explicit sign is refused as
        // well.
        if (!ok || grupo.startsWith(QLatin1Char('+')) || grupo.startsWith(QLatin1Char('-')))
            return falha(QStringLiteral("'%1' não é um valor hexadecimal válido.").arg(grupo));
        // Only the low byte is kept, so "[1FF]" yields FF.
        bytes.append(char(v & 0xFF));
        pos = fim + 1;
    }
    // The trimmed text is non-empty and every non-space character either starts a group that
    // appends a byte or ends the call with a failure, so `bytes` holds at least one byte here.
    return TPacoteDigitado{bytes.at(0), bytes.mid(1)};
}
