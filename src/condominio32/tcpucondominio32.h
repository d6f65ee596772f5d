#pragma once

#include "condominio32/te2promcondominio32.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// The connected condominium-32 central: versions, its cabinet-0 extension list
// (the registry entries "<flexible>-<physical>", the flexible part being the
// three packed bytes as Latin-1 characters, or empty) and its working image.
// One instance per connection; the command set frees it when it ends.
class TCpuCondominio32
{
public:
    static TCpuCondominio32* getInstance();
    static void FreeInstance();
    static bool existe();

    int fBastidorAtual = 0;
    QString fVersaoFw;
    QString fVersaoHw;
    // Firmware text followed by database text, as the 'r' answer gave them.
    QString fVersaoBast00;
    QStringList fListaRamaisBast00;

    TE2PromCondominio32& E2Prom() { return *fE2Prom; }

    // Decodes an 'r' answer (letter first); false when it is too short to hold
    // the versions and the board descriptors (nothing is changed then).
    bool decodificaNumeracaoFisica(const QByteArray& dados);
    // Off line: positions 0..31 without flexible numbers.
    void setaListaRamaisComMaximo();
    QString versaoFwBast00() const { return fVersaoBast00.left(3); }
    QString versaoHwBast00() const { return fVersaoBast00.mid(3); }
    // Highest database version the console understands: 1 for the Lite, 2 otherwise.
    static int versaoMaxima(bool lite) { return lite ? 1 : 2; }
    bool versaoCompativel() const;

private:
    TCpuCondominio32();
    std::unique_ptr<TE2PromCondominio32> fE2Prom;
};

// Registry entry helpers.
namespace TEntradaRamal {
QString monta(const QByteArray& flexivel, int numFisico);
// The three packed bytes before the '-' (empty when the entry has none).
QByteArray flexivel(const QString& entrada);
inline int numFisico(const QString& entrada) { return TE2PromCondominio32::retornaNumFisico(entrada); }
} // namespace TEntradaRamal
