#include "shell/usuarios/nucleo/tcadastrousuarios.h"

#include "register/tcamadasregistro.h"
#include "shell/nucleo/ttcompnoview.h"
#include "shell/usuarios/nucleo/tpermissoes.h"
#include "shell/usuarios/nucleo/tregrasusuarios.h"

namespace {
void recarrega(TTabelaMemoria& tabela, const QString& idAtual, void (TTCompNoView::*carrega)(), TTCompNoView& comp)
{
    (comp.*carrega)();
    const int linha = idAtual.isEmpty() ? -1 : tabela.localiza(QStringLiteral("id"), idAtual);
    if (linha >= 0)
        tabela.setLinhaAtual(linha);
}
} // namespace

TValores TCadastroUsuarios::valoresDoUsuario(int linha) const
{
    const TTabelaMemoria& t = fComp.vtblUsuario();
    return {{"ID", t.campo(linha, "id")},       {"IDGRUPO", t.campo(linha, "idGrupo")},
            {"NOME", t.campo(linha, "nome")},   {"PERMISSAO", t.campo(linha, "permissao")},
            {"GRUPO", t.campo(linha, "grupo")}, {"SENHA", t.campo(linha, "senha")}};
}

TValores TCadastroUsuarios::valoresDoGrupo(int linha) const
{
    const TTabelaMemoria& t = fComp.vtblGrupo();
    return {{"ID", t.campo(linha, "id")}, {"NOME", t.campo(linha, "nome")},
            {"PERMISSAO", t.campo(linha, "permissao")}};
}

void TCadastroUsuarios::recarregaUsuarios(const QString& idAtual)
{
    recarrega(fComp.vtblUsuario(), idAtual, &TTCompNoView::carregaUsuarios, fComp);
}

void TCadastroUsuarios::recarregaGrupos(const QString& idAtual)
{
    recarrega(fComp.vtblGrupo(), idAtual, &TTCompNoView::carregaGrupos, fComp);
}

bool TCadastroUsuarios::salvarUsuario(bool criando, int linha, const QString& nome, const QString& senha,
                                      const QString& grupo, const QString& idGrupo)
{
    TValores v{{"NOME", nome},
               {"PERMISSAO", TPermissoes::permissaoNova()},
               {"SENHA", senha},
               {"GRUPO", grupo},
               {"IDGRUPO", grupo.isEmpty() || idGrupo.isEmpty() ? QStringLiteral("0") : idGrupo}};
    if (criando)
        return TUsuarioAction().criar(v);
    if (linha < 0)
        return false;
    const TTabelaMemoria& t = fComp.vtblUsuario();
    v.insert("ID", t.campo(linha, "id"));
    v.insert("PERMISSAO", t.campo(linha, "permissao"));
    return TUsuarioAction().atualizar(v);
}

bool TCadastroUsuarios::salvarGrupo(bool criando, int linha, const QString& nome)
{
    if (criando)
        return TGrupoAction().criar({{"NOME", nome}, {"PERMISSAO", TPermissoes::permissaoNova()}});
    if (linha < 0)
        return false;
    TValores v = valoresDoGrupo(linha);
    const QString nomeAntigo = v.value("NOME");
    v.insert("NOME", nome);
    if (!TGrupoAction().atualizar(v))
        return false;
    // Users keep the group's name beside its ID; a rename would leave them stale.
    if (nome != nomeAntigo)
        return alteraGrupoDosUsuarios(v.value("ID"), v.value("ID"), nome);
    return true;
}

bool TCadastroUsuarios::excluirUsuario(int linha)
{
    if (linha < 0)
        return false;
    return TUsuarioAction().apagar(fComp.vtblUsuario().campo(linha, "id"));
}

bool TCadastroUsuarios::alteraGrupoDosUsuarios(const QString& idGrupo, const QString& idNovo,
                                               const QString& nome)
{
    TTabelaMemoria& t = fComp.vtblUsuario();
    const QString atual = t.atual("id");
    bool ok = true;
    bool alterou = false;
    for (int i = 0; i < t.quantidade() && ok; ++i) {
        if (TRegrasUsuarios::semGrupo(t.campo(i, "idGrupo")) || t.campo(i, "idGrupo").trimmed() != idGrupo)
            continue;
        TValores v = valoresDoUsuario(i);
        v.insert("IDGRUPO", idNovo);
        v.insert("GRUPO", nome);
        ok = TUsuarioAction().atualizar(v);
        alterou = alterou || ok;
    }
    if (alterou)
        recarregaUsuarios(atual);
    return ok;
}

bool TCadastroUsuarios::removeGrupoDosUsuarios(const QString& idGrupo)
{
    if (TRegrasUsuarios::semGrupo(idGrupo))
        return true;
    return alteraGrupoDosUsuarios(idGrupo.trimmed(), QStringLiteral("0"), QString());
}

bool TCadastroUsuarios::excluirGrupo(int linha)
{
    if (linha < 0)
        return false;
    const QString id = fComp.vtblGrupo().campo(linha, "id");
    if (!removeGrupoDosUsuarios(id))
        return false;
    return TGrupoAction().apagar(id);
}

bool TCadastroUsuarios::salvarPermissaoUsuario(int linha, const QString& nova)
{
    if (linha < 0)
        return false;
    TValores v = valoresDoUsuario(linha);
    v.insert("PERMISSAO", TPermissoes::mesclaPermissao(v.value("PERMISSAO"), nova));
    return TUsuarioAction().atualizar(v);
}

bool TCadastroUsuarios::salvarPermissaoGrupo(int linha, const QString& nova)
{
    if (linha < 0)
        return false;
    TValores v = valoresDoGrupo(linha);
    v.insert("PERMISSAO", TPermissoes::mesclaPermissao(v.value("PERMISSAO"), nova));
    return TGrupoAction().atualizar(v);
}
