/*
 * Turns rows of the in-memory user and group tables into value maps and writes them through the
 * register's actions and services. Changes that could affect who reaches the security pages are
 * first replayed on copies of every user and group read from the register. They are refused with a
 * notice when TSessaoUsuario objects. Renaming or deleting a group rewrites its users' group
 * fields in one versioned transaction. After that the user table is reloaded and the previous user
 * reselected by id.
 */
#include "shell/usuarios/nucleo/tcadastrousuarios.h"

#include "register/tcamadasregistro.h"
#include "shell/nucleo/ttcompnoview.h"
#include "register/tpermissoes.h"
#include "shell/usuarios/nucleo/tregrasusuarios.h"
#include "register/tsessaousuario.h"
#include "link/tnotificador.h"

#include <functional>

namespace {
// Runs the component's load member, then reselects the row whose id matches. An empty or vanished
// id leaves whatever row the reload made current.
void recarrega(TTabelaMemoria& tabela, const QString& idAtual, void (TTCompNoView::*carrega)(), TTCompNoView& comp)
{
    (comp.*carrega)();
    const int linha = idAtual.isEmpty() ? -1 : tabela.localiza(QStringLiteral("id"), idAtual);
    if (linha >= 0)
        tabela.setLinhaAtual(linha);
}

// Refuses (with a message) a change that would leave no user with a password
// able to reach a security page that someone can reach today.
bool mantemUltimoComPermissao(const std::function<void(QList<TUsuario>&, QList<TGrupo>&)>& muda)
{
    QList<TUsuario> usuarios;
    QList<TGrupo> grupos;
    try {
        usuarios = TUsuarioDao().lerTodos();
        grupos = TGrupoDao().lerTodos();
    } catch (const TErroBanco&) {
        return true; // the write itself will say what is wrong
    }
    // muda edits only these copies; the lists read from the register remain the "before" state.
    QList<TUsuario> depois = usuarios;
    QList<TGrupo> gruposDepois = grupos;
    muda(depois, gruposDepois);
    const QString msg = TSessaoUsuario::confereUltimoComPermissao(usuarios, grupos, depois, gruposDepois);
    if (msg.isEmpty())
        return true;
    TNotificador::mensagem(msg, TIconeAviso::Aviso);
    return false;
}

// Returns a pointer to the first element with that id, or null. Edits through it change the list
// itself.
template <class R>
R* porId(QList<R>& lista, int id)
{
    for (R& r : lista)
        if (r.fId == id)
            return &r;
    return nullptr;
}
} // namespace

TValores TCadastroUsuarios::valoresDoUsuario(int linha) const
{
    const TTabelaMemoria& t = fComp.vtblUsuario();
    return {{"ID", t.campo(linha, "id")},       {"IDGRUPO", t.campo(linha, "idGrupo")},
            {"NOME", t.campo(linha, "nome")},   {"PERMISSAO", t.campo(linha, "permissao")},
            {"GRUPO", t.campo(linha, "grupo")}, {"SENHA", t.campo(linha, "senha")},
            {"VERSAO", t.campo(linha, "versao")}};
}

TValores TCadastroUsuarios::valoresDoGrupo(int linha) const
{
    const TTabelaMemoria& t = fComp.vtblGrupo();
    return {{"ID", t.campo(linha, "id")},
            {"NOME", t.campo(linha, "nome")},
            {"PERMISSAO", t.campo(linha, "permissao")},
            {"VERSAO", t.campo(linha, "versao")}};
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
    // A new user gets the new-record permission. With no group name or no group id, IDGRUPO is
    // "0". For example, grupo "Operadores" with an empty idGrupo stores "0".
    TValores v{{"NOME", nome},
               {"PERMISSAO", TPermissoes::permissaoNova()},
               {"SENHA", senha},
               {"GRUPO", grupo},
               {"IDGRUPO", grupo.isEmpty() || idGrupo.isEmpty() ? QStringLiteral("0") : idGrupo}};
    // Creation goes straight to the action, without the last-permission check.
    if (criando)
        return TUsuarioAction().criar(v);
    if (linha < 0)
        return false;
    const TTabelaMemoria& t = fComp.vtblUsuario();
    v.insert("ID", t.campo(linha, "id"));
    // Editing keeps the stored permission and version, replacing the new-record permission set
    // above. The version goes with the write.
    v.insert("PERMISSAO", t.campo(linha, "permissao"));
    v.insert("VERSAO", t.campo(linha, "versao"));
    // Left empty while editing: the stored password stays.
    if (senha.isEmpty())
        v.insert("SENHA", t.campo(linha, "senha"));
    const int id = v.value("ID").toInt(), novoGrupo = v.value("IDGRUPO").toInt();
    // Checked as if the user had already moved to the chosen group, 0 meaning none.
    if (!mantemUltimoComPermissao([&](QList<TUsuario>& us, QList<TGrupo>&) {
            if (TUsuario* u = porId(us, id))
                u->fIdGrupo = novoGrupo;
        }))
        return false;
    return TUsuarioAction().atualizar(v);
}

QList<TEscritaNaVersao> TCadastroUsuarios::escritasDosUsuarios(const QString& idGrupo, const QString& idNovo,
                                                                const QString& nome) const
{
    const TTabelaMemoria& t = fComp.vtblUsuario();
    QList<TEscritaNaVersao> escritas;
    for (int i = 0; i < t.quantidade(); ++i) {
        // Only users with a group, per semGrupo, whose trimmed idGrupo equals the given id.
        if (TRegrasUsuarios::semGrupo(t.campo(i, "idGrupo")) || t.campo(i, "idGrupo").trimmed() != idGrupo)
            continue;
        TUsuario u = TUsuario::deValores(valoresDoUsuario(i), false);
        u.fIdGrupo = idNovo.toInt();
        u.fGrupo = nome;
        // Each entry carries the id and version read from the table, so the write is bound to the
        // row as this console last loaded it.
        escritas.append({QLatin1String(TUsuario::tabela), u.fId, u.fVersao, TUsuario::campos(), u.valores()});
    }
    return escritas;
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
    // Refused here when TGrupoService finds the values unfit to write, before any entry is built.
    if (!TGrupoService::gravavel(v))
        return false;
    const TGrupo g = TGrupo::deValores(v, false);
    // The group's own entry comes first. Its users are added only when the name changed.
    QList<TEscritaNaVersao> escritas{{QLatin1String(TGrupo::tabela), g.fId, g.fVersao, TGrupo::campos(), g.valores()}};
    // Users keep the group's name beside its ID: renamed with it, in the same
    // transaction, so a failure midway leaves neither half.
    if (nome != nomeAntigo)
        escritas += escritasDosUsuarios(v.value("ID"), v.value("ID"), nome);
    // Taken before writing so the reload below can reselect the same user.
    const QString atual = fComp.vtblUsuario().atual("id");
    const bool ok = TGrupoService::protege(TGrupo::mensagens().atualizar, [&] {
        TTGenericDao::instancia().gravaNaVersaoEmTransacao(escritas);
    });
    // Written, or refused over a user another console changed: shown as the register has them.
    if (escritas.size() > 1)
        recarregaUsuarios(atual);
    return ok;
}

bool TCadastroUsuarios::excluirUsuario(int linha)
{
    if (linha < 0)
        return false;
    const QString id = fComp.vtblUsuario().campo(linha, "id");
    const int versao = fComp.vtblUsuario().campo(linha, "versao").toInt();
    if (!mantemUltimoComPermissao([&](QList<TUsuario>& us, QList<TGrupo>&) {
            // Checked as if the user were already gone.
            us.removeIf([&](const TUsuario& u) { return u.fId == id.toInt(); });
        }))
        return false;
    return TUsuarioAction().apagar(id, versao);
}

bool TCadastroUsuarios::excluirGrupo(int linha)
{
    if (linha < 0)
        return false;
    const QString id = fComp.vtblGrupo().campo(linha, "id");
    const int versao = fComp.vtblGrupo().campo(linha, "versao").toInt();
    // Checked as if the group's users had no group and the group itself were gone.
    if (!mantemUltimoComPermissao([&](QList<TUsuario>& us, QList<TGrupo>& gs) {
            for (TUsuario& u : us)
                if (u.fIdGrupo == id.toInt())
                    u.fIdGrupo = 0;
            gs.removeIf([&](const TGrupo& g) { return g.fId == id.toInt(); });
        }))
        return false;
    // The users leave the group and the group goes in one transaction. A row
    // another console changed meanwhile stops it all, counted, not told: the page
    // asks again over what is there now.
    QList<TEscritaNaVersao> escritas = escritasDosUsuarios(id.trimmed(), QStringLiteral("0"), QString());
    // The group's own entry has its id and version but no fields or values.
    escritas.append({QLatin1String(TGrupo::tabela), id.toInt(), versao, {}, {}});
    const QString atual = fComp.vtblUsuario().atual("id");
    const bool ok = TGrupoService::protege(
        TGrupo::mensagens().apagar, [&] { TTGenericDao::instancia().gravaNaVersaoEmTransacao(escritas); }, false);
    // Written, or refused over a user another console changed: shown as the register has them.
    if (escritas.size() > 1)
        recarregaUsuarios(atual);
    return ok;
}

bool TCadastroUsuarios::salvarPermissaoUsuario(int linha, const QString& nova)
{
    if (linha < 0)
        return false;
    TValores v = valoresDoUsuario(linha);
    // The new permission is merged into the stored one, not substituted for it.
    v.insert("PERMISSAO", TPermissoes::mesclaPermissao(v.value("PERMISSAO"), nova));
    // Checked as if the user already had the merged permission.
    if (!mantemUltimoComPermissao([&](QList<TUsuario>& us, QList<TGrupo>&) {
            if (TUsuario* u = porId(us, v.value("ID").toInt()))
                u->fPermissao = v.value("PERMISSAO");
        }))
        return false;
    return TUsuarioAction().atualizar(v);
}

bool TCadastroUsuarios::salvarPermissaoGrupo(int linha, const QString& nova)
{
    if (linha < 0)
        return false;
    TValores v = valoresDoGrupo(linha);
    v.insert("PERMISSAO", TPermissoes::mesclaPermissao(v.value("PERMISSAO"), nova));
    // Checked as if the group already had the merged permission, which reaches every user in it.
    if (!mantemUltimoComPermissao([&](QList<TUsuario>&, QList<TGrupo>& gs) {
            if (TGrupo* g = porId(gs, v.value("ID").toInt()))
                g->fPermissao = v.value("PERMISSAO");
        }))
        return false;
    return TGrupoAction().atualizar(v);
}
