#include "link/tpacote.h"

#include <QString>
#include <array>

namespace {

constexpr std::array<quint8, 256> geraTabela()
{
    std::array<quint8, 256> t{};
    for (int i = 0; i < 256; ++i) {
        quint8 c = quint8(i);
        for (int b = 0; b < 8; ++b)
            c = (c & 1) ? quint8((c >> 1) ^ 0x8C) : quint8(c >> 1);
        t[i] = c;
    }
    return t;
}

constexpr auto tabelaCRC = geraTabela();
static_assert(tabelaCRC[1] == 0x5E && tabelaCRC[15] == 0x41 && tabelaCRC[0xFF] == 0x35);

// The condominium-32 lists end with this item; it always goes out as command 'x'.
const QByteArray itemFinal("\x78\x00\x01", 3);

} // namespace

QByteArray TPacote::montarPacote(char comando, const QByteArray& dados)
{
    // The payload is the command and the data, or the finalizer item as it is;
    // it is written straight into the packet, with no buffer of its own.
    const bool final = dados == itemFinal;
    const qsizetype tamanho = final ? dados.size() : dados.size() + 1;
    if (tamanho > maxPayload)
        return {};
    QByteArray pacote;
    pacote.reserve(tamanho + 3);
    pacote.append(char(inicio));
    pacote.append(char(tamanho));
    if (!final)
        pacote.append(comando);
    pacote.append(dados);
    pacote.append(char(calcularCRC(pacote.constData() + 2, tamanho)));
    return pacote;
}

QByteArray TPacote::desmontarPacote(const QByteArray& pacote)
{
    if (pacote.size() < 2)
        return {};
    const int len = quint8(pacote.at(1));
    return pacote.mid(2, len);
}

quint8 TPacote::calcularCRC(const char* dados, qsizetype tamanho, quint8 crc)
{
    for (qsizetype i = 0; i < tamanho; ++i)
        crc = tabelaCRC[quint8(crc ^ quint8(dados[i]))];
    return crc;
}

quint8 TPacote::calcularCRC(const QByteArray& payload, quint8 crc, int indice)
{
    const qsizetype de = qMax(indice, 1) - 1;
    if (de >= payload.size())
        return crc;
    return calcularCRC(payload.constData() + de, payload.size() - de, crc);
}

bool TPacote::pacoteEValido(const QByteArray& pacote)
{
    if (pacote.isEmpty())
        return false;
    // desmontarPacote's bytes, read in place.
    const qsizetype n = pacote.size() < 2 ? 0 : qMin<qsizetype>(quint8(pacote.at(1)), pacote.size() - 2);
    return calcularCRC(pacote.constData() + qMin<qsizetype>(2, pacote.size()), n) == quint8(pacote.back());
}

QString TPacote::paraHexa(const QByteArray& dados)
{
    static const char dig[] = "0123456789ABCDEF";
    QString s;
    s.reserve(dados.size() * 4);
    for (char c : dados) {
        const quint8 b = quint8(c);
        s += QLatin1Char('[');
        s += QLatin1Char(dig[b >> 4]);
        s += QLatin1Char(dig[b & 15]);
        s += QLatin1Char(']');
    }
    return s;
}
