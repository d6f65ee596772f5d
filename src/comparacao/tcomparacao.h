#pragma once

#include "comparacao/tcampocomparavel.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct TDiferenca
{
    QString pagina;
    QString linha;
    QString parametro;
    QString central; // as the page shows it
    QString arquivo;
    int endereco = 0;
    int largura = 0;
    // Write items that give the central the file's value.
    QList<QByteArray> itens;
    // Read items of the same runs (for the read-back check).
    QList<QByteArray> itensLeitura;
};

namespace TComparacao {

// The fields whose bytes differ between the central's image and the file's, in
// field order. Fields that fall outside either image count as differing only
// when the bytes each image holds differ.
QList<TDiferenca> compara(const QList<TCampoComparavel>& campos, const QByteArray& central,
                          const QByteArray& arquivo);

// Items for [endereco, endereco + largura) of `imagem`, in blocks; with data
// (write) or without (read).
QList<QByteArray> itensDoCampo(const TCampoComparavel& campo, const QByteArray& imagem, bool comDados);

// `página | linha | parâmetro | central | arquivo`.
QString linhaTexto(const TDiferenca& d);

} // namespace TComparacao
