/*
 * Writes a text log of packets, one line each, to a file that is truncated when opened. While no
 * file is open, logging does nothing.
 */
#include "tregistropacotes.h"

bool TRegistroPacotes::abrir(const QString& caminho, QString* erro)
{
    fArquivo.setFileName(caminho);
    // Unbuffered makes each write go straight to the file without waiting in a buffer.
    if (!fArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        if (erro)
            *erro = fArquivo.errorString();
        return false;
    }
    return true;
}

QByteArray TRegistroPacotes::hexa(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper();
}

void TRegistroPacotes::linha(const char* sentido, const QByteArray& pacote)
{
    if (!fArquivo.isOpen())
        return;
    // One write per line, so a reader never sees half a line.
    fArquivo.write(QByteArray(sentido) + ' ' + hexa(pacote) + '\n');
}
