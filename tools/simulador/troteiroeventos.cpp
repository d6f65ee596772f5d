/*
 * Reads a script of status events from text. Each line that is neither blank nor a '#' comment
 * becomes a delay in milliseconds plus a byte string. carregar reads the file and hands its
 * contents to interpretar. interpretar stops at the first bad line and reports its 1-based line
 * number.
 */
#include "troteiroeventos.h"

#include <QFile>

namespace {

bool hexa(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Parses "500 15 04 \"3345\"" into the delay and the bytes; false on any error.
bool linhaDeEvento(const QByteArray& linha, TRoteiroEventos::Evento* ev)
{
    qsizetype i = 0;
    const qsizetype n = linha.size();
    auto pularEspacos = [&] {
        while (i < n && (linha[i] == ' ' || linha[i] == '\t'))
            ++i;
    };
    qsizetype inicio = i;
    while (i < n && linha[i] >= '0' && linha[i] <= '9')
        ++i;
    // The delay needs 1 to 9 digits, so it always fits in an int. It must be followed by a space,
    // a tab or the end of the line.
    if (i == inicio || i - inicio > 9)
        return false;
    ev->atrasoMs = linha.mid(inicio, i - inicio).toInt();
    if (i < n && linha[i] != ' ' && linha[i] != '\t')
        return false;
    pularEspacos();
    while (i < n) {
        // Quoted text is copied byte for byte, without escapes. A hex pair must be exactly two
        // digits followed by a space, tab, quote or line end, so "150" and "1" are both refused.
        if (linha[i] == '"') {
            const qsizetype fim = linha.indexOf('"', i + 1);
            if (fim < 0)
                return false;
            ev->dados.append(linha.mid(i + 1, fim - i - 1));
            i = fim + 1;
        } else if (i + 1 < n && hexa(linha[i]) && hexa(linha[i + 1])
                   && (i + 2 == n || linha[i + 2] == ' ' || linha[i + 2] == '\t' || linha[i + 2] == '"')) {
            ev->dados.append(QByteArray::fromHex(linha.mid(i, 2)));
            i += 2;
        } else {
            return false;
        }
        pularEspacos();
    }
    // The packet holds the letter and at most 254 data bytes.
    return !ev->dados.isEmpty() && ev->dados.size() <= 254;
}

} // namespace

std::optional<TRoteiroEventos> TRoteiroEventos::interpretar(const QByteArray& texto, QString* erro)
{
    TRoteiroEventos r;
    const QList<QByteArray> linhas = texto.split('\n');
    for (int k = 0; k < linhas.size(); ++k) {
        // Lines are trimmed first, so indented comments and CR-LF line endings are accepted.
        const QByteArray linha = linhas[k].trimmed();
        if (linha.isEmpty() || linha.startsWith('#'))
            continue;
        Evento ev;
        if (!linhaDeEvento(linha, &ev)) {
            if (erro)
                *erro = QStringLiteral("linha %1 do roteiro de eventos inválida: %2")
                            .arg(k + 1)
                            .arg(QString::fromLatin1(linha));
            return std::nullopt;
        }
        r.fEventos.append(ev);
    }
    return r;
}

std::optional<TRoteiroEventos> TRoteiroEventos::carregar(const QString& caminho, QString* erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = QStringLiteral("%1: %2").arg(caminho, f.errorString());
        return std::nullopt;
    }
    return interpretar(f.readAll(), erro);
}
