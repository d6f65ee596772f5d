/*
 * Keeps one session's trace lines. The first acrescenta opens a file named by start time and
 * process id, and prunes old sessions' files. Each line is written straight through. After a
 * failed write the file is dropped and later lines go to fMemoria. ultimas and salvaEm read the
 * file and then memory, which is the order the lines were added.
 */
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
    // Set before any step that can fail, so a folder that cannot be written is tried once per
    // session, not at every line.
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
    // The names sort by start time, so with Reversed the newest come first; with 25 files, indexes
    // 20 to 24 are removed, except this session's own file.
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
    // Counted even when the write fails, so the line numbers given to ultimas stay continuous
    // across the switch to memory.
    ++fLinhas;
    if (fArquivo && fArquivo->write(b) == b.size())
        return;
    // The disk refused (full, removed): what follows stays in memory.
    fArquivo.reset();
    fMemoria += b;
}

QString TRegistroTrafego::ultimas(qint64 desde, int maximo) const
{
    // desde is counted against fLinhas; with 100 lines, desde 90 and maximo 5, quantas is 5, and
    // desde 100 or more gives an empty text.
    const qint64 quantas = qMin<qint64>(fLinhas - desde, maximo);
    if (quantas <= 0)
        return {};
    // The record's end (file, then what memory kept), read backwards a block at
    // a time until it holds the lines wanted.
    QByteArray fim = fMemoria;
    QFile f(fCaminho);
    if (!fCaminho.isEmpty() && f.open(QIODevice::ReadOnly)) {
        qint64 pos = f.size();
        // Stops once more than quantas newlines are held, so the first piece, which may be a cut
        // line, can be left out.
        while (pos > 0 && fim.count('\n') <= quantas) {
            const qint64 n = qMin<qint64>(pos, 64 * 1024);
            pos -= n;
            if (!f.seek(pos))
                break;
            fim.prepend(f.read(n));
        }
    }
    if (fim.endsWith('\n'))
        fim.chop(1);
    // The first piece may be the end of an earlier line: only the last ones count.
    const QList<QByteArray> partes = fim.split('\n');
    QByteArray texto;
    for (qsizetype i = qMax<qsizetype>(0, partes.size() - quantas); i < partes.size(); ++i)
        texto += partes.at(i) + '\n';
    texto.chop(1);
    return QString::fromUtf8(texto);
}

bool TRegistroTrafego::salvaEm(const QString& caminho, QString* erro)
{
    // QSaveFile writes to a temporary file and replaces caminho only at commit, so a failure
    // part-way leaves the earlier file at caminho untouched.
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
    // Memory lines come after the file's lines, because they were added after the write to the
    // file failed.
    if (destino.write(fMemoria) != fMemoria.size() || !destino.commit()) {
        if (erro)
            *erro = destino.errorString();
        return false;
    }
    return true;
}
