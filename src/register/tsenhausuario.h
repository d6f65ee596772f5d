#pragma once

#include <QString>

// A console user's password as the register keeps it: an Argon2id string
// ("$argon2id$v=19$m=…"), never the text typed.
namespace TSenhaUsuario {

// Whether `guardada` is already such a string.
bool ehResumo(const QString& guardada);
// The string to keep for `senha` (empty stays empty; a string that is already a
// hash is kept as it is). Throws TErroBanco when the hash cannot be computed.
QString paraGuardar(const QString& senha);
// Whether `digitada` is the password behind `guardada`. A stored text that is not
// a hash (a register not yet migrated) never matches.
bool confere(const QString& guardada, const QString& digitada);

} // namespace TSenhaUsuario
