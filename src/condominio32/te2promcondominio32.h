#pragma once

#include "condominio32/tparametroscondominio32.h"
#include "imagem/timagem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The condominium-32 central's configuration memory, 32768 bytes, as the
// console mirrors it. Items are the four-byte form with the cabinet in front
// (always cabinet 0 here); write lists end with the finalizer item 'x' 00 01.
// Every access stays inside the image.
class TE2PromCondominio32
{
public:
    static constexpr int tamanho = TGeometriaCondominio32::tamanhoImagem;
    static constexpr const char* senhaPadrao = "7248";
    static constexpr const char* produtoPadrao = "TRV2";
    static constexpr const char* produtoLite = "TRVL";

    TE2PromCondominio32();

    QByteArray leMatriz(int offSet, int comprimento) const { return fMatriz.le(offSet, comprimento); }
    bool escreveNaMatriz(int offSet, const QByteArray& dados) { return fMatriz.escreve(offSet, dados); }
    // Factory defaults after the Lite flag: all FF, product "TRV2", database
    // version 001 (Lite) or 002, flash time 200 ms for positions 0..31,
    // programmer password 7248.
    void zeraMatriz();
    QByteArray getMatrizProg() const { return fMatriz.bytes(); }
    // A shorter image leaves the rest FF, a longer one is cut.
    void setMatrizProq(const QByteArray& mat) { fMatriz.define(mat, char(0xFF)); }

    bool getTRIVANO32Lite() const { return fLite; }
    void setTRIVANO32Lite(bool info) { fLite = info; }
    // The product a file of this model must carry: "TRVL" for the Lite, else "TRV2".
    QByteArray produtoEsperado() const { return fLite ? produtoLite : produtoPadrao; }

    static constexpr int getAddrIDproduto() { return 0; }
    static constexpr int getAddrVersaoBaseDados() { return 7; }
    QByteArray getIDproduto() const { return getParametro(TIdParametroCond32::IDproduto); }
    void setIDproduto(const QByteArray& dado) { setParametro(TIdParametroCond32::IDproduto, 0, dado); }
    // Three digit values, each in decimal ("002").
    QString getVersaoBaseDados() const;
    // Left-padded with '0' to three digits; anything but digits stores nothing.
    bool setVersaoBaseDados(const QString& versao);

    // ---- generic access by parameter id (p: position, ignored for system rows)
    QByteArray getParametro(TIdParametroCond32 id, int p = 0) const;
    // Writes at most the parameter's width.
    void setParametro(TIdParametroCond32 id, int p, const QByteArray& dado);
    // One item: cabinet, address high, address low, length [, bytes].
    QByteArray item(TIdParametroCond32 id, int p, int bastidorAtual, bool withData) const;

    static QByteArray finalizador();
    // The physical number after the last '-' of a registry entry, or -1.
    static int retornaNumFisico(const QString& entrada);

    void getFormatedAddrParametro(TIdParametroCond32 id, int p, QList<QByteArray>& lista, int bastidorAtual,
                                  bool withData, bool addFinalizador = false) const;
    // One item per entry of the extension list (in its order), then the finalizer when asked.
    void getFormatedAddrParametro(TIdParametroCond32 id, QList<QByteArray>& lista, const QStringList& endFisicoRamais,
                                  int bastidorAtual, bool withData, bool addFinalizador) const;

    void getFormatedAddrIDproduto_VersaoBaseDados(QList<QByteArray>& lista, int bastidorAtual) const;
    // The whole programming: (read only) product and version; flexible numbers,
    // categories, flash times of the list; password, doorman, music on hold,
    // night mode; (write only) the finalizer.
    void getFormatedAddrAll(QList<QByteArray>& lista, const QStringList& endFisicoRamais, int bastidorAtual,
                            bool withData) const;

    // ---- named members, generated from the table ------------------------------
#define RZ_C32_MEMBROS_POSICAO(Nome, ...)                                                                    \
    static constexpr int getAddr##Nome(int p) { return enderecoCond32(TIdParametroCond32::Nome, p); }          \
    QByteArray get##Nome(int p) const { return getParametro(TIdParametroCond32::Nome, p); }                 \
    void set##Nome(int p, const QByteArray& dado) { setParametro(TIdParametroCond32::Nome, p, dado); }      \
    void getFormatedAddr##Nome(int ramal, QList<QByteArray>& lista, int bastidorAtual, bool withData,        \
                               bool addFinalizador = false) const                                          \
    {                                                                                                      \
        getFormatedAddrParametro(TIdParametroCond32::Nome, ramal, lista, bastidorAtual, withData, addFinalizador); \
    }                                                                                                      \
    void getFormatedAddr##Nome(QList<QByteArray>& lista, const QStringList& endFisicoRamais, int bastidorAtual, \
                               bool withData, bool addFinalizador) const                                   \
    {                                                                                                      \
        getFormatedAddrParametro(TIdParametroCond32::Nome, lista, endFisicoRamais, bastidorAtual, withData, \
                                 addFinalizador);                                                          \
    }
#define RZ_C32_MEMBROS_SISTEMA(Nome, ...)                                                                    \
    static constexpr int getAddr##Nome() { return enderecoCond32(TIdParametroCond32::Nome); }                \
    QByteArray get##Nome() const { return getParametro(TIdParametroCond32::Nome); }                         \
    void set##Nome(const QByteArray& dado) { setParametro(TIdParametroCond32::Nome, 0, dado); }             \
    void getFormatedAddr##Nome(QList<QByteArray>& lista, int bastidorAtual, bool withData,                  \
                               bool addFinalizador = false) const                                          \
    {                                                                                                      \
        getFormatedAddrParametro(TIdParametroCond32::Nome, 0, lista, bastidorAtual, withData, addFinalizador); \
    }
    COND32_PARAMETROS_POSICAO(RZ_C32_MEMBROS_POSICAO)
    COND32_PARAMETROS_SISTEMA(RZ_C32_MEMBROS_SISTEMA)
#undef RZ_C32_MEMBROS_POSICAO
#undef RZ_C32_MEMBROS_SISTEMA

    // The doorman's physical number, high byte first (its two low bytes).
    void setNumPortaria(int numFisico);

private:
    TImagem fMatriz;
    bool fLite = false;
};
