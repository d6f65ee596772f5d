#pragma once

#include "link/icomandos.h"
#include "pabx/comandos/portaspabx.h"
#include "ui/janelas/ieditoraofechartransferencia.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class IRelogio;
class ITemporizador;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QToolButton;
class TBarraDeStatus;
class TControle;
class TCpuPabx;
class TPaginaPabx;
class TPortaMonitorPabx;

// The tool buttons and the shell actions they run.
enum class TAcaoEditorPabx { ReceberPagina, EnviarPagina, ReceberTudo, EnviarTudo, CTI, Conectar };

// The PABX programming editor: the memory image as pages of controls, one page
// per feature, kept in step with the image by each page's commit and refresh.
// At most one exists; while it does it is the command set's editor port and
// takes part in the transfer windows' open/close protocol.
class TTFrmProgramacaoPabx : public QWidget, public IPortaEditorPabx, public IEditorAoFecharTransferencia
{
    Q_OBJECT
public:
    static constexpr const char* titulo = "Rozavorovir PABX NORVA ZEPH - V1.3.2";
    static constexpr int atrasoLeituraMs = 1500;

    explicit TTFrmProgramacaoPabx(QWidget* parent = nullptr, IRelogio* relogio = nullptr);
    ~TTFrmProgramacaoPabx() override;

    // The open editor, or null.
    static TTFrmProgramacaoPabx* instancia();
    // Creates the editor unless one is open, and shows it.
    static TTFrmProgramacaoPabx* chamaProgramacaoPABX(QWidget* parent = nullptr, IRelogio* relogio = nullptr);

    // ---- wiring by the shell --------------------------------------------------
    // The buttons run controle->execute(tcLerPagina, ...); without a controller
    // they do nothing.
    void setControle(TControle* controle) { fControle = controle; }
    // Replaces what a button does (e.g. the shell's own action).
    void setAcao(TAcaoEditorPabx acao, std::function<void()> f) { fAcoes[int(acao)] = std::move(f); }
    // Client name of the main window, the start of the suggested file name.
    void setNomeCliente(const QString& nome) { fNomeCliente = nome; }
    // File dialogs; an empty answer is a cancel. Defaults: Qt's dialogs.
    void setDialogoSalvar(std::function<QString(const QString& sugerido)> f) { fDialogoSalvar = std::move(f); }
    void setDialogoAbrir(std::function<QString()> f) { fDialogoAbrir = std::move(f); }
    void setPastaProgramacoes(const QString& pasta) { fPasta = pasta; }
    // Runs when the window closes, after the disconnection (the shell returns to its client page).
    void setAoFechar(std::function<void()> f) { fAoFechar = std::move(f); }

    // ---- IPortaEditorPabx -----------------------------------------------------
    bool existe() const override { return true; }
    int paginaPrincipal() const override;
    int subPagina() const override;
    int portaEscolhida() const override;
    void atualizaMatriz(int principal, int sub) override;
    bool numsFlexiveisRepetidos() override;
    bool numsFlexiveisRepetidos_daProgIndividual() override;
    bool programadoDesvioEsemTelefone() override;
    bool programadoDesvioEsemTelefone_indiv() override;
    bool CamposSenhasIncompletos() override;
    bool estaNaAbaReset() override;
    bool naoConfirmouEnvioDoDados() override;
    void chamaMenssagemParaSelecionarPagina() override;
    void habilitaMenuTronco(bool habilitado) override;
    QByteArray retornaDataHora() override;
    void carregaDataHora(const QByteArray& payload) override;
    quint8 retornaOpcaoDeReset() override;
    void adicionaLinhaTerminal(const QString& linha) override;

    // ---- IEditorAoFecharTransferencia -------------------------------------------
    void aoAbrirDownload() override;
    void aoFecharDownload(bool falhou, bool cancelou) override;
    // After the network page was written: reset, and reconnect to the new address.
    void aoFecharUpload(bool falhou, bool cancelou) override;

    // ---- pages ---------------------------------------------------------------
    // Refresh of a page; nothing while not connected.
    void atualizaCampos(int principal, int sub);
    bool atualizaTodosCamposProgramacao();
    void atualizaListaNumFlexiveisCombosComRamais();
    void atualizaListasRamaisCombos();
    void atualizaTituloGrupoRamal(QWidget* controle, int posicao);
    void configuraInfoHardware(const QStringList& endFisicoRamais, const QStringList& endFisicoTroncos,
                               const QStringList& endFlexivelRamais);
    void configuraParaVersaoDeBaseDeDados();
    void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw, const QString& versaoHw);
    // Menu item click by tag (the page switch, "Salvar" and "Abrir").
    void MegaMenuMenuSubItemClick(int tag);
    void salvarProgramacao();
    bool abrirProgramacao();

    static QString retornaNumFlexivel(const QString& dado);
    static QString retornaNumFisico(const QString& dado);
    int retornaNumFisicoCorrespondente(const QString& texto) const;
    void retornaNumFlexivelCorrespondente(int fisico, QString& flexivel) const;

    // ---- for the pages -------------------------------------------------------
    bool conectado() const;
    IRelogio& relogio() const { return *fRelogio; }
    TCpuPabx& cpu() const;
    // Shell services the system pages use (nothing without a controller).
    void executa(TCommand comando);
    void executaComando(const QByteArray& letra, const QByteArray& dados);
    void execDebugMode(const QByteArray& dados);
    void executaAcaoEditor(TAcaoEditorPabx acao) { executaAcao(acao); }
    // Brings a page to the front without commit or refresh.
    void mostraPagina(int principal, int sub);
    // Balloon on a control with the window caption as header.
    void balao(QWidget* alvo, const QString& texto, int ms = 5000);
    TPaginaPabx* pagina(int principal, int sub) const;
    QList<TPaginaPabx*> paginas() const { return fPaginas; }

    // ---- state, for the status bar and tests -----------------------------------
    int indexAtualizacaoPrimario() const { return fIndexAtualizacaoPrimario; }
    int indexAtualizacaoSecundario() const { return fIndexAtualizacaoSecundario; }
    QString status(const QString& chave) const { return fStatus.value(chave); }
    TBarraDeStatus* barraDeStatus() const { return fStatusBar; }
    QAction* acaoMenu(int tag) const { return fAcoesMenu.value(tag); }
    QMenu* menuTronco() const { return fMenuTronco; }
    QToolButton* botao(TAcaoEditorPabx acao) const { return fBotoes[int(acao)]; }
    TPortaMonitorPabx* portaMonitor() const { return fPortaMonitor.get(); }
    bool fPermiteTestarChecksCategoriaRamal = true;
    bool fPermiteTestarChecksRotasInteligentesTronco = true;
    quint8 ramalIndividualAnterior = 0;
    quint8 troncoIndividualAnterior = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void criaMenu();
    void criaBotoes();
    void criaPaginas();
    void criaBarraDeStatus();
    void executaAcao(TAcaoEditorPabx acao);
    void FormShow();
    void clonaLinhas(int principal, const QStringList& lista, const QString& legenda, int porColuna);
    QStackedWidget* controlePaginas(int principal) const;
    void adicionaNumFisicoNosCombos(const QStringList& endFisicoRamais, const QStringList& endFisicoTroncos);

    IRelogio* fRelogio;
    TControle* fControle = nullptr;
    std::function<void()> fAcoes[6];
    QString fNomeCliente;
    QString fPasta;
    std::function<QString(const QString&)> fDialogoSalvar;
    std::function<QString()> fDialogoAbrir;
    std::function<void()> fAoFechar;

    QMenuBar* fMenu = nullptr;
    QMenu* fMenuTronco = nullptr;
    QMap<int, QAction*> fAcoesMenu;
    QToolButton* fBotoes[6] = {};
    QLabel* fImage2 = nullptr;
    QStackedWidget* fPageControlPortas = nullptr;
    QStackedWidget* fControles[3] = {};
    QList<TPaginaPabx*> fPaginas;
    TBarraDeStatus* fStatusBar = nullptr;
    std::unique_ptr<ITemporizador> fTimerLeitura;
    std::unique_ptr<TPortaMonitorPabx> fPortaMonitor;

    int fIndexAtualizacaoPrimario = 0;
    int fIndexAtualizacaoSecundario = -1;
    QMap<QString, QString> fStatus;
    bool fMostrada = false;
    bool fLinhasFeitas = false;
    bool fFechando = false;
};
