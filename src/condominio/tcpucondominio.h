#pragma once

#include "condominio/te2promcondominio.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TArmazemBastidores;

// What one 'r' answer described: the cabinet and how many positions it registered.
struct TNumeracaoBastidor
{
    int bastidor = -1;
    int ramais = 0;
    int troncos = 0;
};

// What the console knows about the connected multi-cabinet central: which
// cabinets are present, the cabinet whose programming is open, its versions
// and the working image. One instance per process, made by getInstance and
// released by FreeInstance so that every connection starts empty. Main thread only.
class TCpuCondominio
{
public:
    // Not to be used: throws std::runtime_error.
    TCpuCondominio();
    ~TCpuCondominio();
    TCpuCondominio(const TCpuCondominio&) = delete;
    TCpuCondominio& operator=(const TCpuCondominio&) = delete;

    static TCpuCondominio* getInstance();
    static void FreeInstance();

    int fBastidorAtual = 0;
    // Presence text: the mask in base 2, four characters, last one = cabinet 1.
    QString fStrBastidores;
    QString fVersaoFw;
    QString fVersaoHw;
    // The version-3 features (trunk blocking, panic option) are on.
    bool fVersao003 = false;

    TE2PromCondominio& E2Prom() { return *fE2Prom; }
    const TE2PromCondominio& E2Prom() const { return *fE2Prom; }

    // Cabinets besides the main one.
    int getQtdeBastidores() const { return int(fStrBastidores.count(QLatin1Char('1'))); }
    // Cabinet 0 and the present cabinets, ascending.
    QList<int> bastidores() const;
    bool bastidorPresente(int bastidor) const { return bastidores().contains(bastidor); }

    // The console understands database versions up to 3; an unknown (empty) one
    // is taken as compatible.
    static constexpr int versaoBaseDadosMaxima = 3;
    static bool versaoCompativel(const QString& versaoHw);
    bool versaoBaseDadosCompativel() const { return versaoCompativel(fVersaoHw); }
    // Switches the version-3 features after a database version text.
    void aplicaVersao(const QString& versaoHw) { fVersao003 = versaoHw.toInt() > 2; }

    // Stores the presence text of an 'a' answer (payload starting with the
    // letter; the mask is its 8th byte). Only cabinets 1..4 exist: higher mask
    // bits are dropped. A payload too short to hold the mask gives 0000.
    void decodificaIdentificacao(const QByteArray& payload);
    // Fills the registry from an 'r' answer: versions and the extension and
    // trunk positions of the answering cabinet. A payload shorter than 19 bytes
    // or naming a cabinet above 4 changes nothing (bastidor -1).
    static TNumeracaoBastidor decodificaNumeracaoFisica(const QByteArray& payload, TArmazemBastidores& armazem);

    // Makes `bastidor` the one open: its versions from the registry and their features.
    void selecionaBastidor(int bastidor, const TArmazemBastidores& armazem);
    // Rebuilds the cabinet's extension list with the flexible numbers of the
    // working image (three packed bytes, one character each, before the '-').
    void atualizaListaRamais(int bastidor, TArmazemBastidores& armazem) const;
    // After a complete read or write of the open cabinet: its saved copy and
    // its flexible numbers in the registry follow the working image.
    void concluiTransferencia(TArmazemBastidores& armazem) const;

    // Each byte as its decimal value, joined: 01 03 02 -> "132".
    static QString bytesParaTexto(const QByteArray& bytes);

private:
    struct TChave {};
    explicit TCpuCondominio(TChave);

    std::unique_ptr<TE2PromCondominio> fE2Prom;
    static TCpuCondominio* fInstancia;
};
