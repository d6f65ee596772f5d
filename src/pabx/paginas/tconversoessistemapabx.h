#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

// Control values of the general, network and date/time pages to and from the
// system area of the image (and the clock requests).
class TConversoesSistemaPabx
{
public:
    // System password: each character's digit value; refresh: every byte's
    // decimal value, concatenated.
    static QByteArray senhaParaBytes(const QString& texto);
    static QString bytesParaSenha(const QByteArray& dados);

    // The byte whose value is the text read as hexadecimal ("22" -> 0x22).
    static quint8 bcdParaByte(const QString& texto);
    // Night period: start and end as BCD hour, minute; FF FF FF FF when off.
    static QByteArray periodoNoturno(bool ligado, QTime inicio, QTime fim);
    // Start and end times of the stored period (FF reads 00).
    static std::pair<QTime, QTime> lePeriodoNoturno(const QByteArray& dados);

    // Attendant byte: group numbers are above 60, extensions by physical number.
    static constexpr int primeiroGrupo = 61;
    static constexpr int ultimoGrupo = 66;
    static bool atendedorEhGrupo(quint8 b) { return b > 60; }

    // Four octet texts: their bytes when all four are filled in and in 0..255;
    // empty otherwise (the field is then not written).
    static QByteArray octetosParaBytes(const QStringList& octetos);
    static QStringList bytesParaOctetos(const QByteArray& dados);
    // Port text left-padded with "0" to 5 digit values; empty when not digits.
    static QByteArray portaParaBytes(const QString& texto);
    static QString bytesParaPorta(const QByteArray& dados);
    // Whether a port text names a TCP port (1..65535).
    static bool portaValida(const QString& texto);

    // Set-clock data: day, month, two-digit year, day of the week (0 = Sunday),
    // hour, minute.
    static QByteArray dataHora(QDate data, QTime hora);
    struct TDataHora
    {
        QDate data;
        QTime hora;
    };
    // The '{' answer (letter first): day at 1, month 2, year 3, weekday 4, hour
    // 5, minute 6. None for the letter alone or an impossible date.
    static std::optional<TDataHora> leDataHora(const QByteArray& payload);
};
