/*
 * Turns a console user's password into an Argon2id string with libsodium and checks typed
 * passwords against it. ehResumo's prefix test decides both whether paraGuardar hashes the text
 * and whether confere attempts a check. Each path that hashes or verifies first initialises
 * libsodium.
 */
#include "register/tsenhausuario.h"

#include "register/ttgenericdao.h"

#include <sodium.h>

namespace TSenhaUsuario {

namespace {
void iniciaSodium()
{
    // sodium_init returns a negative value only on failure; a repeated call after success is
    // harmless.
    if (sodium_init() < 0)
        throw TErroBanco(QStringLiteral("A biblioteca de criptografia não pôde ser iniciada."));
}
} // namespace

bool ehResumo(const QString& guardada)
{
    return guardada.startsWith(QLatin1String("$argon2id$"));
}

QString paraGuardar(const QString& senha)
{
    // Returning a stored hash unchanged means saving a record again does not hash its hash.
    if (senha.isEmpty() || ehResumo(senha))
        return senha;
    iniciaSodium();
    const QByteArray texto = senha.toUtf8();
    char resumo[crypto_pwhash_STRBYTES];
    // The output string carries its own salt and cost settings, which is what
    // crypto_pwhash_str_verify later reads.
    if (crypto_pwhash_str(resumo, texto.constData(), quint64(texto.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw TErroBanco(QStringLiteral("Não há memória para proteger a senha do usuário."));
    return QString::fromLatin1(resumo);
}

bool confere(const QString& guardada, const QString& digitada)
{
    // A stored value without the prefix fails here without calling libsodium.
    if (!ehResumo(guardada))
        return false;
    iniciaSodium();
    const QByteArray resumo = guardada.toLatin1();
    const QByteArray texto = digitada.toUtf8();
    return crypto_pwhash_str_verify(resumo.constData(), texto.constData(), quint64(texto.size())) == 0;
}

} // namespace TSenhaUsuario
