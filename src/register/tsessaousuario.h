#pragma once

#include "register/tgrupo.h"
#include "register/tusuario.h"

#include <QList>
#include <QString>
#include <optional>

// Who is using the console and what the permission trees let them do. A register
// without any user holding a password needs no log-in, and then nothing is
// blocked (as before users had passwords).
class TSessaoUsuario
{
public:
    // Whether the register has a user with a password.
    static bool exigeLogin(const QList<TUsuario>& usuarios);
    // The user named `nome` (exactly) whose password is `senha`.
    static std::optional<TUsuario> autentica(const QList<TUsuario>& usuarios, const QString& nome,
                                             const QString& senha);
    // The string that rules a user: their group's while they are in one that
    // exists (empty when it is gone), else their own.
    static QString permissaoEfetiva(const TUsuario& u, const QList<TGrupo>& grupos);
    // Whether a permission string allows the action named `nome` (TPermissoes::acoes).
    static bool permissaoPermite(const QString& permissao, const QString& nome);
    static bool permiteAlguma(const QString& permissao);
    // The pause before the next try after `falhas` wrong passwords: 1 s, 2 s, 4 s… up to 30 s.
    static int pausaAposFalhasMs(int falhas);

    // The security actions of which at least one user with a password must keep
    // each one that some such user holds today; the message when `depois` would
    // take the last away, else empty.
    static QString confereUltimoComPermissao(const QList<TUsuario>& antes, const QList<TGrupo>& gruposAntes,
                                             const QList<TUsuario>& depois, const QList<TGrupo>& gruposDepois);

    // The session of this process.
    static void inicia(const TUsuario& u, const QString& permissao);
    static void iniciaSemLogin();
    static void encerra();
    static bool logado();
    static QString nomeUsuario();
    // Without a log-in everything is allowed.
    static bool permite(const QString& nomeAcao);
    // For the record of writes: the user's name, else the machine's user name.
    static QString quem();
};
