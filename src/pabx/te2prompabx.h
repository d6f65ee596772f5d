#pragma once

#include "imagem/timagem.h"
#include "pabx/tparametrospabx.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The PABX's configuration memory mirrored byte for byte: 262144 bytes, all
// zero when created. Parameters are runs at fixed addresses (tparametrospabx.h);
// every named member below is a thin wrapper generated from those tables over
// the generic members that take a parameter id.
//
// Every access stays inside the image: reads past the end are clipped, writes
// are clipped to the image and to the parameter's width, and a port number
// that names no extension (20..31) or trunk (1..4) reads empty, writes nothing
// and yields no item.
class TE2PromPabx
{
public:
    static constexpr int tamanho = TGeometriaPabx::tamanhoImagem;

    TE2PromPabx();

    // `comprimento` bytes from `offSet`; empty when comprimento <= 0 or offSet is
    // outside the image, clipped at the end of the image.
    QByteArray leMatriz(int offSet, int comprimento) const;
    // Stores `dados` from `offSet` on. A negative offset or one past the image
    // stores nothing; bytes that would pass the end are dropped. True when every
    // byte was stored.
    bool escreveNaMatriz(int offSet, const QByteArray& dados);

    QByteArray getMatrizProg() const { return fMatriz.bytes(); }
    // Replaces the whole image: a longer `mat` is cut at 262144 bytes, a shorter
    // one leaves the rest zero.
    void setMatrizProq(const QByteArray& mat);

    // Product identifier, 4 bytes at 0 ("ZEPH" on a PABX image).
    QByteArray getIDproduto() const;
    // Writes at most the 4 bytes of the field.
    void setIDproduto(const QByteArray& dado);
    // Database version: 3 digit values at 7, each rendered in decimal ("002").
    QString getVersaoBaseDados() const;
    // Left-pads with '0' to 3 characters (longer texts go whole) and stores each
    // digit's value. A text with a character that is not a decimal digit stores
    // nothing and returns false.
    bool setVersaoBaseDados(const QString& versao);

    // ---- generic access by parameter id --------------------------------------
    // `indice` is the record index (ramal - 20, tronco - 1), `porta` the port
    // number (ramal 20..31, tronco 1..4); both are ignored for system parameters.
    static int getAddrParametro(TIdParametroPabx id, int indice = 0) { return enderecoPabx(id, indice); }
    QByteArray getParametro(TIdParametroPabx id, int porta = 0) const;
    bool setParametro(TIdParametroPabx id, int porta, const QByteArray& dado);
    // Items of one port (or of the system parameter).
    void getFormatedAddrParametro(TIdParametroPabx id, int porta, QList<QByteArray>& lista,
                                  bool withData) const;
    // Items of every port in order (extensions 20..31, trunks 1..4), or of the
    // system parameter.
    void getFormatedAddrParametro(TIdParametroPabx id, QList<QByteArray>& lista, bool withData) const;
    // Items of the run [endereco, endereco + largura): high, low, length and,
    // with data, the run's bytes; cut into blocks of 246 bytes at most.
    void formataItens(int endereco, int largura, QList<QByteArray>& lista, bool withData) const;

    // Whole image: 352 read items, or 347 write items (the network settings
    // are left out when writing).
    void getFormatedAddrAll(QList<QByteArray>& lista, bool withData) const;

    // ---- named members, generated from the tables ----------------------------
#define RZ_PABX_MEMBROS_PORTA(Nome, porta)                                                          \
    static int getAddr##Nome(int indice) { return enderecoPabx(TIdParametroPabx::Nome, indice); }   \
    QByteArray get##Nome(int porta) const { return getParametro(TIdParametroPabx::Nome, porta); }   \
    void set##Nome(int porta, const QByteArray& dado) { setParametro(TIdParametroPabx::Nome, porta, dado); } \
    void getFormatedAddr##Nome(int porta, QList<QByteArray>& lista, bool withData) const            \
    {                                                                                               \
        getFormatedAddrParametro(TIdParametroPabx::Nome, porta, lista, withData);                   \
    }                                                                                               \
    void getFormatedAddr##Nome(QList<QByteArray>& lista, bool withData) const                       \
    {                                                                                               \
        getFormatedAddrParametro(TIdParametroPabx::Nome, lista, withData);                          \
    }
#define RZ_PABX_MEMBROS_RAMAL(Nome, ...) RZ_PABX_MEMBROS_PORTA(Nome, ramal)
#define RZ_PABX_MEMBROS_TRONCO(Nome, ...) RZ_PABX_MEMBROS_PORTA(Nome, tronco)
#define RZ_PABX_MEMBROS_SISTEMA(Nome, ...)                                                          \
    static int getAddr##Nome() { return enderecoPabx(TIdParametroPabx::Nome); }                     \
    QByteArray get##Nome() const { return getParametro(TIdParametroPabx::Nome); }                   \
    void set##Nome(const QByteArray& dado) { setParametro(TIdParametroPabx::Nome, 0, dado); }       \
    void getFormatedAddr##Nome(QList<QByteArray>& lista, bool withData) const                       \
    {                                                                                               \
        getFormatedAddrParametro(TIdParametroPabx::Nome, lista, withData);                          \
    }
#define RZ_PABX_IRREG_GET(Campo, nome)                                                              \
    QByteArray nome(int tronco) const { return getParametro(TIdParametroPabx::Campo, tronco); }
#define RZ_PABX_IRREG_SET(Campo, nome)                                                              \
    void nome(int tronco, const QByteArray& dado) { setParametro(TIdParametroPabx::Campo, tronco, dado); }
#define RZ_PABX_IRREG_UM(Campo, nome)                                                               \
    void nome(int tronco, QList<QByteArray>& lista, bool withData) const                            \
    {                                                                                               \
        getFormatedAddrParametro(TIdParametroPabx::Campo, tronco, lista, withData);                 \
    }
#define RZ_PABX_IRREG_TODOS(Campo, nome)                                                            \
    void nome(QList<QByteArray>& lista, bool withData) const                                        \
    {                                                                                               \
        getFormatedAddrParametro(TIdParametroPabx::Campo, lista, withData);                         \
    }

    PABX_PARAMETROS_RAMAL(RZ_PABX_MEMBROS_RAMAL)
    PABX_PARAMETROS_TRONCO(RZ_PABX_MEMBROS_TRONCO)
    PABX_PARAMETROS_SISTEMA(RZ_PABX_MEMBROS_SISTEMA)
    PABX_NOMES_IRREGULARES_TRONCO(RZ_PABX_IRREG_GET, RZ_PABX_IRREG_SET, RZ_PABX_IRREG_UM,
                                  RZ_PABX_IRREG_TODOS)

#undef RZ_PABX_MEMBROS_PORTA
#undef RZ_PABX_MEMBROS_RAMAL
#undef RZ_PABX_MEMBROS_TRONCO
#undef RZ_PABX_MEMBROS_SISTEMA
#undef RZ_PABX_IRREG_GET
#undef RZ_PABX_IRREG_SET
#undef RZ_PABX_IRREG_UM
#undef RZ_PABX_IRREG_TODOS

private:
    static constexpr int getAddrIDproduto() { return 0; }
    static constexpr int getAddrVersaoBaseDados() { return 7; }
    static constexpr int larguraIDproduto = 4;
    static constexpr int larguraVersaoBaseDados = 3;

    TImagem fMatriz;
    // The last whole write list and the image generation it was made from (see getFormatedAddrAll).
    mutable QList<QByteArray> fListaEscrita;
    mutable quint64 fGeracaoDaListaEscrita = 0;
};
