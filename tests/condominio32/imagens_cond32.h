#pragma once

// Condominium-32 images and lists for the tests that compare what a transfer left behind.
#include "condominio32/tcpucondominio32.h"
#include "condominio32/te2promcondominio32.h"

#include <QFile>
#include <QRandomGenerator>

namespace Imagens32 {

inline QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// Random bytes everywhere, with the model's product and database version.
inline QByteArray aleatoria(quint32 semente, bool lite)
{
    QRandomGenerator rng(semente);
    QByteArray b(TE2PromCondominio32::tamanho, Qt::Uninitialized);
    for (auto& c : b)
        c = char(rng.bounded(256));
    TE2PromCondominio32 e;
    e.setMatrizProq(b);
    e.setIDproduto(lite ? "TRVL" : "TRV2");
    e.setVersaoBaseDados(lite ? QStringLiteral("1") : QStringLiteral("2"));
    return e.getMatrizProg();
}

// The console's factory image of a model.
inline QByteArray fabrica(bool lite)
{
    TE2PromCondominio32 e;
    e.setTRIVANO32Lite(lite);
    e.zeraMatriz();
    return e.getMatrizProg();
}

inline QStringList trintaEDuas()
{
    QStringList l;
    for (int p = 0; p < 32; ++p)
        l << TEntradaRamal::monta({}, p);
    return l;
}

// The whole-programming read (false) or write (true) list of 32 extensions.
inline QList<QByteArray> listaToda(bool escrita)
{
    TE2PromCondominio32 e;
    QList<QByteArray> l;
    e.getFormatedAddrAll(l, trintaEDuas(), 0, escrita);
    return l;
}

// Copies onto `destino` the bytes of `origem` that the items (cabinet, address
// high, address low, length[, data]) address; the finalizer addresses nothing.
inline QByteArray aplicaItens(QByteArray destino, const QByteArray& origem, const QList<QByteArray>& itens)
{
    for (const QByteArray& item : itens) {
        if (item == TE2PromCondominio32::finalizador())
            continue;
        const int endereco = (quint8(item[1]) << 8) | quint8(item[2]);
        destino.replace(endereco, quint8(item[3]), origem.mid(endereco, quint8(item[3])));
    }
    return destino;
}

} // namespace Imagens32

namespace TConversoesCond32Teste {
// A flexible number as the image keeps it: packed digits, right-aligned (101 -> 00 01 01).
inline QByteArray flex(int n)
{
    QByteArray b(3, 0);
    const QString t = QString::number(n).rightJustified(6, QLatin1Char('0'));
    for (int i = 0; i < 3; ++i)
        b[i] = char((t.at(2 * i).digitValue() << 4) | t.at(2 * i + 1).digitValue());
    return b;
}
} // namespace TConversoesCond32Teste
