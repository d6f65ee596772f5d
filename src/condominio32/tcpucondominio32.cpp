/*
 * Holds the single condominium-32 CPU object, which the command set creates through getInstance
 * and destroys with FreeInstance. decodificaNumeracaoFisica fills the version texts and the
 * cabinet-0 extension list from an 'r' answer. The E2Prom image and that list then feed the item
 * lists for reads and writes. TEntradaRamal builds and splits the "<flexible>-<physical>" entries.
 */
#include "condominio32/tcpucondominio32.h"

namespace {
std::unique_ptr<TCpuCondominio32>& instancia()
{
    // After FreeInstance resets the pointer, the next getInstance builds a new object.
    static std::unique_ptr<TCpuCondominio32> i;
    return i;
}

constexpr int tamanhoResposta = 19; // 'r', cabinet, 3 + 3 version digits, 11 descriptors
constexpr int tipoPlacaRamais = 6;

QString textoVersao(const QByteArray& digitos)
{
    QString t;
    for (const char b : digitos)
        t += QString::number(quint8(b));
    return t;
}
} // namespace

TCpuCondominio32::TCpuCondominio32() : fE2Prom(std::make_unique<TE2PromCondominio32>()) {}

TCpuCondominio32* TCpuCondominio32::getInstance()
{
    if (!instancia())
        instancia().reset(new TCpuCondominio32);
    return instancia().get();
}

void TCpuCondominio32::FreeInstance() { instancia().reset(); }

bool TCpuCondominio32::existe() { return bool(instancia()); }

bool TCpuCondominio32::decodificaNumeracaoFisica(const QByteArray& dados)
{
    // A short answer returns before anything is cleared.
    if (dados.size() < tamanhoResposta)
        return false;
    // The central has one cabinet: whatever the byte says, the list is cabinet 0's.
    fListaRamaisBast00.clear();
    // Bytes 2..4 hold the firmware digits and bytes 5..7 the hardware digits, one decimal digit
    // value per byte.
    fVersaoFw = textoVersao(dados.mid(2, 3));
    fVersaoHw = textoVersao(dados.mid(5, 3));
    fVersaoBast00 = fVersaoFw + fVersaoHw;
    // Reads eleven descriptor bytes from offset 8. The low nibble gives the board type and the
    // high nibble the slot, and an extension board in slot s adds positions 4s..4s+3, e.g.
    // descriptor 0x26 gives 8..11.
    for (int i = 0; i < 11; ++i) {
        const quint8 d = quint8(dados.at(8 + i));
        if ((d & 0x0F) != tipoPlacaRamais)
            continue;
        const int s = d >> 4;
        for (int j = 0; j < 4; ++j)
            fListaRamaisBast00 << TEntradaRamal::monta({}, 4 * s + j);
    }
    return true;
}

void TCpuCondominio32::setaListaRamaisComMaximo()
{
    fListaRamaisBast00.clear();
    for (int p = 0; p < 32; ++p)
        fListaRamaisBast00 << TEntradaRamal::monta({}, p);
}

bool TCpuCondominio32::versaoCompativel() const
{
    // With no hardware version decoded yet, the central counts as compatible.
    if (fVersaoHw.isEmpty())
        return true;
    bool ok = false;
    const int v = fVersaoHw.toInt(&ok);
    return ok && v <= versaoMaxima(fE2Prom->getTRIVANO32Lite());
}

QString TEntradaRamal::monta(const QByteArray& flexivel, int numFisico)
{
    return QString::fromLatin1(flexivel) + QLatin1Char('-') + QString::number(numFisico);
}

QByteArray TEntradaRamal::flexivel(const QString& entrada)
{
    const qsizetype i = entrada.lastIndexOf(QLatin1Char('-'));
    // No '-', or a '-' in the first place, gives an empty flexible part.
    return i <= 0 ? QByteArray() : entrada.left(i).toLatin1();
}
