#include "shell/nucleo/tregistrotrafego.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

TRegistroTrafego::TRegistroTrafego(const QString& pasta) : fPasta(pasta) {}

TRegistroTrafego::~TRegistroTrafego() = default;

void TRegistroTrafego::abre()
{
    fTentouAbrir = true;
    QDir dir(fPasta);
    if (!dir.mkpath(QStringLiteral(".")))
        return;
    // The start time names the session; the process id tells two consoles apart.
    const QString nome = QStringLiteral("trafego_%1_%2.txt")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")))
                             .arg(QCoreApplication::applicationPid());
    auto f = std::make_unique<QFile>(dir.filePath(nome));
    if (!f->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    fArquivo = std::move(f);
    fCaminho = fArquivo->fileName();
    const QFileInfoList antigos =
        dir.entryInfoList({QStringLiteral("trafego_*.txt")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (qsizetype i = sessoesMantidas; i < antigos.size(); ++i)
        if (antigos.at(i).absoluteFilePath() != QFileInfo(fCaminho).absoluteFilePath())
            QFile::remove(antigos.at(i).absoluteFilePath());
}

void TRegistroTrafego::acrescenta(const QString& linha)
{
    if (!fTentouAbrir)
        abre();
    const QByteArray b = (linha + QLatin1Char('\n')).toUtf8();
    ++fLinhas;
    if (fArquivo && fArquivo->write(b) == b.size())
        return;
    // The disk refused (full, removed): what follows stays in memory.
    fArquivo.reset();
    fMemoria += b;
}

bool TRegistroTrafego::salvaEm(const QString& caminho, QString* erro)
{
    QSaveFile destino(caminho);
    if (!destino.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = destino.errorString();
        return false;
    }
    if (!fCaminho.isEmpty()) {
        QFile origem(fCaminho);
        if (!origem.open(QIODevice::ReadOnly)) {
            if (erro)
                *erro = origem.errorString();
            return false;
        }
        while (!origem.atEnd()) {
            const QByteArray bloco = origem.read(1 << 20);
            if (bloco.isEmpty() || destino.write(bloco) != bloco.size()) {
                if (erro)
                    *erro = bloco.isEmpty() ? origem.errorString() : destino.errorString();
                destino.cancelWriting();
                return false;
            }
        }
    }
    if (destino.write(fMemoria) != fMemoria.size() || !destino.commit()) {
        if (erro)
            *erro = destino.errorString();
        return false;
    }
    return true;
}
