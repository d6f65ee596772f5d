#include "condominio32/tconversoescondominio32.h"

#include <QRegularExpression>

namespace TConversoesCond32 {

QByteArray empacota(const QString& texto)
{
    QByteArray b;
    auto nibble = [](QChar c) -> int {
        if (c.isDigit() && c.unicode() < 128)
            return c.digitValue();
        return 0xF;
    };
    for (qsizetype i = 0; i + 1 < texto.size(); i += 2)
        b.append(char((nibble(texto.at(i)) << 4) | nibble(texto.at(i + 1))));
    return b;
}

QString desempacota(const QByteArray& bytes)
{
    QString t;
    for (const char c : bytes)
        for (int n : {quint8(c) >> 4, quint8(c) & 0x0F})
            if (n != 0xF)
                t += QString::number(n);
    return t;
}

QString suprimeZerosEsquerda(const QString& numero, bool carregando)
{
    QString r = numero;
    if (r.contains(QRegularExpression(QStringLiteral("[^0]"))))
        while (r.startsWith(QLatin1Char('0')))
            r.remove(0, 1);
    else if (r.size() >= 2)
        return carregando ? QString() : QStringLiteral("0");
    return r;
}

QByteArray flexivelParaBytes(const QString& texto)
{
    if (texto.isEmpty())
        return QByteArray(3, char(0xFF));
    return empacota(texto.right(6).rightJustified(6, QLatin1Char('0')));
}

QString textoFlexivel(const QByteArray& bytes) { return suprimeZerosEsquerda(desempacota(bytes), true); }

QByteArray gravaFlexivel(const QByteArray& original, const QString& texto)
{
    return texto == textoFlexivel(original) ? original : flexivelParaBytes(texto);
}

QString textoSenhaRamal(const QByteArray& bytes) { return desempacota(bytes); }

QByteArray gravaSenhaRamal(const QByteArray& original, const QString& texto)
{
    if (texto == textoSenhaRamal(original))
        return original;
    if (texto.isEmpty())
        return QByteArray(2, char(0xFF));
    if (texto.size() == 4)
        return empacota(texto);
    return original;
}

const QStringList& itensCategoria()
{
    static const QStringList itens = {QStringLiteral("2-Normal"), QStringLiteral("3-Porteiro"),
                                      QStringLiteral("4-Hot Line")};
    return itens;
}

int indiceCategoria(quint8 byte)
{
    const int n = byte & 0x0F;
    return (n >= 2 && n <= 4) ? n - 2 : 0;
}

QByteArray gravaCategoria(const QByteArray& original, const QString& itemEscolhido)
{
    const quint8 orig = original.isEmpty() ? 0xFF : quint8(original.at(0));
    if (itemEscolhido == itensCategoria().value(indiceCategoria(orig)))
        return original;
    bool ok = false;
    const int n = itemEscolhido.section(QLatin1Char('-'), 0, 0).toInt(&ok);
    return ok ? QByteArray(1, char(n)) : original;
}

QString textoFlash(quint8 byte) { return (QString::number(byte) + QStringLiteral("00")).left(maxDigitosFlash); }

QString corrigeFlash(const QString& texto)
{
    if (texto.isEmpty())
        return QStringLiteral("100");
    const int v = texto.toInt();
    return QString::number(qBound(100, v, 900));
}

QByteArray gravaFlash(const QByteArray& original, const QString& texto)
{
    if (!original.isEmpty() && texto == textoFlash(quint8(original.at(0))))
        return original;
    if (texto.isEmpty() || !texto.at(0).isDigit())
        return original;
    return QByteArray(1, char(texto.at(0).digitValue()));
}

QString textoSenhaSistema(const QByteArray& bytes)
{
    QString t;
    for (const char b : bytes)
        t += QString::number(quint8(b));
    return t;
}

QByteArray gravaSenhaSistema(const QByteArray& original, const QString& texto)
{
    if (texto == textoSenhaSistema(original))
        return original;
    QByteArray b;
    for (QChar c : texto.right(4).rightJustified(4, QLatin1Char('0')))
        b.append(char(c.isDigit() ? c.digitValue() : 0));
    return b;
}

QByteArray gravaNoturno(const QByteArray& original, bool ativado)
{
    const bool mostrado = !original.isEmpty() && quint8(original.at(0)) == 0x01;
    if (mostrado == ativado)
        return original;
    return QByteArray(1, ativado ? '\x01' : '\x00');
}

int numFisicoPortaria(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        return -1;
    const quint8 alto = quint8(bytes.at(0)), baixo = quint8(bytes.at(1));
    if (baixo == 0xFF && (alto == 0x00 || alto == 0xFF))
        return -1;
    return (alto << 8) | baixo;
}

} // namespace TConversoesCond32
