#pragma once

#include "register/tconfigbanco.h"

#include <QString>
#include <optional>

// Where the program, its data and its database lie.
class TAplicacao
{
public:
    // Folder of the running executable, with a trailing separator.
    static QString caminhoDoExe();
    // ROZAVOROVIR_DADOS when set; else the program's folder when writable and not
    // a system folder (an installed program under /usr never keeps data beside
    // itself, even run as root); else the per-user application data folder.
    // Trailing separator included.
    static QString pastaDeDados();
    static QString pastaDeDadosPara(const QString& ambiente, const QString& exe, bool exeGravavel,
                                    const QString& porUsuario);
    static QString caminhoDoBancoDeDados();
    // The register to open: ROZAVOROVIR_BANCO=host[/porta]:caminho names a server
    // (user ROZAVOROVIR_BANCO_USUARIO, default SYSDBA) and wins over the choice saved
    // by the "Banco de dados" dialog; else that choice; else the embedded file. The
    // password comes from ROZAVOROVIR_BANCO_SENHA, when set (the console else asks
    // its keyring). nullopt with `erro` when the variable is malformed.
    static std::optional<TConfigBanco> configBanco(QString* erro = nullptr);
    // Whether ROZAVOROVIR_BANCO decides, whatever the dialog saved.
    static bool bancoPeloAmbiente();
    // The dialog's choice (no password), in the data folder's banco.ini.
    static QString arquivoConfigBanco();
    static TConfigBanco configBancoSalva();
    static bool salvaConfigBanco(const TConfigBanco& config);
    // Empty: the system's client library is used on this platform.
    static QString caminhoDaDll();
    static QString pastaProgramacoes();
    // The embedded engine keeps its lock files in FIREBIRD_LOCK (default /tmp/firebird,
    // owned by whoever created it first); point it at a folder of our own unless set.
    static void preparaAmbienteDoBanco();
};
