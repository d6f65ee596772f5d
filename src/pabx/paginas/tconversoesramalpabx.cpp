/*
 * Converts the numbering, password and boss/secretary page values to and from the extension
 * records of TE2PromPabx, using TNumeracaoPabx for the digit-text and byte conversions. Every
 * write method checks its text before calling a setter, so text that fails the check leaves the
 * image unchanged. verificaNumerosFlexiveis works only on the page texts and touches no image.
 */
#include "pabx/paginas/tconversoesramalpabx.h"

#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/te2prompabx.h"

namespace {
constexpr char nenhum = char(0xFF);
// A number counts as an extension only when indicePortaPabx finds it among the Ramal ports.
bool ehRamal(int n) { return indicePortaPabx(TRegistroPabx::Ramal, n) >= 0; }
} // namespace

QString TConversoesRamalPabx::gravaNumFlexivel(TE2PromPabx& e2, int ramal, const QString& texto)
{
    QString t = texto.isEmpty() ? QString::number(ramal) : texto;
    if (t.size() > 4)
        return {};
    // Padding comes before conversion: "21" becomes "0021", is stored as 00 00 02 01 and is
    // returned as "21".
    t = t.rightJustified(4, QLatin1Char('0'));
    const QByteArray digitos = TNumeracaoPabx::digitosParaBytes(t);
    // digitosParaBytes accepts '*' and '#', so they are refused here. Its empty result for any
    // other character also fails the size test.
    if (digitos.size() != 4 || digitos.contains('*') || digitos.contains('#'))
        return {};
    e2.setNumFlexivel(ramal, digitos);
    return TNumeracaoPabx::suprimeZerosEsquerda(t);
}

QString TConversoesRamalPabx::leNumFlexivel(const TE2PromPabx& e2, int ramal)
{
    return TNumeracaoPabx::suprimeZerosEsquerda(TNumeracaoPabx::bytesParaDigitos(e2.getNumFlexivel(ramal)));
}

bool TConversoesRamalPabx::gravaSenha(TE2PromPabx& e2, int ramal, const QString& texto)
{
    if (texto.size() < 4)
        return false;
    // Only the first four characters are used: "12345" stores 01 02 03 04.
    const QByteArray digitos = TNumeracaoPabx::digitosParaBytes(texto.left(4));
    if (digitos.size() != 4 || digitos.contains('*') || digitos.contains('#'))
        return false;
    e2.setNumSenha(ramal, digitos);
    return true;
}

QString TConversoesRamalPabx::leSenha(const TE2PromPabx& e2, int ramal)
{
    return TNumeracaoPabx::bytesParaDigitos(e2.getNumSenha(ramal));
}

void TConversoesRamalPabx::gravaChefeSecretaria(TE2PromPabx& e2, int ramal, int fisicoSecretaria)
{
    const char b = ehRamal(fisicoSecretaria) ? char(fisicoSecretaria) : nenhum;
    e2.setNumChefeSecretaria(ramal, QByteArray(1, b));
}

int TConversoesRamalPabx::leChefeSecretaria(const TE2PromPabx& e2, int ramal)
{
    const QByteArray b = e2.getNumChefeSecretaria(ramal);
    // An empty record reads as no secretary.
    if (b.isEmpty())
        return 0;
    const int n = quint8(b.at(0));
    return ehRamal(n) ? n : 0;
}

void TConversoesRamalPabx::atualizaAcessoDiretoChefe(TE2PromPabx& e2, const QStringList& endFisicoRamais)
{
    // Two passes are needed: all extensions are blocked first, and then the secretaries are
    // opened. In a single pass, a later extension's block could overwrite the opening of an
    // earlier secretary.
    for (const QString& r : endFisicoRamais)
        e2.setBloqAcessoDiretoChefe(r.toInt(), QByteArray(1, '\x01'));
    for (const QString& r : endFisicoRamais) {
        const int sec = leChefeSecretaria(e2, r.toInt());
        if (sec != 0)
            e2.setBloqAcessoDiretoChefe(sec, QByteArray(1, '\x00'));
    }
}

QString TConversoesRamalPabx::numFlexivelArmazenado(const QString& texto, int ramal)
{
    return TNumeracaoPabx::suprimeZerosEsquerda(texto.isEmpty() ? QString::number(ramal) : texto);
}

TConversoesRamalPabx::TVerificacaoNumeracao
TConversoesRamalPabx::verificaNumerosFlexiveis(const QList<QPair<int, QString>>& campos)
{
    QStringList armazenados;
    for (const auto& [ramal, texto] : campos)
        armazenados << numFlexivelArmazenado(texto, ramal);
    for (int i = 0; i < campos.size(); ++i) {
        const QString& texto = campos.at(i).second;
        // Only typed text is checked for zero; an empty field stands for the physical number.
        if (!texto.isEmpty() && TNumeracaoPabx::suprimeZerosEsquerda(texto) == QLatin1String("0"))
            return {TProblemaNumeracao::Zero, i};
        // Fields of the same extension never count as repeats. When field i is empty, the user
        // typed into field j, so j is reported. For example, (20, "") and (21, "20") both store
        // "20", and index 1 is returned.
        for (int j = 0; j < campos.size(); ++j)
            if (j != i && campos.at(j).first != campos.at(i).first && armazenados.at(j) == armazenados.at(i))
                return {TProblemaNumeracao::Repetido, texto.isEmpty() ? j : i};
    }
    return {};
}
