#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

enum class TModeloSimulado { Pabx, Condominio, Condominio32, Condominio32Lite };

// Command-line settings of the simulator. Empty texts and zero values mean
// "the model's default".
struct TOpcoesSimulador
{
    TModeloSimulado modelo = TModeloSimulado::Pabx;
    quint16 porta = 5000;
    QString link;
    QString senha = QStringLiteral("7248");
    bool senhaExplicita = false;
    QString versaoFw; // three digits, one byte per digit on the wire
    QString versaoHw; // database (memory layout) version, three digits
    QString produto;  // overrides the identifier of the factory image
    int ramais = 12;
    int troncos = 4;
    quint8 bastidores = 0;             // presence mask of cabinets 1..4
    QMap<int, QByteArray> placas;      // cabinet -> 11 board descriptors
    QMap<int, QString> imagens;        // cabinet -> image file
    QString dump;
    QString eventos;
    QString log;
    bool split = false;
    int splitMs = 50;
    int atrasoMs = 0;
    int atrasaCada = 1; // only every Nth request's answer waits atrasoMs
    int descartaCada = 0;
    bool lixo = false;
    int recusa = 0;
    bool mudo = false;
    int baud = 0;
    bool ptyForcada = false; // --pty: the PABX too over a pseudo-terminal (benchmarks)

    bool usaTcp() const { return modelo == TModeloSimulado::Pabx && !ptyForcada; }

    // Parses the program's arguments (argv[0] first). On a bad option returns
    // nothing and fills *erro; `--help` fills *ajuda instead.
    static std::optional<TOpcoesSimulador> interpretar(const QStringList& argumentos,
                                                       QString* erro, QString* ajuda = nullptr);
};

// "105" -> 01 00 05; empty on anything but exactly three decimal digits.
QByteArray digitosParaBytes(const QString& texto);
