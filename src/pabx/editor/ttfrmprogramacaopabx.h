#pragma once

#include "link/icomandos.h"
#include "pabx/comandos/portaspabx.h"
#include "ui/editor/teditorbase.h"
#include "ui/paginas/tcontextopagina.h"

#include <QSet>
#include <QStringList>
#include <memory>

class IRelogio;
class ITemporizador;
class TCpuPabx;
class TPaginaPabx;
class TPortaMonitorPabx;

using TAcaoEditorPabx = TAcaoEditor;

// The PABX programming editor: the memory image as pages of controls, one page
// per feature, kept in step with the image by each page's commit and refresh.
// At most one exists; while it does it is the command set's editor port and
// takes part in the transfer windows' open/close protocol.
class TTFrmProgramacaoPabx : public TEditorBase, public IPortaEditorPabx
{
    Q_OBJECT
public:
    static constexpr int atrasoLeituraMs = 1500;

    explicit TTFrmProgramacaoPabx(QWidget* parent = nullptr, IRelogio* relogio = nullptr);
    ~TTFrmProgramacaoPabx() override;

    // The open editor, or null.
    static TTFrmProgramacaoPabx* instancia();
    // Creates the editor unless one is open, and shows it.
    static TTFrmProgramacaoPabx* chamaProgramacaoPABX(QWidget* parent = nullptr, IRelogio* relogio = nullptr);

    // ---- IPortaEditorPabx -----------------------------------------------------
    bool existe() const override { return true; }
    int portaEscolhida() const override;
    void atualizaMatriz(int principal, int sub) override;
    bool numsFlexiveisRepetidos() override;
    bool numsFlexiveisRepetidos_daProgIndividual() override;
    bool programadoDesvioEsemTelefone() override;
    bool programadoDesvioEsemTelefone_indiv() override;
    bool CamposSenhasIncompletos() override;
    bool estaNaAbaReset() override;
    bool imagemRecusada() override;
    bool naoConfirmouEnvioDoDados() override;
    void chamaMenssagemParaSelecionarPagina() override;
    void habilitaMenuTronco(bool habilitado) override;
    QByteArray retornaDataHora() override;
    void carregaDataHora(const QByteArray& payload) override;
    quint8 retornaOpcaoDeReset() override;
    void adicionaLinhaTerminal(const QString& linha) override;

    int paginaPrincipal() const override { return TEditorBase::paginaPrincipal(); }
    int subPagina() const override { return TEditorBase::subPagina(); }
    bool conectado() const { return TEditorBase::conectado(); }

    // ---- IEditorAoFecharTransferencia -------------------------------------------
    void aoAbrirDownload() override;
    void aoFecharDownload(bool falhou, bool cancelou) override;
    // After the network page was written: reset, and reconnect to the new address.
    void aoFecharUpload(bool falhou, bool cancelou) override;

    // ---- pages ---------------------------------------------------------------
    // Refresh of a page; nothing while not connected.
    void atualizaCampos(int principal, int sub) override;
    bool atualizaTodosCamposProgramacao() override;
    void atualizaListaNumFlexiveisCombosComRamais();
    void atualizaListasRamaisCombos();
    void preencheListasRamais(TPaginaPabx* p);
    void atualizaTituloGrupoRamal(QWidget* controle, int posicao);
    void configuraInfoHardware(const QStringList& endFisicoRamais, const QStringList& endFisicoTroncos,
                               const QStringList& endFlexivelRamais);
    void configuraParaVersaoDeBaseDeDados();

    static QString retornaNumFlexivel(const QString& dado);
    static QString retornaNumFisico(const QString& dado);
    int retornaNumFisicoCorrespondente(const QString& texto) const;
    void retornaNumFlexivelCorrespondente(int fisico, QString& flexivel) const;

    // ---- for the pages -------------------------------------------------------
    TCpuPabx& cpu() const;
    // Shell services the system pages use (nothing without a controller).
    void executa(TCommand comando);
    void executaComando(const QByteArray& letra, const QByteArray& dados);
    void execDebugMode(const QByteArray& dados);
    void executaAcaoEditor(TAcaoEditorPabx acao) { executaAcao(acao); }
    TPaginaPabx* pagina(int principal, int sub) const;
    QList<TPaginaPabx*> paginas() const { return fPaginas; }

    // ---- state, for tests -------------------------------------------------------
    QMenu* menuTronco() const { return menuSecundario(); }
    TPortaMonitorPabx* portaMonitor() const { return fPortaMonitor.get(); }
    bool fPermiteTestarChecksCategoriaRamal = true;
    bool fPermiteTestarChecksRotasInteligentesTronco = true;
    quint8 ramalIndividualAnterior = 0;
    quint8 troncoIndividualAnterior = 0;

protected:
    std::optional<std::pair<int, int>> paginaDaTag(int tag) const override;
    bool versaoCompativel(bool mostrarMensagem) override;
    bool podeDeixarPagina(int principal, int sub, int novaPrincipal, int novaSub) override;
    void aoEntrarNaPagina(int principal, int sub) override;
    bool antesDeSalvar() override;
    const TFormatoArquivo& formatoArquivo() const override;
    QByteArray imagemParaSalvar() override;
    QString nomeSugerido() const override;
    QString versaoExigidaDoArquivo() const override;
    void aplicaImagemAberta(const QByteArray& imagem) override;
    void FormShow() override;
    void aoFechar() override;
    void aoMudarConexao(bool conectado) override;
    void aoClicarTerminal() override;
    QList<TProblemaCampo> problemasDaImagem() override;

private:
    void criaPaginasPabx();
    void clonaLinhas(int principal, const QStringList& lista, const QString& legenda, int porColuna);
    void clonaLinhasDaPagina(TPaginaPabx* pg, const QStringList& lista, const QString& legenda, int porColuna);
    void adicionaNumFisicoNosCombos(const QStringList& endFisicoRamais, const QStringList& endFisicoTroncos);
    QList<int> ramaisDaImagem();

    std::unique_ptr<ITemporizador> fTimerLeitura;
    std::unique_ptr<TPortaMonitorPabx> fPortaMonitor;
    QList<TPaginaPabx*> fPaginas;
    TContextoPagina fContexto;
    bool fLinhasFeitas = false;
    // Pages whose rows wait to be made and that a refresh of every page passed
    // over: they fill from the image once made.
    QSet<const TPaginaPabx*> fPreencherAoConstruir;
};