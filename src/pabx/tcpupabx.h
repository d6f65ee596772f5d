#pragma once

#include "pabx/te2prompabx.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// Which numbering list an 'r' answer filled.
enum class TListaNumeracaoPabx { Nenhuma, Ramais, Troncos };

// What the console knows about the connected PABX: versions, counts, the
// three numbering lists and the memory image. One instance per process, made
// by getInstance and released by FreeInstance so that every connection starts
// empty. Main thread only.
class TCpuPabx
{
public:
    // Not to be used: throws std::runtime_error.
    TCpuPabx();
    ~TCpuPabx();
    TCpuPabx(const TCpuPabx&) = delete;
    TCpuPabx& operator=(const TCpuPabx&) = delete;

    static TCpuPabx* getInstance();
    static void FreeInstance();

    QString VersaoFw() const { return fVersaoFw; }
    void setVersaoFw(const QString& v) { fVersaoFw = v; }
    QString VersaoHw() const { return fVersaoHw; }
    void setVersaoHw(const QString& v) { fVersaoHw = v; }
    int QtdeRamais() const { return fQtdeRamais; }
    void setQtdeRamais(int v) { fQtdeRamais = v; }
    int QtdeTroncos() const { return fQtdeTroncos; }
    void setQtdeTroncos(int v) { fQtdeTroncos = v; }
    int SdCard() const { return fSdCard; }
    void setSdCard(int v) { fSdCard = v; }
    int Barr1() const { return fBarr1; }
    void setBarr1(int v) { fBarr1 = v; }
    int Barr2() const { return fBarr2; }
    void setBarr2(int v) { fBarr2 = v; }

    TE2PromPabx& E2Prom() { return *fE2Prom; }
    const TE2PromPabx& E2Prom() const { return *fE2Prom; }
    QStringList& EndFisicoRamais() { return fEndFisicoRamais; }
    QStringList& EndFlexivelRamais() { return fEndFlexivelRamais; }
    QStringList& EndFisicoTroncos() { return fEndFisicoTroncos; }
    const QStringList& EndFisicoRamais() const { return fEndFisicoRamais; }
    const QStringList& EndFlexivelRamais() const { return fEndFlexivelRamais; }
    const QStringList& EndFisicoTroncos() const { return fEndFisicoTroncos; }

    // The console understands database (hardware) versions up to 2; an unknown
    // (empty) version is taken as compatible.
    static constexpr int versaoBaseDadosMaxima = 2;
    bool versaoBaseDadosCompativel() const
    {
        return fVersaoHw.isEmpty() || fVersaoHw.toInt() <= versaoBaseDadosMaxima;
    }

    // Each byte as its decimal value, unpadded, concatenated: 01 00 05 -> "105".
    static QString bytesParaTexto(const QByteArray& bytes);

    // Stores the 'a' answer (the payload starting with the letter). Bytes
    // missing from a short payload count as 0.
    void decodificaIdentificacao(const QByteArray& payload);
    // The two 'q' items: extensions (01 00 01 00 n, n the low byte of
    // QtdeRamais), then trunks (02 00 01 00 04).
    QList<QByteArray> itensNumeracaoFisica() const;
    // Appends one 'r' answer (the payload starting with the letter) to the list
    // of its kind; only the pairs actually received are taken.
    TListaNumeracaoPabx decodificaNumeracaoFisica(const QByteArray& payload);
    // True when the editor is to be opened after this answer: after the trunk
    // list, or after any answer when the PABX has no trunk.
    bool numeracaoCompleta(TListaNumeracaoPabx lista) const;
    // Stamps the image as this PABX's: product "ZEPH", database version VersaoHw.
    // Called once the numbering arrived and the version was found compatible.
    void carimbaImagem();

private:
    struct TChave {};
    explicit TCpuPabx(TChave); // the one getInstance uses

    QString fVersaoFw;
    QString fVersaoHw;
    int fQtdeRamais = 0;
    int fQtdeTroncos = 0;
    int fSdCard = 0;
    int fBarr1 = 0;
    int fBarr2 = 0;
    std::unique_ptr<TE2PromPabx> fE2Prom;
    QStringList fEndFisicoRamais;
    QStringList fEndFlexivelRamais;
    QStringList fEndFisicoTroncos;

    static TCpuPabx* fInstancia;
};
