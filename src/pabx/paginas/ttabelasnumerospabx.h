#pragma once

#include "pabx/paginas/ttabelamemoriapabx.h"

#include <QByteArray>
#include <QStringList>

class TE2PromPabx;

// The system number tables of the PABX as grids: the fields of each in-memory
// table and the conversions between its rows and the image bytes.
enum class TTabelaNumerosPabx
{
    AgendaColetiva,
    EncAutoChamadas,
    TransbordoGeral,
    Grupos,
    CallBack,
    CallBlock,
    CallOpen,
    Prefixos, // one of the six programmable prefix tables
};

class TTabelasNumerosPabx
{
public:
    static constexpr int larguraTelefone = 19;
    static const QStringList& tiposGrupo();

    // An empty table with the fields of `tabela` (`nome` is its vtbl… name).
    static TTabelaMemoriaPabx* cria(TTabelaNumerosPabx tabela, const QString& nome, QObject* pai = nullptr);
    // Rows of the table from the image bytes of its field; `endFlexivel` maps
    // physical extension numbers to flexible ones ("201-21").
    static void carrega(TTabelaNumerosPabx tabela, TTabelaMemoriaPabx& t, const QByteArray& dados,
                        const QStringList& endFlexivel);
    // The image bytes of the table's rows in order.
    static QByteArray monta(TTabelaNumerosPabx tabela, const TTabelaMemoriaPabx& t, const QStringList& endFlexivel);

    // Telephone as 19 bytes: digits (and, for prefixes, '#') kept in order,
    // anything else dropped, FF-padded; over-long texts are cut.
    static QByteArray telefoneParaBytes(const QString& texto, bool comSustenido = false);
};
