#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Script of status events sent while the event flow is on. One event per line:
//   <ms after the previous event> <data bytes>
// where the data (what follows the letter 'h') is given as hex byte pairs and
// optional "quoted" text, e.g.  500 15 04 "3345"  or  200 00 05 E4.
// Blank lines and lines starting with '#' are skipped.
class TRoteiroEventos
{
public:
    struct Evento
    {
        int atrasoMs = 0;
        QByteArray dados;
    };

    static std::optional<TRoteiroEventos> interpretar(const QByteArray& texto, QString* erro);
    static std::optional<TRoteiroEventos> carregar(const QString& caminho, QString* erro);

    const QList<Evento>& eventos() const { return fEventos; }

private:
    QList<Evento> fEventos;
};
