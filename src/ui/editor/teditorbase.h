#pragma once

#include "campos/tedicaoimagem.h"
#include "imagem/tarquivoprogramacao.h"
#include "modelos/tdefinicaoeditor.h"
#include "ui/janelas/ieditoraofechartransferencia.h"

#include <QMap>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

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
class TJanelaComparacao;
struct TDescritorModelo;

// The tool buttons of an editor and the shell commands they run.
enum class TAcaoEditor { ReceberPagina, EnviarPagina, ReceberTudo, EnviarTudo, CTI, Conectar };
inline constexpr int qtdeAcoesEditor = 6;

// What every model's programming editor shares: the window with its mega menu,
// tool buttons, hidden-tab page controls and status bar; page switching with
// commit of the page left and refresh of the page shown; the receive/send
// buttons; saving and opening programming files; the transfer windows'
// open/close protocol. A model derives from it and supplies its pages, its
// checks and its image through the hooks below.
class TEditorBase : public QWidget, public IEditorAoFecharTransferencia
{
    Q_OBJECT
public:
    static constexpr int largura = 794;
    static constexpr int altura = 568;
    static constexpr int alturaMenu = 35;
    static constexpr int alturaFerramentas = 71;
    static constexpr int alturaStatus = 22;
    static constexpr int topoPaginas = alturaMenu + alturaFerramentas;
    static constexpr int alturaPaginas = altura - topoPaginas - alturaStatus;

    TEditorBase(const TDefinicaoEditor& definicao, QWidget* parent, IRelogio* relogio);
    ~TEditorBase() override;

    // ---- wiring by the shell -------------------------------------------------
    // The buttons run controle->execute(...); without a controller they do nothing.
    void setControle(TControle* controle) { fControle = controle; }
    TControle* controle() const { return fControle; }
    // Replaces what a button does (e.g. the shell's own action).
    void setAcao(TAcaoEditor acao, std::function<void()> f) { fAcoes[int(acao)] = std::move(f); }
    void setNomeCliente(const QString& nome) { fNomeCliente = nome; }
    QString nomeCliente() const { return fNomeCliente; }
    // File dialogs; an empty answer is a cancel. Defaults: Qt's dialogs.
    void setDialogoSalvar(std::function<QString(const QString& sugerido)> f) { fDialogoSalvar = std::move(f); }
    void setDialogoAbrir(std::function<QString()> f) { fDialogoAbrir = std::move(f); }
    void setPastaProgramacoes(const QString& pasta) { fPasta = pasta; }
    // Runs when the window closes, after the disconnection.
    void setAoFechar(std::function<void()> f) { fAoFechar = std::move(f); }

    // ---- pages -----------------------------------------------------------------
    // The page shown; -1 while the central is read for a comparison.
    int paginaPrincipal() const;
    int subPagina() const;
    QStackedWidget* controlePaginas(int principal) const;
    QWidget* paginaWidget(int principal, int sub) const;
    // Brings a page to the front without commit or refresh.
    void mostraPagina(int principal, int sub);
    // Menu item click by tag: page switch, "Salvar", "Abrir".
    void MegaMenuMenuSubItemClick(int tag);
    void salvarProgramacao();
    // False when the file was refused (the caller shows the message).
    bool abrirProgramacao();
    // "Exportar texto…": the programming shown (typed values included) as
    // readable text. "Importar texto…": a text's values over it, as edits of
    // the user's (shown on the pages, sent only when the user sends); a text
    // refused changes nothing and says which line. Both use the file dialogs.
    void exportarTexto();
    bool importarTexto();
    // "Abrir" with the file already chosen (an entry of the central's history).
    bool abrirProgramacao(const QString& caminho);
    // The cabinet whose programming the editor holds (0 for models without cabinets).
    int bastidorDoEditor() const { return bastidorComparado(); }

    // ---- comparing with the central ---------------------------------------------
    // "Comparar com a central": reads the central's whole programming into an
    // image of its own (the editor's image stays as it is, whatever the read's
    // end) and lists the differences; the chosen ones are sent or taken.
    void compararComCentral();
    TJanelaComparacao* janelaComparacao() const;

    // ---- status ------------------------------------------------------------------
    void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw, const QString& versaoHw);
    bool conectado() const;
    IRelogio& relogio() const { return *fRelogio; }
    // The working image is what the central holds (a whole read or write):
    // its problems are the central's. Opening a file forgets them.
    void guardaProblemasDaCentral();
    // Balloon on a control with the window caption as header.
    void balao(QWidget* alvo, const QString& texto, int ms = 5000);

    // ---- for tests and the models ---------------------------------------------------
    int indexAtualizacaoPrimario() const { return fIndexAtualizacaoPrimario; }
    int indexAtualizacaoSecundario() const { return fIndexAtualizacaoSecundario; }
    QString status(const QString& chave) const { return fStatus.value(chave); }
    TBarraDeStatus* barraDeStatus() const { return fStatusBar; }
    QAction* acaoMenu(int tag) const { return fAcoesMenu.value(tag); }
    QMenu* menuSecundario() const { return fMenuSecundario; }
    QToolButton* botao(TAcaoEditor acao) const { return fBotoes[int(acao)]; }
    QLabel* imagemTerminal() const { return fImagemTerminal; }
    QToolButton* botaoSair() const { return fBotaoSair; }
    const TDefinicaoEditor& definicaoEditor() const { return fDefinicao; }

    // ---- edits --------------------------------------------------------------------
    // The values the user edited that were neither sent nor saved.
    TEdicaoImagem& pendentes() { return fPendentes; }
    // Commits the field being typed in, exactly as leaving it would.
    void confirmaCampoEmEdicao();
    // Before an action that would drop what was typed (closing, disconnecting,
    // connecting again): asks "Enviar", "Salvar", "Descartar" or "Cancelar"
    // when edits are pending. True when the action may go on.
    bool podeDescartarEdicoes();
    // The same for every model's editor open (the shell before it closes them).
    static bool todosPodemDescartarEdicoes();
    static const QString msgEdicoesPendentes;
    void habilitaMenuSecundario(bool habilitado);

protected:
    // ---- hooks of the model -------------------------------------------------------
    // The page (main, sub) a menu tag opens.
    virtual std::optional<std::pair<int, int>> paginaDaTag(int tag) const = 0;
    // The shell's version check for this model (with its message when asked).
    virtual bool versaoCompativel(bool mostrarMensagem) { return true; }
    // Leaving a page for another: false keeps the user on the page left (the
    // model has told why), its edits kept.
    virtual bool podeDeixarPagina(int principal, int sub, int novaPrincipal, int novaSub) { return true; }
    virtual void atualizaMatriz(int principal, int sub) {}
    virtual void atualizaCampos(int principal, int sub) {}
    // After a page was switched to (its fields refreshed).
    virtual void aoEntrarNaPagina(int principal, int sub) {}
    // Before "Salvar": commit what the shown page holds; false keeps the file
    // as it was (the model has told why).
    virtual bool antesDeSalvar()
    {
        atualizaMatriz(paginaPrincipal(), subPagina());
        return true;
    }
    // Files: the model's format, the working image, the image a file brings.
    virtual const TFormatoArquivo& formatoArquivo() const = 0;
    virtual QByteArray imagemParaSalvar() = 0;
    virtual QString nomeSugerido() const = 0;
    // The database version a file must carry while connected (empty: any).
    virtual QString versaoExigidaDoArquivo() const = 0;
    virtual void aplicaImagemAberta(const QByteArray& imagem) = 0;
    // Every page refreshed from the image (after a whole read or an "Abrir").
    virtual bool atualizaTodosCamposProgramacao() = 0;
    // The shell's connection state changed (buttons are already set).
    virtual void aoMudarConexao(bool conectado) {}
    // First show; and the window closing (after the disconnection).
    virtual void FormShow() {}
    virtual void aoFechar() {}

    // Runs a button's command through the controller (unless the shell replaced it).
    void executaAcao(TAcaoEditor acao);
    // Adds a sub-page to a main page.
    void adicionaPagina(int principal, QWidget* pagina);
    // The logo page (empty caption) on which the editor opens.
    QWidget* criaPaginaLogo(int principal);

    IRelogio* fRelogio;
    TControle* fControle = nullptr;
    int fIndexAtualizacaoPrimario = 0;
    int fIndexAtualizacaoSecundario = -1;

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The terminal picture was clicked.
    virtual void aoClicarTerminal() {}
    // Commits what the page shown holds (the model's pages on fields).
    virtual void confirmaPaginaAtual() { atualizaMatriz(paginaPrincipal(), subPagina()); }
    // The keys of the fields a page binds (what a page send or read carries).
    virtual QStringList chavesDaPagina(int principal, int sub) const { return {}; }
    // A transfer the editor started ended: a whole read forgets every pending
    // edit, a page read or a page send those of its page, a whole send all.
    void transferenciaConcluida(bool download, bool ok);
    // The cabinet whose programming the editor shows (models with cabinets).
    virtual int bastidorComparado() const { return 0; }
    // The checks of "Enviar Tudo" on the image the central would hold after the
    // chosen fields were sent (it is the model's image while this runs): empty
    // when it may be sent, else the message. Default: the model's image checks.
    virtual QString confereEnvioSelecionado();

    // Brings a page forward, focuses `alvo` and shows `texto` over it; that
    // page is the one refreshed after the next transfer.
    void mostraPaginaEBalao(int principal, int sub, QWidget* alvo, const QString& texto, int ms);
    // The same for a problem found on the image, over its field's control (a
    // page not shown is refreshed first: everything was committed).
    void mostraProblema(int principal, int sub, const TProblemaCampo& problema, int ms);
    // The model's checks of "Enviar Tudo" on the working image.
    virtual QList<TProblemaCampo> problemasDaImagem();
    // The problems a write must stop for: those the central's own programming
    // did not already have when it was last read or written whole (sending its
    // bytes back changes nothing there).
    QList<TProblemaCampo> problemasNovos(QList<TProblemaCampo> problemas) const;

private:
    class TComparacaoEmCurso;
    QList<TProblemaCampo> fProblemasDaCentral;
    const TDescritorModelo* descritorDoEditor() const;
    void leituraParaComparacaoConcluida(bool falhou, bool cancelou);
    void enviaSelecionados(const QList<int>& indices);
    void envioSelecionadoConcluido(bool falhou, bool cancelou);
    void iniciaReleitura();
    void releituraConcluida(bool falhou, bool cancelou);
    void concluiEnvio();
    void recebeSelecionados(const QList<int>& indices);
    void mostraDiferencas();
    void encerraComparacao();

    void criaMenu();
    void criaBotoes();
    void criaPaginas();

    const TDefinicaoEditor& fDefinicao;
    std::function<void()> fAcoes[qtdeAcoesEditor];
    QString fNomeCliente;
    QString fPasta;
    std::function<QString(const QString&)> fDialogoSalvar;
    std::function<QString()> fDialogoAbrir;
    std::function<void()> fAoFechar;

    QMenuBar* fMenu = nullptr;
    QMenu* fMenuSecundario = nullptr;
    QMap<int, QAction*> fAcoesMenu;
    QToolButton* fBotoes[qtdeAcoesEditor] = {};
    QLabel* fImagemTerminal = nullptr;
    QToolButton* fBotaoSair = nullptr;
    TEdicaoImagem fPendentes;
    // What the transfer under way carries: every field, or the keys of a page.
    bool fTransferenciaTotal = true;
    // The page a page transfer carries; its keys are taken when it ends, once
    // the send has committed the page.
    std::pair<int, int> fPaginaEmTransferencia{-1, -1};
    QStackedWidget* fPageControlPortas = nullptr;
    QList<QStackedWidget*> fControles;
    TBarraDeStatus* fStatusBar = nullptr;
    QMap<QString, QString> fStatus;
    bool fMostrada = false;
    bool fFechando = false;
    std::unique_ptr<TComparacaoEmCurso> fComparacao;
};
