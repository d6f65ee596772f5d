/*
 * Decides who may act in the console and keeps the one session of the process. A log-in is needed
 * only when some user has a password. In that case autentica finds the user, permissaoEfetiva
 * picks the group's or the user's permission string, and inicia stores it in the static state that
 * sessao() returns. permite and quem then read that state, so they reflect the latest inicia,
 * iniciaSemLogin or encerra. A permission string is read one character per leaf of the TPermissoes
 * tree, and only 'T' allows.
 */
#include "register/tsessaousuario.h"

#include "register/tregistrogravacoes.h"
#include "register/tsenhausuario.h"
#include "register/tpermissoes.h"


namespace {

// Session state of the process; its default value (not logged, empty name and permission) is what
// iniciaSemLogin and encerra restore.
struct TSessao
{
    bool logado = false;
    QString nome;
    QString permissao;
};

// Function-local static built on first use, so every TSessaoUsuario call shares this one session.
TSessao& sessao()
{
    static TSessao s;
    return s;
}

// Character of the permission string that holds the action: leaf i of the tree
// (in tree order) owns character i.
int posicaoDaAcao(const QString& nome)
{
    // f indexes the leaves in tree order, not acoes. Example: if the action is the third leaf, the
    // result is 2 and the action reads permissao[2]; no matching leaf gives -1.
    const QList<int> folhas = TPermissoes::folhasEmOrdem();
    for (int f = 0; f < folhas.size(); ++f)
        if (QLatin1String(TPermissoes::acoes[size_t(folhas[f])].nome) == nome)
            return f;
    return -1;
}

// The actions confereUltimoComPermissao keeps from losing their last holder with a password.
constexpr const char* kAcoesDeSeguranca[] = {"actUsuario", "actGrupo", "actPermissoesUsuario",
                                             "actPermissoesGrupo"};

} // namespace

bool TSessaoUsuario::exigeLogin(const QList<TUsuario>& usuarios)
{
    for (const TUsuario& u : usuarios)
        if (!u.fSenha.isEmpty())
            return true;
    return false;
}

std::optional<TUsuario> TSessaoUsuario::autentica(const QList<TUsuario>& usuarios, const QString& nome,
                                                  const QString& senha)
{
    // The first user in list order that matches wins; a user without a password never
    // authenticates.
    for (const TUsuario& u : usuarios)
        if (u.fNome == nome && !u.fSenha.isEmpty() && TSenhaUsuario::confere(u.fSenha, senha))
            return u;
    return std::nullopt;
}

QString TSessaoUsuario::permissaoEfetiva(const TUsuario& u, const QList<TGrupo>& grupos)
{
    // IdGrupo 0 means no group, so the user's own string rules; a group id not found in grupos
    // gives an empty string, which allows nothing.
    if (u.fIdGrupo == 0)
        return u.fPermissao;
    for (const TGrupo& g : grupos)
        if (g.fId == u.fIdGrupo)
            return g.fPermissao;
    return {};
}

bool TSessaoUsuario::permissaoPermite(const QString& permissao, const QString& nome)
{
    const int i = posicaoDaAcao(nome);
    // An unknown action or a string shorter than the leaf index denies; only an upper-case 'T' at
    // that position allows.
    return i >= 0 && i < permissao.size() && permissao.at(i) == QLatin1Char('T');
}

bool TSessaoUsuario::permiteAlguma(const QString& permissao)
{
    for (const auto& a : TPermissoes::acoes)
        if (permissaoPermite(permissao, QLatin1String(a.nome)))
            return true;
    return false;
}

int TSessaoUsuario::pausaAposFalhasMs(int falhas)
{
    if (falhas <= 0)
        return 0;
    // Example: 1 failure gives 1000 ms, 3 give 4000, 5 give 16000, and 6 or more give 30000; the
    // check on more than 5 keeps the shift small.
    return falhas > 5 ? 30'000 : qMin(30'000, 1000 << (falhas - 1));
}

QString TSessaoUsuario::confereUltimoComPermissao(const QList<TUsuario>& antes, const QList<TGrupo>& gruposAntes,
                                                  const QList<TUsuario>& depois, const QList<TGrupo>& gruposDepois)
{
    // Counts only users with a password, evaluated separately on the old and new lists, so editing
    // a group alone can remove the last holder.
    auto alguem = [](const QList<TUsuario>& us, const QList<TGrupo>& gs, const char* acao) {
        for (const TUsuario& u : us)
            if (!u.fSenha.isEmpty() && permissaoPermite(permissaoEfetiva(u, gs), QLatin1String(acao)))
                return true;
        return false;
    };
    for (const char* acao : kAcoesDeSeguranca)
        if (alguem(antes, gruposAntes, acao) && !alguem(depois, gruposDepois, acao)) {
            QString legenda;
            // The caption stays empty when the name is not in acoes.
            for (const auto& a : TPermissoes::acoes)
                if (qstrcmp(a.nome, acao) == 0)
                    legenda = QString::fromUtf8(a.legenda);
            return QStringLiteral("Ao menos um usuário com senha precisa manter a permissão \"%1\".").arg(legenda);
        }
    return {};
}

void TSessaoUsuario::inicia(const TUsuario& u, const QString& permissao)
{
    // Stores the string as given; later changes to the user or group do not reach the session
    // until inicia runs again.
    sessao() = {true, u.fNome, permissao};
}

void TSessaoUsuario::iniciaSemLogin()
{
    sessao() = {};
}

void TSessaoUsuario::encerra()
{
    sessao() = {};
}

bool TSessaoUsuario::logado()
{
    return sessao().logado;
}

QString TSessaoUsuario::nomeUsuario()
{
    return sessao().nome;
}

bool TSessaoUsuario::permite(const QString& nomeAcao)
{
    // Without a log-in every action is allowed, as for a register where no user has a password.
    return !sessao().logado || permissaoPermite(sessao().permissao, nomeAcao);
}

QString TSessaoUsuario::quem()
{
    return sessao().logado ? sessao().nome : TRegistroGravacoes::usuarioDoSistema();
}
