#pragma once

#include "condominio/tparametroscondominio.h"
#include "imagem/timagem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One cabinet's configuration memory mirrored byte for byte: 295232 bytes, all
// zero when created. Parameters are runs at fixed addresses
// (tparametroscondominio.h); the named members are generated from that table
// over the generic members that take a parameter id.
//
// Every access stays inside the image, and an index that names no entry of a
// parameter reads empty, writes nothing and yields no item.
//
// Items (formatted addresses): cabinet, address high, address low, length and,
// in write lists, the parameter's bytes.
class TE2PromCondominio
{
public:
    static constexpr int tamanho = TGeometriaCondominio::tamanhoImagem;

    TE2PromCondominio();

    QByteArray leMatriz(int offSet, int comprimento) const { return fMatriz.le(offSet, comprimento); }
    // An empty `dados` changes nothing; bytes outside the image are not stored.
    bool escreveNaMatriz(int offSet, const QByteArray& dados) { return fMatriz.escreve(offSet, dados); }
    // Factory contents: all FF, product "TRVN", database version 003, programmer password 7248.
    void zeraMatriz();
    QByteArray getMatrizProg() const { return fMatriz.bytes(); }
    // A longer `mat` is cut; a shorter one leaves the rest as it was.
    void setMatrizProq(const QByteArray& mat);

    static constexpr int getAddrIDproduto() { return TGeometriaCondominio::addrIDproduto; }
    static constexpr int getAddrVersaoBaseDados() { return TGeometriaCondominio::addrVersaoBaseDados; }
    QByteArray getIDproduto() const;
    void setIDproduto(const QByteArray& dado);
    // Each of the 3 bytes in decimal, joined ("003").
    QString getVersaoBaseDados() const;
    // Left-pads with '0' to 3 digits and stores each digit's value; false (and
    // nothing stored) when the text is not 1..3 decimal digits.
    bool setVersaoBaseDados(const QString& versao);

    // Cabinets 1..4 present in a presence text: the last character stands for
    // cabinet 1, the one before it for cabinet 2, and so on.
    static QList<int> bastidoresPresentes(const QString& strBastidores);
    // Cabinets a system parameter's items go to: the current one when reading;
    // cabinet 0 then every cabinet present when writing.
    static QList<int> bastidoresDoSistema(const QString& strBastidores, int bastidorAtual, bool withData);
    // Every index of a parameter, in list order.
    static QList<int> indices(TIdParametroCondominio id);
    // The position of a numbering entry: the number after the '-' (or the
    // whole entry of a trunk list); -1 when there is none.
    static int posicaoDaEntrada(const QString& entrada);

    // ---- generic access by parameter id ---------------------------------------
    static int getAddrParametro(TIdParametroCondominio id, int indice = 0) { return enderecoCondominio(id, indice); }
    QByteArray getParametro(TIdParametroCondominio id, int indice = 0) const;
    // Writes at most the parameter's width.
    bool setParametro(TIdParametroCondominio id, int indice, const QByteArray& dado);
    // One item; empty when the index names no entry or the cabinet is not 0..4.
    QByteArray formataItem(TIdParametroCondominio id, int indice, int bastidor, bool withData) const;
    // Items of the given indices, for the cabinets the parameter's scope gives.
    void getFormatedAddrParametro(TIdParametroCondominio id, const QList<int>& indices, QList<QByteArray>& lista,
                                  const QString& strBastidores, int bastidor, bool withData) const;
    // Items of a numbering list's positions (or of a slot list's indices).
    void getFormatedAddrParametro(TIdParametroCondominio id, QList<QByteArray>& lista, const QStringList& entradas,
                                  const QString& strBastidores, int bastidor, bool withData) const;

    // Product identifier and database version, read items of `bastidor`.
    void getFormatedAddrIDproduto_VersaoBaseDados(QList<QByteArray>& lista, int bastidor) const;
    // The whole programming of a cabinet, in the central's order. Route link
    // items only for the slot indices in ramaisVinculadosRotaSaida.
    void getFormatedAddrAll(QList<QByteArray>& lista, const QStringList& endFisicoRamais,
                            const QStringList& endFisicoTroncos, const QStringList& ramaisVinculadosRotaSaida,
                            int bastidorAtual, const QString& strBast, bool envSenha, bool withData,
                            bool versao003) const;

    // ---- named members, generated from the table ------------------------------
    // getAddrX(indice), getX(indice), setX(indice, dado) and setX(dado) for
    // index 0; getFormatedAddrX(indice, lista, bastidor, withData) for one entry,
    // getFormatedAddrX(lista, entradas, strBastidores, bastidor, withData) for a
    // numbering or slot list, getFormatedAddrX(lista, strBastidores, bastidor,
    // withData) for every entry. System parameters broadcast when writing.
#define RZ_COND_MEMBROS(Nome, ...)                                                                          \
    static int getAddr##Nome(int indice = 0) { return enderecoCondominio(TIdParametroCondominio::Nome, indice); } \
    QByteArray get##Nome(int indice = 0) const { return getParametro(TIdParametroCondominio::Nome, indice); }   \
    void set##Nome(int indice, const QByteArray& dado) { setParametro(TIdParametroCondominio::Nome, indice, dado); } \
    void set##Nome(const QByteArray& dado) { setParametro(TIdParametroCondominio::Nome, 0, dado); }            \
    void getFormatedAddr##Nome(int indice, QList<QByteArray>& lista, int bastidor, bool withData) const       \
    {                                                                                                         \
        const QByteArray item = formataItem(TIdParametroCondominio::Nome, indice, bastidor, withData);        \
        if (!item.isEmpty())                                                                                  \
            lista << item;                                                                                    \
    }                                                                                                         \
    void getFormatedAddr##Nome(QList<QByteArray>& lista, const QStringList& entradas, const QString& strBast, \
                               int bastidor, bool withData) const                                             \
    {                                                                                                         \
        getFormatedAddrParametro(TIdParametroCondominio::Nome, lista, entradas, strBast, bastidor, withData); \
    }                                                                                                         \
    void getFormatedAddr##Nome(QList<QByteArray>& lista, const QString& strBast, int bastidor, bool withData) const \
    {                                                                                                         \
        getFormatedAddrParametro(TIdParametroCondominio::Nome, indices(TIdParametroCondominio::Nome), lista,  \
                                 strBast, bastidor, withData);                                                \
    }
    CONDOMINIO_PARAMETROS(RZ_COND_MEMBROS)
#undef RZ_COND_MEMBROS

    // The link-table getter goes by a shorter name in the editor.
    QByteArray getTabelaVinculoSaida(int indice) const { return getTabelaVinculoRotaSaida(indice); }

private:
    void formataTudo(QList<QByteArray>& lista, const QStringList& endFisicoRamais, const QStringList& endFisicoTroncos,
                     const QStringList& ramaisVinculadosRotaSaida, int bastidorAtual, const QString& strBast,
                     bool envSenha, bool withData, bool versao003) const;

    TImagem fMatriz;
    // A whole list and what it was made from (see getFormatedAddrAll).
    struct TListaGeral
    {
        QStringList ramais;
        QStringList troncos;
        QStringList vinculados;
        int bastidor = -1;
        QString strBast;
        bool envSenha = false;
        bool versao003 = false;
        quint64 geracao = 0; // a write list's: the image generation whose bytes it carries
        QList<QByteArray> itens;
        bool feita = false;
    };
    mutable TListaGeral fListasGerais[2]; // read, write
};
