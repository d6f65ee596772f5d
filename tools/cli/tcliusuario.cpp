/*
 * Handles the register side of a CLI run: whether a command may run, who a write is put down to,
 * and which client a history entry belongs to. confereUsuario decides whether the command needs
 * the register, opens it and, when its users require a log-in, authenticates --usuario and starts
 * the session. quemGrava then names that session's user, or the system user when no session was
 * started. registraHistorico and registraGravacoes each build a recorder over fComunicacao with
 * these names fixed at the moment of the call, so they must run after confereUsuario and need
 * fModelo set.
 */
#include "tclirozavorovir.h"

#include "link/ttcomunicacao.h"
#include "modelos/thistorico.h"
#include "register/taplicacao.h"
#include "register/tcamadasregistro.h"
#include "register/tregistradorgravacoes.h"
#include "register/tregistrogravacoes.h"
#include "register/tsessaousuario.h"
#include "register/ttgenericdao.h"
#include "tclicomum.h"

#include <QFileInfo>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

using namespace TCliComum;

namespace {

// The password typed on the terminal, without echo; never on the command line.
QString perguntaSenha(const QString& usuario)
{
    escreve(stderr, QStringLiteral("Senha do usuário %1: ").arg(usuario));
    // antes keeps the terminal settings so they can be restored after the read; when stdin is not
    // a terminal tcgetattr fails and nothing is changed.
    termios antes{};
    const bool terminal = tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios semEco = antes;
        // Only the echo flag is cleared; canonical mode stays, so fgets still returns a whole line
        // on Enter.
        semEco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &semEco);
    }
    char linha[256] = {};
    const bool leu = std::fgets(linha, sizeof linha, stdin) != nullptr;
    // The settings are restored before any return, so echo comes back even when the read fails.
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
    // The Enter key was not echoed, so the prompt's line is ended here.
    escreve(stderr, QStringLiteral("\n"));
    // End of input (Ctrl+D) gives an empty password, which then goes to authentication like any
    // other.
    if (!leu)
        return {};
    QString s = QString::fromLocal8Bit(linha);
    // Both line endings are stripped, so "abc\r\n" becomes "abc".
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}

} // namespace

// With users holding passwords in the register, whatever writes to a central or
// reads the register needs one of them: --usuario NOME and the password from
// ROZAVOROVIR_SENHA_USUARIO or typed on the terminal.
int TCliRozavorovir::confereUsuario()
{
    const bool gravacao = fOpcoes.comando == "gravar";
    const bool listaClientes = fOpcoes.comando == "clientes" || fOpcoes.comando == "backup";
    // The register is needed for gravar, clientes and backup, and for any command naming
    // --cliente; ler without --cliente returns 0 here at once.
    const bool usaRegistro = gravacao || listaClientes || !fOpcoes.cliente.isEmpty();
    if (!usaRegistro)
        return 0;
    QString erro;
    const std::optional<TConfigBanco> config = TAplicacao::configBanco(&erro);
    if (!config) {
        escreve(stderr, erro + QLatin1Char('\n'));
        return codigoFalha;
    }
    // No register at all: nobody to log in, and the write is recorded on stderr.
    if (!config->servidor && !QFileInfo::exists(config->caminho) && (gravacao || fOpcoes.comando == "historico"))
        return 0;
    if (!abreRegistro())
        return codigoFalha;
    QList<TUsuario> usuarios;
    QList<TGrupo> grupos;
    try {
        usuarios = TUsuarioDao().lerTodos();
        grupos = TGrupoDao().lerTodos();
    } catch (const TErroBanco& e) {
        escreve(stderr, e.mensagem() + QLatin1Char('\n'));
        return codigoFalha;
    }
    // When no user requires a log-in, the command goes on with no session started, and quemGrava
    // then names the system user.
    if (!TSessaoUsuario::exigeLogin(usuarios))
        return 0;
    if (fOpcoes.usuario.isEmpty()) {
        escreve(stderr, QStringLiteral("O registro tem usuários com senha: informe --usuario NOME (a senha vem de "
                                       "ROZAVOROVIR_SENHA_USUARIO ou é pedida no terminal).\n"));
        // A missing --usuario is a usage error (codigoUso), not a failure, so the exit code tells
        // a wrong command line from a refused one.
        return codigoUso;
    }
    // The environment variable wins over the terminal; an empty variable counts as unset.
    QString senha = qEnvironmentVariable("ROZAVOROVIR_SENHA_USUARIO");
    if (senha.isEmpty()) {
        // With no terminal to prompt on, as in a pipe or a script, the run stops rather than
        // waiting on stdin.
        if (!isatty(STDIN_FILENO)) {
            escreve(stderr, QStringLiteral("Informe a senha do usuário em ROZAVOROVIR_SENHA_USUARIO.\n"));
            return codigoUso;
        }
        senha = perguntaSenha(fOpcoes.usuario);
    }
    const std::optional<TUsuario> u = TSessaoUsuario::autentica(usuarios, fOpcoes.usuario, senha);
    if (!u) {
        escreve(stderr, QStringLiteral("Usuário ou senha incorretos!\n"));
        return codigoFalha;
    }
    // The permission comes from the user together with its groups; once the session starts,
    // permite() answers from it.
    const QString permissao = TSessaoUsuario::permissaoEfetiva(*u, grupos);
    TSessaoUsuario::inicia(*u, permissao);
    // Only the listing commands check a permission here; gravar goes on once the user is
    // authenticated.
    if (listaClientes && !TSessaoUsuario::permite(QStringLiteral("actClientes"))) {
        escreve(stderr, QStringLiteral("O usuário %1 não tem permissão para ver os clientes.\n").arg(u->fNome));
        return codigoFalha;
    }
    return 0;
}

QString TCliRozavorovir::quemGrava() const
{
    // A logged user NOME gives "NOME (CLI)"; with no session the system user's name goes inside
    // "CLI (...)".
    return TSessaoUsuario::logado() ? TSessaoUsuario::nomeUsuario() + QStringLiteral(" (CLI)")
                                    : QStringLiteral("CLI (%1)").arg(TRegistroGravacoes::usuarioDoSistema());
}

QString TCliRozavorovir::clienteDoHistorico() const
{
    // A back-up run reads each client over an explicit connection and names it here.
    const QString doBackup = qEnvironmentVariable("ROZAVOROVIR_HISTORICO_CLIENTE");
    // A non-empty variable overrides both the register client and the connection.
    if (!doBackup.isEmpty())
        return doBackup;
    // Without a register client, a serial central is named by --serial and a TCP one as host:port,
    // so host "central" on port 3000 gives "central:3000".
    return fClienteRegistro ? fClienteRegistro->fNome
                            : (fModelo->serial ? fOpcoes.serial : QStringLiteral("%1:%2").arg(fOpcoes.host).arg(fOpcoes.porta));
}

void TCliRozavorovir::registraHistorico()
{
    // With --sem-historico no recorder is built and fHistorico keeps whatever it held.
    if (fOpcoes.semHistorico)
        return;
    // The context is built once and captured by value, so every entry of this run carries the same
    // client, model and user.
    TGravadorHistorico::TContexto ctx{clienteDoHistorico(), fModelo, quemGrava()};
    const bool backup = !qEnvironmentVariableIsEmpty("ROZAVOROVIR_HISTORICO_CLIENTE");
    // gravar with --somente-diferencas gives "gravar --somente-diferencas (CLI)"; a back-up run
    // always gives "backup (CLI)".
    const QString acao = backup ? QStringLiteral("backup (CLI)")
                                : fOpcoes.comando + (fOpcoes.somenteDiferencas ? QStringLiteral(" --somente-diferencas")
                                                                               : QString())
                                      + QStringLiteral(" (CLI)");
    // A plain gravar reads the central first, so its reads get their own label; every other case
    // uses the action label for reads too.
    const QString leitura = fOpcoes.comando == QLatin1String("gravar") && !fOpcoes.somenteDiferencas
                                ? QStringLiteral("leitura antes de gravar (CLI)")
                                : acao;
    fHistorico = std::make_unique<TGravadorHistorico>(
        *fComunicacao, TAplicacao::pastaDeDados() + QStringLiteral("historico"), [ctx] { return ctx; },
        [acao, leitura](char comando) { return comando == 'd' ? leitura : acao; });
}

void TCliRozavorovir::registraGravacoes()
{
    const QString quem = quemGrava();
    // The name is copied into the lambda, so later session changes do not alter who the record
    // names.
    TRegistroGravacoes::defineQuem([quem] { return quem; });
    // The client is named as in clienteDoHistorico, but without the back-up run's environment
    // override.
    const QString cliente = fClienteRegistro ? fClienteRegistro->fNome
                                             : (fModelo->serial ? fOpcoes.serial
                                                                : QStringLiteral("%1:%2").arg(fOpcoes.host).arg(fOpcoes.porta));
    // The model is recorded as typed on --modelo, not taken from fModelo.
    const QString modelo = fOpcoes.modelo;
    fRegistrador = std::make_unique<TRegistradorGravacoes>(
        *fComunicacao, [cliente, modelo] { return std::pair(cliente, modelo); }, nullptr,
        QStringLiteral("gravar (CLI)"));
}
