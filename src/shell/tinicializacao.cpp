/*
 * Starts the console step by step and tears it down in a fixed order. iniciar takes the
 * single-instance lock, installs translation, window adjustment, the notifier and termination
 * handling, opens the register (asking for a server password if needed) and logs the user in. It
 * then builds the link, the connection module, the recorders of writes and of history, the main
 * window and the progress windows, publishing the shell and progress ports in TPortas. The
 * destructor resets the members explicitly, window before engine, ports before the module behind
 * them. executar turns the outcome of iniciar into an exit code or runs the event loop.
 */
#include "shell/tinicializacao.h"

#include "register/tcamadasregistro.h"
#include "register/tregistrogravacoes.h"
#include "register/tsessaousuario.h"
#include "shell/usuarios/tdlglogin.h"

#include "link/portas.h"
#include "link/tnotificador.h"
#include "link/ttcomunicacao.h"
#include "register/taplicacao.h"
#include "register/ttgenericdao.h"
#include "shell/nucleo/tencerramentoporsinal.h"
#include "shell/nucleo/tinstanciaunica.h"
#include "register/tregistradorgravacoes.h"
#include "link/trotulogravacao.h"
#include "modelos/thistorico.h"
#include "modelos/tregistromodelos.h"
#include "ui/janelas/tjanelasprogresso.h"
#include "shell/nucleo/ttcompnoview.h"
#include "shell/tconexaojanelas.h"
#include "shell/tmodelosconsole.h"
#include "link/trelogio.h"
#include "shell/tnotificadorjanela.h"
#include "shell/ttfrmprincipal.h"
#include "shell/ttraducao.h"
#include "ui/janelas/tajustejanelas.h"

#include "register/ichaveiro.h"
#include "shell/chaveiro/tchaveirosistema.h"
#include "shell/tdlgbanco.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>

namespace {

// Before the main window, with no link yet: a plain modal question.
std::optional<QString> pedeSenhaNaTela(const TConfigBanco& config)
{
    // Parentless, as no window exists yet. Cancelling answers nothing, which differs from
    // confirming an empty password (an empty string).
    bool ok = false;
    const QString s = QInputDialog::getText(nullptr, QStringLiteral("Banco de dados"),
                                            QStringLiteral("Senha do usuário %1 no servidor de banco de dados\n%2:")
                                                .arg(config.usuario, config.descricao()),
                                            QLineEdit::Password, QString(), &ok);
    return ok ? std::optional<QString>(s) : std::nullopt;
}

} // namespace

// A null notifier means iniciar installs its own window notifier.
TInicializacao::TInicializacao(INotificador* notificador) : fNotificadorExterno(notificador) {}

TInicializacao::~TInicializacao()
{
    // The progress windows go before the main window they were given.
    fProgresso.reset();
    // The window first: it stops the engine and closes the link.
    fJanela.reset();
    // Only set when iniciar got that far; cleared before fComp is destroyed, so the port never
    // points at a freed module.
    if (fComp)
        TPortas::define(static_cast<IPortaShell*>(nullptr));
    // The recorders go before fComp and fComunicacao: they were built on the link and their
    // callbacks call fComp.
    fHistorico.reset();
    fRegistrador.reset();
    fComp.reset();
    fComunicacao.reset();
    fDao.reset();
    fSinais.reset();
    fInstancia.reset();
    fAjusteJanelas.reset();
    fTraducao.reset();
    // Uninstalled only if iniciar installed one.
    if (fNotificadorInstalado)
        TNotificador::define(nullptr);
}

TInicializacao::TResultado TInicializacao::iniciar()
{
    fInstancia = std::make_unique<TInstanciaUnica>(TAplicacao::pastaDeDados());
    // The lock is taken on the data folder before anything else is set up.
    if (!fInstancia->adquire())
        return TResultado::OutraInstancia; // silently: the other console is already open

    // Every standard button and dialog in Portuguese, from the first message on.
    fTraducao = std::make_unique<TTraducao>();
    fAjusteJanelas = std::make_unique<TAjusteJanelas>();

    // A notifier given to the constructor wins; otherwise messages go through a window notifier
    // owned here.
    if (!fNotificadorExterno)
        fNotificadorJanela = std::make_unique<TNotificadorJanela>();
    TNotificador::define(fNotificadorExterno ? fNotificadorExterno : fNotificadorJanela.get());
    fNotificadorInstalado = true;

    // A termination request (session end, kill) closes the console the normal way;
    // set up before the database engine starts its threads.
    fSinais = std::make_unique<TEncerramentoPorSinal>();
    QObject::connect(fSinais.get(), &TEncerramentoPorSinal::encerramentoPedido, qApp, &QCoreApplication::quit);

    TAplicacao::preparaAmbienteDoBanco();
    // Three outcomes: nothing ends the start with failure, false carries on without the register,
    // true opened it.
    const std::optional<bool> aberto = abreRegistro();
    if (!aberto)
        return TResultado::Falhou;
    // Without the register there is nobody to log in: only off-line work and files.
    if (*aberto && !entrar())
        return TResultado::Cancelada;

    fComunicacao = std::make_unique<TTComunicacao>(fRelogio);
    registraModelosConsole();
    // The raw pointer is kept before the move because setJanelaPrincipal below belongs to
    // TConexaoJanelas.
    auto conexao = std::make_unique<TConexaoJanelas>(fComunicacao.get(), fRelogio);
    TConexaoJanelas* conexaoJanelas = conexao.get();
    fComp = std::move(conexao);
    TPortas::define(static_cast<IPortaShell*>(fComp.get()));
    // Every write to a central goes into the record, whoever sends it.
    fRegistrador = std::make_unique<TRegistradorGravacoes>(*fComunicacao, [this] {
        const std::optional<TCliente> c = fComp->clienteAtual();
        return c ? std::pair(c->fNome, c->fModelo) : std::pair<QString, QString>();
    });
    // And its history: created after the record of writes, whose label it reuses.
    fHistorico = std::make_unique<TGravadorHistorico>(
        *fComunicacao, TAplicacao::pastaDeDados() + QStringLiteral("historico"),
        [this] {
            const std::optional<TCliente> c = fComp->clienteAtual();
            if (!c)
                return TGravadorHistorico::TContexto{};
            return TGravadorHistorico::TContexto{c->fNome, TRegistroModelos::porModelo(modeloDoCliente(c->fModelo).modelo),
                                                 TRegistroGravacoes::quem()};
        },
        [](char comando) { return comando == 'd' ? QStringLiteral("Receber Tudo") : TRotuloGravacao::ultimo(); });
    // Creates the save dialog's folder, with its parents, if missing.
    QDir().mkpath(fComp->pastaDialogoSalvar());

    fJanela = std::make_unique<TTFrmPrincipal>(*fComp, fComunicacao.get());
    conexaoJanelas->setJanelaPrincipal(fJanela.get());
    // The window learns whether the register opened, as false from abreRegistro still reaches this
    // point.
    fJanela->setRegistroDisponivel(registroAberto());
    // The main window as context object ends the connection when the window is destroyed.
    QObject::connect(fJanela.get(), &TTFrmPrincipal::bancoDeDadosSolicitado, fJanela.get(),
                     [this] { abreDialogoBanco(); });
    // A null fRelogio falls back to the real clock.
    fProgresso = std::make_unique<TJanelasProgresso>(fComunicacao.get(), fRelogio ? *fRelogio : IRelogio::real(),
                                                     fJanela.get());
    // A transfer's window belongs to the editor that started it.
    fProgresso->setDono(&TConexaoJanelas::editorVisivel);
    TPortas::define(static_cast<IPortaProgresso*>(fProgresso.get()));
    fJanela->show();
    return TResultado::Pronta;
}

IChaveiro& TInicializacao::chaveiro()
{
    // An injected keyring wins; otherwise the system keyring is created once, on first use, and
    // reused.
    if (fChaveiro)
        return *fChaveiro;
    if (!fChaveiroSistema)
        fChaveiroSistema = std::make_unique<TChaveiroSistema>();
    return *fChaveiroSistema;
}

std::optional<bool> TInicializacao::abreRegistro()
{
    QString erro;
    std::optional<TConfigBanco> config = TAplicacao::configBanco(&erro);
    if (!config) {
        TNotificador::mensagem(erro, TIconeAviso::Erro);
        return std::nullopt;
    }
    // A password is needed only for a server whose configuration carries none: the keyring first,
    // then fPedeSenha if set, else the on-screen question.
    if (config->servidor && config->senha.isEmpty()) {
        if (std::optional<QString> guardada = chaveiro().le(config->contaChaveiro())) {
            config->senha = *guardada;
        } else {
            const std::optional<QString> digitada = fPedeSenha ? fPedeSenha(*config) : pedeSenhaNaTela(*config);
            if (!digitada) {
                TNotificador::mensagem(QString::fromUtf8(msgSemSenha), TIconeAviso::Aviso);
                // A refused password does not fail the start; the console goes on without the
                // register.
                return false;
            }
            config->senha = *digitada;
        }
    }
    try {
        fDao = std::make_unique<TTGenericDao>(*config);
        fDao->aplicaPatch();
        fDao->garanteClientePadrao();
    } catch (const TErroBanco& e) {
        // A non-null fDao means the connection opened and the patch or the default client failed,
        // so the message gets a prefix; a failed connection shows the bare message.
        const bool abriu = fDao != nullptr;
        fDao.reset();
        const QString texto = abriu ? QStringLiteral("Não foi possível preparar o banco de dados:\r") + e.mensagem()
                                    : e.mensagem();
        // For the embedded file any failure ends the start.
        if (!config->servidor) {
            TNotificador::mensagem(texto, TIconeAviso::Erro);
            return std::nullopt;
        }
        // A team's server out of reach must not stop the work that needs no register.
        TNotificador::mensagem(texto + QStringLiteral("\r\r") + QString::fromUtf8(msgSegueSemRegistro), TIconeAviso::Erro);
        return false;
    }
    return true;
}

void TInicializacao::abreDialogoBanco()
{
    // The empty TAbertura makes the dialog open the register for real; it is deleted when closed.
    auto* dlg = new TDlgBanco(chaveiro(), {}, fJanela.get());
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal, never a nested event loop: a link may be running.
    dlg->open();
}

bool TInicializacao::entrar()
{
    // The session begins without a login and the record's author is bound to it, before knowing
    // whether a login is needed.
    TSessaoUsuario::iniciaSemLogin();
    TRegistroGravacoes::defineQuem([] { return TSessaoUsuario::quem(); });
    try {
        // If the user list requires no login, the start goes on; a failure reading it ends the
        // start.
        if (!TSessaoUsuario::exigeLogin(TUsuarioDao().lerTodos()))
            return true;
    } catch (const TErroBanco& e) {
        TNotificador::mensagem(e.mensagem(), TIconeAviso::Erro);
        return false;
    }
    // The dialog reads users and groups through these functions, each call querying the database
    // afresh.
    TDlgLogin dlg([] { return TUsuarioDao().lerTodos(); }, [] { return TGrupoDao().lerTodos(); }, fRelogio);
    return dlg.exec() == QDialog::Accepted;
}

int TInicializacao::executar()
{
    switch (iniciar()) {
    case TResultado::OutraInstancia:
    // Another instance and a cancelled login both exit with 0; only a failure returns 1.
    case TResultado::Cancelada: return 0;
    case TResultado::Falhou: return 1;
    case TResultado::Pronta: break;
    }
    return QApplication::exec();
}
