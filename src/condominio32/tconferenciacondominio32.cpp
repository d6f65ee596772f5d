/*
 * Checks a condominium-32 image for bad flexible numbers and short extension passwords, reading
 * each position's field straight from the image bytes. numero turns a position's packed field into
 * a digit string without leading zeros, so "0012" and "12" compare equal. flexiveis and
 * flexivelDaPosicao compare those strings, and senhas checks password length. Each problem names
 * its field with the position's key from chave.
 */
#include "condominio32/tconferenciacondominio32.h"

#include "condominio32/tconversoescondominio32.h"
#include "condominio32/tparametroscondominio32.h"

#include <QSet>

namespace TConferenciaCondominio32 {
namespace {

namespace C = TConversoesCond32;
using I = TIdParametroCond32;

// The number a position holds, as digits without leading zeros ("0" for
// zeros); empty when none.
QString numero(const QByteArray& imagem, int p)
{
    // An all-F field unpacks to empty and counts as unprogrammed.
    const QString d = C::desempacota(imagem.mid(enderecoCond32(I::NumFlexivel, p), campoCond32(I::NumFlexivel).largura));
    if (d.isEmpty())
        return {};
    const QString t = C::suprimeZerosEsquerda(d, false);
    // A number made only of zeros ends as "0", so a single comparison catches zero however many
    // digits it has.
    return t.isEmpty() ? QStringLiteral("0") : t;
}

QString chave(const char* nome, int p) { return TCampo::chavePosicao(nome, p); }

} // namespace

QList<TProblemaCampo> flexiveis(const QByteArray& imagem, const QList<int>& posicoes)
{
    QList<TProblemaCampo> problemas;
    QSet<QString> vistos;
    for (int p : posicoes) {
        const QString n = numero(imagem, p);
        if (n.isEmpty())
            continue;
        if (n == QLatin1String("0"))
            problemas.append({chave("NumFlexivel", p), msgFlexivelZero});
        else if (vistos.contains(n))
            problemas.append({chave("NumFlexivel", p), msgFlexivelRepetido});
        // The number is inserted after the test, so only the second and later holders of a number
        // are reported.
        vistos.insert(n);
    }
    return problemas;
}

std::optional<TProblemaCampo> flexivelDaPosicao(const QByteArray& imagem, const QList<int>& posicoes, int p)
{
    const QString n = numero(imagem, p);
    if (n.isEmpty())
        return std::nullopt;
    if (n == QLatin1String("0"))
        return TProblemaCampo{chave("NumFlexivel", p), msgFlexivelZero};
    // Unlike flexiveis, p is flagged when any other position, earlier or later, holds the same
    // number. Unprogrammed positions give an empty string and never match a programmed one.
    for (int q : posicoes)
        if (q != p && numero(imagem, q) == n)
            return TProblemaCampo{chave("NumFlexivel", p), msgFlexivelRepetido};
    return std::nullopt;
}

QList<TProblemaCampo> senhas(const QByteArray& imagem, const QList<int>& posicoes)
{
    QList<TProblemaCampo> problemas;
    for (int p : posicoes) {
        const QString s = C::textoSenhaRamal(imagem.mid(enderecoCond32(I::NumSenha, p), campoCond32(I::NumSenha).largura));
        // An empty password (all F) passes, while one to three digits is a problem.
        if (!s.isEmpty() && s.size() < 4)
            problemas.append({chave("NumSenha", p), msgSenhaIncompleta});
    }
    return problemas;
}

QList<TProblemaCampo> confere(const QByteArray& imagem, const QList<int>& posicoes)
{
    return flexiveis(imagem, posicoes) + senhas(imagem, posicoes);
}

} // namespace TConferenciaCondominio32
