#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A packet typed on the terminal page: bracketed hexadecimal groups, the first
// the command letter, each further one a data byte ("[6A][01][FF]").
class TTerminalPabx
{
public:
    struct TPacoteDigitado
    {
        char letra;
        QByteArray dados;
    };
    // The packet, or none with the message to show in `erro`.
    static std::optional<TPacoteDigitado> interpreta(const QString& texto, QString* erro);

    // Captions of the diagnostic toggles and the data each press sends.
    static constexpr const char* habilitaCti = "Habilita debug CTI";
    static constexpr const char* desabilitaCti = "Desabilita debug CTI";
    static constexpr const char* habilitaSerial = "Habilita debug serial";
    static constexpr const char* desabilitaSerial = "Desabilita debug serial";
};
