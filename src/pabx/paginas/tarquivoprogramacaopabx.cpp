/*
 * Reads and writes PABX programming files as the raw bytes of the image. It also describes the
 * file format for the registry, suggests file names and stamps identity on offline images. `abre`
 * validates the whole file before it touches the caller's image, so a rejected file leaves that
 * image as it was.
 */
#include "pabx/paginas/tarquivoprogramacaopabx.h"

#include "pabx/te2prompabx.h"

#include <QFile>
#include <QSaveFile>

const TFormatoArquivo& TArquivoProgramacaoPabx::formato()
{
    static const TFormatoArquivo f{{QByteArray(produto)}, TE2PromPabx::tamanho, 7, 3};
    return f;
}

// A connected image is left as read. Offline, an ID of four zero bytes becomes the product ID, and
// a blank or "000" database version becomes "2".
void TArquivoProgramacaoPabx::carimbaIdentidade(TE2PromPabx& e2, bool conectado)
{
    if (conectado)
        return;
    if (e2.getIDproduto() == QByteArray(4, '\0'))
        e2.setIDproduto(QByteArray(produto));
    const QString v = e2.getVersaoBaseDados();
    if (v.isEmpty() || v == QLatin1String("000"))
        e2.setVersaoBaseDados(QStringLiteral("2"));
}

QString TArquivoProgramacaoPabx::nomeSugerido(const QString& cliente, const TE2PromPabx& e2)
{
    // Client name, product name, "_v", database version and ".txt"; version "2" ends in "_v2.txt".
    return cliente + QLatin1String(produto) + QStringLiteral("_v") + e2.getVersaoBaseDados()
           + QStringLiteral(".txt");
}

QString TArquivoProgramacaoPabx::nomeFinal(const QString& escolhido)
{
    // Matches ".txt" anywhere, so "a.txt.bak" is returned unchanged.
    if (escolhido.contains(QLatin1String(".txt")))
        return escolhido;
    return escolhido + QStringLiteral(".txt");
}

bool TArquivoProgramacaoPabx::salva(const QString& caminho, const TE2PromPabx& e2, QString* erro)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file intact.
    QSaveFile f(caminho);
    const QByteArray dados = e2.getMatrizProg();
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        if (erro)
            *erro = f.errorString();
        return false;
    }
    return true;
}

TArquivoProgramacaoPabx::TResultado TArquivoProgramacaoPabx::abre(const QString& caminho, TE2PromPabx& e2,
                                                                  bool conectado, const QString& versaoHw,
                                                                  QString* erro)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = f.errorString();
        return TResultado::ErroLeitura;
    }
    // Reads at most one image's worth of bytes, so anything past that in a longer file is ignored.
    const QByteArray dados = f.read(TE2PromPabx::tamanho);
    if (f.error() != QFileDevice::NoError) {
        if (erro)
            *erro = f.errorString();
        return TResultado::ErroLeitura;
    }
    // A short file would leave part of the image undefined.
    if (dados.size() < TE2PromPabx::tamanho)
        return TResultado::Incompativel;
    TE2PromPabx nova;
    nova.setMatrizProq(dados);
    if (nova.getIDproduto() != QByteArray(produto))
        return TResultado::Incompativel;
    // When connected, the file's database version must equal the device's `versaoHw`.
    if (conectado && nova.getVersaoBaseDados() != versaoHw)
        return TResultado::Incompativel;
    // Reached only after every check, so `e2` is overwritten only by a fully valid file.
    e2.setMatrizProq(dados);
    return TResultado::Ok;
}
