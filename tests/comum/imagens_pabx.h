#pragma once

// Files and PABX images for the tests that compare what a transfer left behind.
#include "comum/arquivos.h"
#include "pabx/te2prompabx.h"

#include <QRandomGenerator>

// Random bytes everywhere, with a PABX's product and database version.
inline QByteArray imagemAleatoria(quint32 semente)
{
    QRandomGenerator rng(semente);
    QByteArray b(TE2PromPabx::tamanho, Qt::Uninitialized);
    for (auto& c : b)
        c = char(rng.bounded(256));
    TE2PromPabx e;
    e.setMatrizProq(b);
    e.setIDproduto("ZEPH");
    e.setVersaoBaseDados(QStringLiteral("2"));
    return e.getMatrizProg();
}

// Copies onto `destino` the bytes of `origem` that the items (address high,
// address low, length[, data]) address.
inline QByteArray aplicaItens(QByteArray destino, const QByteArray& origem, const QList<QByteArray>& itens)
{
    for (const QByteArray& item : itens) {
        const int endereco = (quint8(item[0]) << 8) | quint8(item[1]);
        destino.replace(endereco, quint8(item[2]), origem.mid(endereco, quint8(item[2])));
    }
    return destino;
}

// The whole-image read (false) or write (true) list.
inline QList<QByteArray> listaToda(bool escrita)
{
    TE2PromPabx e;
    QList<QByteArray> l;
    e.getFormatedAddrAll(l, escrita);
    return l;
}

// An empty image stamped as a connected PABX's before a whole read.
inline QByteArray imagemCarimbada()
{
    TE2PromPabx e;
    e.setIDproduto("ZEPH");
    e.setVersaoBaseDados(QStringLiteral("2"));
    return e.getMatrizProg();
}
