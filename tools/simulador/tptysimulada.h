#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The serial side of a condominium central: a pseudo-terminal in raw mode.
// The console opens the slave path; the simulator reads and writes the master.
// The simulator keeps the slave open itself, so the master never sees a hang-up
// while no console is attached (which would make it readable in a tight loop).
class TPtySimulada : public QObject
{
    Q_OBJECT
public:
    explicit TPtySimulada(QObject* parent = nullptr);
    ~TPtySimulada() override;

    bool abrir(QString* erro);
    // Adds a symbolic link to the slave (an existing link at that path is replaced).
    bool criarLink(const QString& caminho, QString* erro);
    QString caminho() const { return fCaminho; }
    void escrever(const QByteArray& bytes);

signals:
    void recebido(const QByteArray& bytes);

private:
    void ler();
    void descarregar();

    int fMestre = -1;
    int fEscravo = -1;
    QString fCaminho;
    QString fLink;
    QSocketNotifier* fLeitura = nullptr;
    QSocketNotifier* fEscrita = nullptr;
    QByteArray fPendente;
};
