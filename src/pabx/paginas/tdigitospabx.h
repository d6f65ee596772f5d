#pragma once

#include <QByteArray>
#include <QString>

// Telephone numbers as the PABX image keeps them: one byte per character,
// digits as their values 00..09, '*' as 2A and '#' as 23, the rest of the
// field filled with FF.
class TDigitosPabx
{
public:
    static constexpr char vazio = char(0xFF);

    // `texto` encoded and padded with FF to `largura` bytes. Empty (nothing to
    // store) when the text holds another character or does not fit.
    static QByteArray digitosParaBytes(const QString& texto, int largura);
    // The number a field holds: FF bytes are left out, 2A reads "*", 23 reads
    // "#", every other byte its decimal value.
    static QString bytesParaNumero(const QByteArray& dados);
    // Whether `texto` can be stored by digitosParaBytes in `largura` bytes.
    static bool valido(const QString& texto, int largura);
};
