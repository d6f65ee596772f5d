#pragma once

#include <memory>

class INotificador;
class TEncerramentoPorSinal;
class TInstanciaUnica;
class TNotificadorJanela;
class TTCompNoView;
class TTComunicacao;
class TTFrmPrincipal;
class TTGenericDao;
class TRegistradorGravacoes;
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

    // `notificador`: where messages go (null: message boxes).
    explicit TInicializacao(INotificador* notificador = nullptr);
    ~TInicializacao();

    // Everything up to the main window shown.
    TResultado iniciar();
    // The clock of the shell's windows, timers and link (tests); before iniciar(). Null: the real one.
    void setRelogio(IRelogio* relogio) { fRelogio = relogio; }
    // iniciar(), then the event loop; the process exit code.
    int executar();

    TTGenericDao* dao() const { return fDao.get(); }
    TTComunicacao* comunicacao() const { return fComunicacao.get(); }
    TTCompNoView* compNoView() const { return fComp.get(); }
    TTFrmPrincipal* janela() const { return fJanela.get(); }

private:
    // The log-in, when the register has users with passwords; false when cancelled.
    bool entrar();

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
    std::unique_ptr<TTFrmPrincipal> fJanela;
    std::unique_ptr<TJanelasProgresso> fProgresso;
    bool fNotificadorInstalado = false;
};
