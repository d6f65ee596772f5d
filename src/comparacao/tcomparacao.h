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

// `destino` with the bytes of the given fields taken from `origem`: what the
// central holds after the fields were sent (destino = central, origem = file),
// or the editor after it took the central's values (the other way round).
QByteArray aplica(const QByteArray& destino, const QByteArray& origem, const QList<TDiferenca>& diferencas);

// The write list of the given differences, ended by the finalizer item when
// the model's write lists end with it.
QList<QByteArray> itensDeEnvio(const QList<TDiferenca>& diferencas, const QList<TCampoComparavel>& campos);

// Whether any of page, row, parameter or either value holds `filtro`
// (case and accents as typed; an empty filter holds everything).
bool contem(const TDiferenca& d, const QString& filtro);

} // namespace TComparacao
