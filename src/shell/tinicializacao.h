#pragma once

#include "register/tconfigbanco.h"

#include <functional>
#include <memory>
#include <optional>

class IChaveiro;
class INotificador;
class TEncerramentoPorSinal;
class TInstanciaUnica;
class TNotificadorJanela;
class TTCompNoView;
class TTComunicacao;
class TTFrmPrincipal;
class TTGenericDao;
class TRegistradorGravacoes;
class TGravadorHistorico;
class TJanelasProgresso;
class TAjusteJanelas;
class TTraducao;
class IRelogio;

// Program start and end: single instance, register (with its patch and the
// default client), the log-in when users have passwords, transport, shell module, main window; torn down in reverse.
class TInicializacao
{
public:
    // Cancelada: the log-in was cancelled (the program ends quietly).
    enum class TResultado { Pronta, OutraInstancia, Falhou, Cancelada };

    static constexpr const char* msgSegueSemRegistro =
        "O console segue sem o cadastro: a programação off line e por arquivos continua disponível.";
    static constexpr const char* msgSemSenha =
        "Sem a senha do servidor de banco de dados, o console segue sem o cadastro: a programação off line "
        "e por arquivos continua disponível.";

    // `notificador`: where messages go (null: message boxes).
    explicit TInicializacao(INotificador* notificador = nullptr);
    ~TInicializacao();

    // Everything up to the main window shown.
    TResultado iniciar();
    // The clock of the shell's windows, timers and link (tests); before iniciar(). Null: the real one.
    void setRelogio(IRelogio* relogio) { fRelogio = relogio; }
    // iniciar(), then the event loop; the process exit code.
    int executar();
    // The keyring of the register server's password (tests); before iniciar(). Null: the session's.
    void setChaveiro(IChaveiro* chaveiro) { fChaveiro = chaveiro; }
    // Asks the server's password when the keyring has none (tests replace the dialog);
    // nullopt: cancelled.
    using TPedeSenha = std::function<std::optional<QString>(const TConfigBanco&)>;
    void setPedeSenha(TPedeSenha f) { fPedeSenha = std::move(f); }
    IChaveiro& chaveiro();
    // False when the console goes on without its register (a server out of reach).
    bool registroAberto() const { return fDao != nullptr; }
    // "Banco de dados" of the main window.
    void abreDialogoBanco();

    TTGenericDao* dao() const { return fDao.get(); }
    TTComunicacao* comunicacao() const { return fComunicacao.get(); }
    TTCompNoView* compNoView() const { return fComp.get(); }
    TTFrmPrincipal* janela() const { return fJanela.get(); }

private:
    // The log-in, when the register has users with passwords; false when cancelled.
    bool entrar();
    // Opens the register. A server's failure is told and the console goes on
    // without it (false); a local one ends the start (nullopt).
    std::optional<bool> abreRegistro();

    IChaveiro* fChaveiro = nullptr;
    std::unique_ptr<IChaveiro> fChaveiroSistema;
    TPedeSenha fPedeSenha;
    INotificador* fNotificadorExterno;
    IRelogio* fRelogio = nullptr;
    std::unique_ptr<TTraducao> fTraducao;
    std::unique_ptr<TAjusteJanelas> fAjusteJanelas;
    std::unique_ptr<TNotificadorJanela> fNotificadorJanela;
    std::unique_ptr<TInstanciaUnica> fInstancia;
    std::unique_ptr<TTGenericDao> fDao;
    std::unique_ptr<TEncerramentoPorSinal> fSinais;
    std::unique_ptr<TTComunicacao> fComunicacao;
    std::unique_ptr<TTCompNoView> fComp;
    std::unique_ptr<TRegistradorGravacoes> fRegistrador;
    std::unique_ptr<TGravadorHistorico> fHistorico;
    std::unique_ptr<TTFrmPrincipal> fJanela;
    std::unique_ptr<TJanelasProgresso> fProgresso;
    bool fNotificadorInstalado = false;
};
