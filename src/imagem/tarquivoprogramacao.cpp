/*
 * Reads, checks and writes programming files. abre reads at most f.tamanho bytes and passes them
 * to confere, which accepts only a full-length image with an expected product id and, if asked, a
 * given version. salva writes through QSaveFile, so the target changes only on commit. The name
 * helpers shape suggested and chosen file names.
 */
#include "imagem/tarquivoprogramacao.h"

#include <QFile>
#include <QSaveFile>

QString TArquivoProgramacao::versao(const TFormatoArquivo& f, const QByteArray& imagem)
{
    QString v;
    // Stops at the end of the image, so a short image yields a shorter string. A byte of 12 adds
    // "12", for example bytes 0, 0, 2 give "002".
    for (int i = 0; i < f.larguraVersao && f.offsetVersao + i < imagem.size(); ++i)
        v += QString::number(quint8(imagem.at(f.offsetVersao + i)));
    return v;
}

TArquivoProgramacao::TResultado TArquivoProgramacao::confere(const TFormatoArquivo& f, const QByteArray& dados,
                                                             const QString& versaoExigida, QByteArray* imagem)
{
    // A short file would leave part of the image undefined.
    if (dados.size() < f.tamanho)
        return TResultado::Incompativel;
    // The product is the first four bytes of the image.
    if (!f.produtos.contains(produto(dados)))
        return TResultado::Incompativel;
    // An empty versaoExigida skips the version check.
    if (!versaoExigida.isEmpty() && versao(f, dados) != versaoExigida)
        return TResultado::Incompativel;
    if (imagem)
        *imagem = dados.left(f.tamanho);
    return TResultado::Ok;
}

TArquivoProgramacao::TResultado TArquivoProgramacao::abre(const TFormatoArquivo& f, const QString& caminho,
                                                          const QString& versaoExigida, QByteArray* imagem,
                                                          QString* erro)
{
    QFile arq(caminho);
    if (!arq.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = arq.errorString();
        return TResultado::ErroLeitura;
    }
    // Bytes past f.tamanho are never read. A shorter file is rejected later by confere.
    const QByteArray dados = arq.read(f.tamanho);
    if (arq.error() != QFileDevice::NoError) {
        if (erro)
            *erro = arq.errorString();
        return TResultado::ErroLeitura;
    }
    return confere(f, dados, versaoExigida, imagem);
}

bool TArquivoProgramacao::salva(const QString& caminho, const QByteArray& imagem, QString* erro)
{
    QSaveFile arq(caminho);
    // The write is committed only when every byte was written. An uncommitted QSaveFile discards
    // its temporary file.
    if (!arq.open(QIODevice::WriteOnly) || arq.write(imagem) != imagem.size() || !arq.commit()) {
        if (erro)
            *erro = arq.errorString();
        return false;
    }
    return true;
}

QString TArquivoProgramacao::nomeFinal(const QString& escolhido)
{
    // ".txt" anywhere counts, so "a.txt.bak" is kept as chosen.
    if (escolhido.contains(QLatin1String(".txt")))
        return escolhido;
    return escolhido + QStringLiteral(".txt");
}

QString TArquivoProgramacao::nomeSeguro(const QString& nome)
{
    QString r;
    r.reserve(nome.size());
    for (QChar c : nome) {
        // NULs vanish and the other forbidden characters become '_', e.g. "A/B:1" gives "A_B_1".
        if (c.unicode() == 0)
            continue;
        if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<')
            || c == QLatin1Char('>') || c == QLatin1Char('|'))
            r += QLatin1Char('_');
        else
            r += c;
    }
    return r;
}
