#pragma once

#include <QByteArray>
#include <optional>

// Packet codec: F0, LEN, command, data, CRC-8/MAXIM-DOW over command+data.
// Stateless; every operation works on raw byte strings.
class TPacote
{
public:
    static constexpr quint8 inicio = 0xF0;
    static constexpr int maxPayload = 255;

    // Builds the packet; an empty QByteArray when command+data would not fit in LEN.
    static QByteArray montarPacote(char comando, const QByteArray& dados);
    // The LEN bytes from offset 2 (LEN read from offset 1); clipped to what the string holds.
    static QByteArray desmontarPacote(const QByteArray& pacote);
    // CRC-8 of payload from byte `indice` (counted from 1), starting with `crc`.
    static quint8 calcularCRC(const QByteArray& payload, quint8 crc = 0, int indice = 1);
    static quint8 calcularCRC(const char* dados, qsizetype tamanho, quint8 crc = 0);
    // CRC of desmontarPacote(pacote) equals the string's last byte.
    static bool pacoteEValido(const QByteArray& pacote);
    // Bytes in upper-case pairs: [F0][01][75][C7].
    static QString paraHexa(const QByteArray& dados);
};
