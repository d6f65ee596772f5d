/*
 * Keeps the console's view of the connected central in one lazily made instance:
 * decodificaIdentificacao records which cabinets answered, decodificaNumeracaoFisica registers
 * each cabinet's versions and positions in the registry, selecionaBastidor opens one cabinet and
 * switches features by its version, and concluiTransferencia copies the working image back into
 * the registry after a transfer.
 */
#include "condominio/tcpucondominio.h"

#include "condominio/tarmazembastidores.h"

#include <stdexcept>

TCpuCondominio* TCpuCondominio::fInstancia = nullptr;

TCpuCondominio::TCpuCondominio()
{
    throw std::runtime_error("Não é possível criar a classe usando o construtor padrão!");
}

// The private key type means only getInstance can reach this constructor; the image is made
// together with the instance.
TCpuCondominio::TCpuCondominio(TChave) : fE2Prom(std::make_unique<TE2PromCondominio>()) {}

TCpuCondominio::~TCpuCondominio() = default;

TCpuCondominio* TCpuCondominio::getInstance()
{
    if (!fInstancia)
        fInstancia = new TCpuCondominio(TChave{});
    return fInstancia;
}

// The next getInstance then builds a new instance, with an empty presence text and a fresh image.
void TCpuCondominio::FreeInstance()
{
    delete fInstancia;
    fInstancia = nullptr;
}

QList<int> TCpuCondominio::bastidores() const
{
    return QList<int>{0} + TE2PromCondominio::bastidoresPresentes(fStrBastidores);
}

bool TCpuCondominio::versaoCompativel(const QString& versaoHw)
{
    return versaoHw.isEmpty() || versaoHw.toInt() <= versaoBaseDadosMaxima;
}

QString TCpuCondominio::bytesParaTexto(const QByteArray& bytes)
{
    QString r;
    for (char c : bytes)
        r += QString::number(quint8(c));
    return r;
}

void TCpuCondominio::decodificaIdentificacao(const QByteArray& payload)
{
    // Only the low nibble of the 8th byte counts: 0x05 gives "101", padded to "0101", which
    // bastidoresPresentes reads as cabinets 1 and 3.
    const int mascara = payload.size() >= 8 ? quint8(payload.at(7)) & 0x0F : 0;
    fStrBastidores = QString::number(mascara, 2).rightJustified(4, QLatin1Char('0'));
}

TNumeracaoBastidor TCpuCondominio::decodificaNumeracaoFisica(const QByteArray& payload, TArmazemBastidores& armazem)
{
    TNumeracaoBastidor r;
    constexpr int tamanhoMinimo = 1 + 1 + 3 + 3 + TGeometriaCondominio::placas;
    if (payload.size() < tamanhoMinimo)
        return r;
    const int c = quint8(payload.at(1));
    if (c >= TGeometriaCondominio::bastidores)
        return r;
    r.bastidor = c;
    armazem.zeraListaRamaisBastidores(c);
    armazem.zeraListaTroncosBastidores(c);
    // Bytes 2..4 and 5..7 become decimal text joined firmware first; selecionaBastidor later
    // splits it after three characters, which lines up only when each firmware byte is a single
    // digit.
    armazem.setVersao(c, (bytesParaTexto(payload.mid(2, 3)) + bytesParaTexto(payload.mid(5, 3))).toLatin1());
    for (int i = 0; i < TGeometriaCondominio::placas; ++i) {
        const quint8 d = quint8(payload.at(8 + i));
        // The low nibble is the board type and the high nibble the slot. Types 1 and 3 give 16
        // extensions, 2 gives 16 trunks, 5 gives 4 of each, and any other type registers nothing.
        // Within a slot's run the trunks follow the extensions.
        const int tipo = d & 0x0F;
        const int base = (d >> 4) * TGeometriaCondominio::posicoesPorPlaca;
        int ramais = 0;
        int troncos = 0;
        if (tipo == 1 || tipo == 3)
            ramais = 16;
        else if (tipo == 2)
            troncos = 16;
        else if (tipo == 5)
            ramais = troncos = 4;
        // A slot number above 10 would name positions the cabinet does not have.
        if (base + ramais + troncos > TGeometriaCondominio::posicoes)
            continue;
        for (int p = base; p < base + ramais; ++p)
            armazem.setListaRamaisBastidores(QString(), QString::number(p), c);
        for (int p = base + ramais; p < base + ramais + troncos; ++p)
            armazem.setListaTroncosBastidores(QString::number(p), c);
        r.ramais += ramais;
        r.troncos += troncos;
    }
    return r;
}

void TCpuCondominio::selecionaBastidor(int bastidor, const TArmazemBastidores& armazem)
{
    fBastidorAtual = bastidor;
    const QString v = QString::fromLatin1(armazem.versao(bastidor));
    fVersaoFw = v.left(3);
    fVersaoHw = v.mid(3);
    aplicaVersao(fVersaoHw);
}

void TCpuCondominio::atualizaListaRamais(int bastidor, TArmazemBastidores& armazem) const
{
    // Copied before clearing because zeraListaRamaisBastidores empties the list this loop walks;
    // an entry whose position does not parse comes back as -1 and reads an empty number.
    const QStringList antiga = armazem.retornaListaRamaisBastidor(bastidor);
    armazem.zeraListaRamaisBastidores(bastidor);
    for (const QString& e : antiga) {
        const int p = TE2PromCondominio::posicaoDaEntrada(e);
        armazem.setListaRamaisBastidores(QString::fromLatin1(fE2Prom->getNumFlexivel(p)), QString::number(p),
                                         bastidor);
    }
}

void TCpuCondominio::concluiTransferencia(TArmazemBastidores& armazem) const
{
    armazem.salvaMatProgramacao(fBastidorAtual, fE2Prom->getMatrizProg());
    atualizaListaRamais(fBastidorAtual, armazem);
}
