#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

// The whole session's traffic trace, whatever the window shows: each line goes
// to a file of its own in `pasta` ("trafego_<início>.txt", made at the first
// line), written through at once so a crash keeps what came before it. When
// the folder cannot be written, the lines are kept in memory instead. Older
// sessions' files beyond the newest `sessoesMantidas` are removed.
class TRegistroTrafego
{
public:
    static constexpr int sessoesMantidas = 20;

    explicit TRegistroTrafego(const QString& pasta);
    ~TRegistroTrafego();

    // One line, already stamped with its time.
    void acrescenta(const QString& linha);
    // Every line of the session so far, to `caminho` (replaced whole). False
    // with `erro` filled when it could not be written.
    bool salvaEm(const QString& caminho, QString* erro = nullptr);
    // The session's file (empty before the first line or when kept in memory).
    QString caminho() const { return fCaminho; }
    qint64 linhas() const { return fLinhas; }
    // The session's lines from number `desde` on (counting from 0), the last
    // `maximo` of them at most, one per line of the text.
    QString ultimas(qint64 desde, int maximo) const;

private:
    void abre();

    QString fPasta;
    QString fCaminho; // the session's file, kept after a failed write for the lines before it
    std::unique_ptr<QFile> fArquivo;
    QByteArray fMemoria; // when the folder cannot be written
    bool fTentouAbrir = false;
    qint64 fLinhas = 0;
};
