#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Packet log: one line per packet, "RX F0 01 75 C7" / "TX ...", flushed at
// once so a test can read it while the simulator runs.
class TRegistroPacotes
{
public:
    bool abrir(const QString& caminho, QString* erro);
    void recebido(const QByteArray& pacote) { linha("RX", pacote); }
    void enviado(const QByteArray& pacote) { linha("TX", pacote); }

    static QByteArray hexa(const QByteArray& bytes);

private:
    void linha(const char* sentido, const QByteArray& pacote);
    QFile fArquivo;
};
