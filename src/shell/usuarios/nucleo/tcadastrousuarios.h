#pragma once

#include "register/ibaseservice.h"
#include "register/ttgenericdao.h"

#include <QString>

class TTCompNoView;

// Register writes of the user, group and permission pages over the shell module's
// in-memory tables. Failures are told by the register's service layer; each
// operation answers whether it took effect. Rows are in-memory row numbers.
class TCadastroUsuarios
{
public:
    explicit TCadastroUsuarios(TTCompNoView& comp) : fComp(comp) {}

    // A new user (100 blocked permissions) or the user of `linha` with new name,
    // password and group (its permissions kept). `idGrupo` "0": no group.
    bool salvarUsuario(bool criando, int linha, const QString& nome, const QString& senha,
                       const QString& grupo, const QString& idGrupo);
    // A new group or the group of `linha` renamed; its users follow the new name.
    bool salvarGrupo(bool criando, int linha, const QString& nome);
    bool excluirUsuario(int linha);
    // The group's users to no group and the group deleted, all or nothing.
    bool excluirGrupo(int linha);
    // The record's string with its first characters replaced by `nova`.
    bool salvarPermissaoUsuario(int linha, const QString& nova);
    bool salvarPermissaoGrupo(int linha, const QString& nova);

    // Re-read from the register; the row with this ID stays current when it is there.
    void recarregaUsuarios(const QString& idAtual);
    void recarregaGrupos(const QString& idAtual);

    // The register's name=value list of an in-memory row.
    TValores valoresDoUsuario(int linha) const;
    TValores valoresDoGrupo(int linha) const;

private:
    // The group's users with GRUPO := nome and IDGRUPO := idNovo, as writes over
    // the versions shown.
    QList<TEscritaNaVersao> escritasDosUsuarios(const QString& idGrupo, const QString& idNovo,
                                                const QString& nome) const;

    TTCompNoView& fComp;
};
