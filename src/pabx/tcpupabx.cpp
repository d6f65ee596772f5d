/*
 * Holds what the console learned from the connected PABX and decodes the identification and
 * numbering answers into it. getInstance creates the single instance lazily through the private
 * key-tag constructor, and FreeInstance deletes it so the next getInstance starts with zero counts
 * and empty lists. decodificaIdentificacao stores the extension and trunk counts that
 * itensNumeracaoFisica and decodificaNumeracaoFisica read, so it comes first; carimbaImagem then
 * writes the hardware version into the image.
 */
#include "pabx/tcpupabx.h"

#include <stdexcept>

TCpuPabx* TCpuPabx::fInstancia = nullptr;

namespace {

// Byte at position `pos` counted from 1 (the command letter); 0 when the payload is shorter.
int byteNaPosicao(const QByteArray& payload, int pos)
{
    return (pos >= 1 && pos <= payload.size()) ? quint8(payload.at(pos - 1)) : 0;
}

QByteArray bytesNasPosicoes(const QByteArray& payload, int pos, int n)
{
    QByteArray r;
    for (int i = 0; i < n; ++i)
        r.append(char(byteNaPosicao(payload, pos + i)));
    return r;
}

} // namespace

TCpuPabx::TCpuPabx()
{
    throw std::runtime_error("Não é possível criar a classe usando o construtor padrão!");
}

TCpuPabx::TCpuPabx(TChave) : fE2Prom(std::make_unique<TE2PromPabx>()) {}

TCpuPabx::~TCpuPabx() = default;

TCpuPabx* TCpuPabx::getInstance()
{
    if (!fInstancia)
        fInstancia = new TCpuPabx(TChave{});
    return fInstancia;
}

void TCpuPabx::FreeInstance()
{
    // Resetting to null makes a second FreeInstance harmless and lets getInstance build a fresh
    // object.
    delete fInstancia;
    fInstancia = nullptr;
}

QString TCpuPabx::bytesParaTexto(const QByteArray& bytes)
{
    QString texto;
    for (char b : bytes)
        texto += QString::number(quint8(b));
    return texto;
}

void TCpuPabx::decodificaIdentificacao(const QByteArray& payload)
{
    // Firmware comes from positions 2..4 and hardware from 5..7; bytes 1, 0, 5 become "105".
    // Positions 8 and 10 are not read.
    fVersaoFw = bytesParaTexto(bytesNasPosicoes(payload, 2, 3));
    fVersaoHw = bytesParaTexto(bytesNasPosicoes(payload, 5, 3));
    fQtdeRamais = byteNaPosicao(payload, 9);
    fQtdeTroncos = byteNaPosicao(payload, 11);
    fSdCard = byteNaPosicao(payload, 12);
    fBarr1 = byteNaPosicao(payload, 13);
    fBarr2 = byteNaPosicao(payload, 14);
}

QList<QByteArray> TCpuPabx::itensNumeracaoFisica() const
{
    QList<QByteArray> itens;
    itens.append(QByteArray("\x01\x00\x01\x00", 4) + char(fQtdeRamais & 0xFF));
    itens.append(QByteArray("\x02\x00\x01\x00\x04", 5));
    return itens;
}

TListaNumeracaoPabx TCpuPabx::decodificaNumeracaoFisica(const QByteArray& payload)
{
    const int tipo = byteNaPosicao(payload, 2);
    // An answer of any other kind takes no pair and returns Nenhuma.
    const int qtde = tipo == 1 ? fQtdeRamais : tipo == 2 ? fQtdeTroncos : 0;
    // An answer carries its whole list: a second reading (a reconnection with
    // the editor open) replaces the first instead of following it.
    if (tipo == 1)
        fEndFisicoRamais.clear();
    else if (tipo == 2)
        fEndFisicoTroncos.clear();
    // Pair i occupies positions 2i+1 and 2i+2; only its second byte is used.
    for (int i = 1; i <= qtde && 2 * i + 2 <= payload.size(); ++i) {
        // With qtde 2, the pairs sit at positions 3-4 and 5-6, so the values come from 4 and 6.
        // Trunk values are stored 49 lower: 50 becomes "1".
        const int valor = byteNaPosicao(payload, 2 * i + 2);
        if (tipo == 1)
            fEndFisicoRamais.append(QString::number(valor));
        else
            fEndFisicoTroncos.append(QString::number(valor - 49));
    }
    switch (tipo) {
    case 1:
        return TListaNumeracaoPabx::Ramais;
    case 2:
        return TListaNumeracaoPabx::Troncos;
    default:
        return TListaNumeracaoPabx::Nenhuma;
    }
}

bool TCpuPabx::numeracaoCompleta(TListaNumeracaoPabx lista) const
{
    // After the extension list this is true only when there are no trunks.
    return lista == TListaNumeracaoPabx::Troncos || fQtdeTroncos == 0;
}

void TCpuPabx::carimbaImagem()
{
    fE2Prom->setIDproduto(QByteArrayLiteral("ZEPH"));
    // setVersaoBaseDados stores nothing when VersaoHw holds a non-digit character; its result is
    // not checked here.
    fE2Prom->setVersaoBaseDados(fVersaoHw);
}
