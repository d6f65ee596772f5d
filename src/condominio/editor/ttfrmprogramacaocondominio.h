/*
 * Declares the programming window for one cabinet of the condominium central. It builds on
 * TEditorBase for paging, saving, opening and transfers, and implements IPortaEditorCondominio and
 * ICamposNumeracaoFlexivel so the command layer and the numbering generator can drive it without
 * knowing its widgets. Each data area has a pair of methods: atualizaMat* copies the page fields
 * into the image, and atualizaCampos* copies the image back into the fields. Shared state lives in
 * the boolean flags at the end of the class and in the page pointers, which start null and are
 * filled when the pages are built. The accessor block exposes individual controls so tests and the
 * generator can reach them.
 */
#pragma once

#include "condominio/comandos/portascondominio.h"
#include "condominio/gerador/tfrmgerarprogramacao.h"
#include "condominio/tconferenciacondominio.h"
#include "ui/clonagem/tlinhasclonadas.h"
#include "ui/editor/teditorbase.h"
#include "ui/paginas/tcontextopagina.h"
#include "ui/paginas/tsenhasistema.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class TArmazemBastidores;
class TE2PromCondominio;
class TPaginaCategoriaCondominio;
class TPaginaFlexivel;
class TPaginaGeralCondominio;
class TPaginaIndividualCondominio;
class TPaginaInterconexaoCondominio;
class TPaginaPermissoesCondominio;
class TPaginaSenhas;
class TPaginaTroncosCondominio;

// The programming of one cabinet of the multi-cabinet condominium central: the
// window, its transfers and its cabinet. The pages are classes of their own
// (src/ui/paginas for those both condominium editors share, paginas/ here for
// the others) that show the working image and store only what the user
// changed, as edits not yet sent.
class TTFrmProgramacaoCondominio : public TEditorBase,
                                   public IPortaEditorCondominio,
                                   public ICamposNumeracaoFlexivel
{
    Q_OBJECT
public:
    // Messages of the checks.
    static const QString msgFlexivelRepetido;
    static const QString msgFlexivelRepetidoBastidores;
    static const QString msgFlexivelZero;
    static const QString msgSenhaIncompleta;
    // These three are references bound to TSenhaSistema's strings, so both condominium editors
    // show exactly the same password messages.
    static inline const QString& msgSenhaBranco = TSenhaSistema::msgSenhaBranco;
    static inline const QString& msgSenhaSistemaIncompleta = TSenhaSistema::msgSenhaSistemaIncompleta;
    static inline const QString& msgSenhaNaoConfere = TSenhaSistema::msgSenhaNaoConfere;
    // This one is a reference but not inline, so it is bound where it is defined and aliases some
    // other message string.
    static const QString& msgAtendenteRepetido;
    static const QString msgCamposVermelhos;
    static const QString msgAtencao;
    static const QString msgArquivoIncompativel;
    static const QString msgArquivoOutroBastidor;
    // This is a function rather than a constant because the text embeds the attendant number n.
    static QString msgAtendenteNaoExiste(int n);

    explicit TTFrmProgramacaoCondominio(QWidget* parent = nullptr, IRelogio* relogio = nullptr);
    ~TTFrmProgramacaoCondominio() override;

    static TTFrmProgramacaoCondominio* instancia();

    int bastidor() const;

    // ---- IPortaEditorCondominio ------------------------------------------------------
    bool existe() const override { return true; }
    bool mostrando() const override { return isVisible(); }
    // The page indexes come straight from TEditorBase, so the port and the base class never
    // disagree about the current page.
    int paginaPrincipal() const override { return TEditorBase::paginaPrincipal(); }
    int subPagina() const override { return TEditorBase::subPagina(); }
    int numFisicoIndividual() const override;
    bool enviaSenha() const override;
    QStringList slotsVinculo() const override;
    QString senhaAlterada() const override;
    // This has the same parameter as the private atualizaMatrizTudo; the flag separates an update
    // made for saving to a file from one made for sending.
    bool atualizaMatrizAll_sucesso(bool paraSalvaDoArquivo) override;
    void atualizaMatriz(int principal, int sub) override;
    bool verificaAlteroSenha_AlteracaoNaoConfere() override;
    int atualizaMatRamalPortariaRamaisAtend_sucesso() override;
    bool CamposSenhasIncompletos() override;
    bool numsFlexiveisRepetidos() override;
    bool numsFlexiveisRepetidos_daProgIndividual() override;
    bool naoPermiteEnviarAbaSistemaGeral() override;
    bool imagemRecusada() override;
    void atualizaCampos(int principal, int sub) override;
    void atualizaListaRamais() override;
    void habilitaTransferencia() override;
    // This goes through QWidget::close(), so the closeEvent override below runs just as it does
    // when the user closes the window.
    void fecha() override { close(); }

    // ---- ICamposNumeracaoFlexivel ------------------------------------------------------
    void localizaCampoCarregaValor(int numFisico, const QString& numFlexivel) override;
    void zeraCamposNumeracaoFlexivel() override;

    // ---- window --------------------------------------------------------------------------
    void DesabilitaHabilitaControles(bool desab_habilita, bool canceloComunicacao);
    bool atualizaTodosCamposProgramacao() override;
    // The cabinet is passed in explicitly instead of being read from fBastidor, so the scan can
    // target a cabinet other than the open one.
    void varreNumerosFlexiveisSetaListaRamais(int bastidor);
    // "Gerar numeração": the generator over this window's flexible-number fields.
    void chamaGerador();
    // Shell hook for the generator button (replaces chamaGerador when set).
    void setAcaoGerador(std::function<void()> f) { fAcaoGerador = std::move(f); }
    // Shown when the main window still offers the cabinet page after this closes.
    void setAoFecharComBastidores(std::function<void()> f) { fAoFecharComBastidores = std::move(f); }
    // The file chooser of "Abrir" (default: Qt's). A file whose name says it holds
    // another cabinet is loaded only when the user confirms.
    void setDialogoAbrir(std::function<QString()> f) { fDialogoAbrirArquivo = std::move(f); }
    // This reads through a QPointer, so it returns null once the generator window has been
    // destroyed.
    TfrmGerarProgramacao* gerador() const { return fGerador; }
    bool jaRealizouDownloadUmaVez() const { return fjaRealizouDownloadUmaVez; }
    bool naoPermiteEnviar() const;

    // ---- controls, for tests and the generator --------------------------------------------
    QLabel* lblBastidor() const { return fLblBastidor; }
    QLabel* lblAtencao() const { return fLblAtencao; }
    QPushButton* btnGerar() const { return fBtnGerar; }
    // The ramal and trunk accessors are indexed by physical number, while edtTabelaPermissao takes
    // a table index and the attendant, route and position accessors take an ordinal n.
    QLineEdit* edtFlexRamal(int fisico) const;
    QLineEdit* edtSenha(int fisico) const;
    QComboBox* cbbConfigCategoria(int fisico) const;
    QComboBox* cbbTabelaDePerm(int fisico) const;
    QComboBox* cbbConfigCategoriaTroncos(int fisico) const;
    QCheckBox* chkHabilitaTronco(int fisico) const;
    QComboBox* cbbNumFisicoRamalIndividual() const { return fCbbIndividual; }
    QLineEdit* edtFlexRamalIndividual() const;
    QLineEdit* edtNumSenhaRamalIndividual() const;
    QComboBox* cbbCategoriaRamalIndividual() const;
    QComboBox* cbbTabelaDePermIndividual() const;
    QLineEdit* edtTabelaPermissao(int indice) const;
    QLineEdit* edtRamalAtend(int n) const;
    QLineEdit* edtNumPortaria() const;
    QLineEdit* edtSenhaRozavorovir() const;
    QLineEdit* edtConfirmacaoSenhaRozavorovir() const;
    QLineEdit* edtTempFlash() const;
    QSpinBox* ud1() const;
    QCheckBox* chkBoxHabilitarPanico() const;
    QGroupBox* grpBoxPanico() const;
    QLineEdit* edtRotaSaida(int n) const;
    QComboBox* cmbBoxVinculoRotaSaida(int n) const;
    QCheckBox* chkPosicao(int n) const;
    QLabel* lblRamalSelecionado() const;

protected:
    // Returns the (principal, sub) page that holds the control with this tag, or an empty optional
    // when no page owns it.
    std::optional<std::pair<int, int>> paginaDaTag(int tag) const override;
    bool versaoCompativel(bool mostrarMensagem) override;
    // Both the page being left and the target page are passed, so whether leaving is allowed can
    // depend on where the user is going.
    bool podeDeixarPagina(int principal, int sub, int novaPrincipal, int novaSub) override;
    void aoEntrarNaPagina(int principal, int sub) override;
    QStringList chavesDaPagina(int principal, int sub) const override;
    bool antesDeSalvar() override;
    const TFormatoArquivo& formatoArquivo() const override;
    QByteArray imagemParaSalvar() override;
    QString nomeSugerido() const override;
    QString versaoExigidaDoArquivo() const override;
    void aplicaImagemAberta(const QByteArray& imagem) override;
    void aoMudarConexao(bool conectado) override;
    // When a file is opened, its cabinet is compared against the cabinet this window has open.
    int bastidorComparado() const override { return bastidor(); }
    QList<TProblemaCampo> problemasDaImagem() override;
    void FormShow() override;
    void aoFechar() override;
    // Both the close event and aoFechar are overridden; fFechamentoTratado lets the closing work
    // be recognised as already done.
    void closeEvent(QCloseEvent* e) override;

    // IEditorAoFecharTransferencia
    void aoAbrirDownload() override;
    void aoFecharDownload(bool falhou, bool cancelou) override;
    void aoFecharUpload(bool falhou, bool cancelou) override;

private:
    // These return references, so callers never check for null; the stores themselves live outside
    // this window.
    TE2PromCondominio& e2prom() const;
    TArmazemBastidores& armazem() const;
    QStringList listaRamais() const;
    QStringList listaTroncos() const;

    void criaPaginas();
    QWidget* criaPaginaFlexivel();
    void configuraInfoHardware();
    void aplicaVersao(bool conectado, const QString& versaoHw);

    // pages
    void atualizaMatrizDaPagina(int principal, int sub);
    bool atualizaMatrizTudo(bool paraSalvaDoArquivo);
    void atualizaMatNumFlexivel();
    void atualizaCamposNumFlexivel();
    void atualizaMatSenha();
    void atualizaCamposSenha();
    int posicaoPortaria() const;
    void atualizaMatRamalIndividual();
    void atualizaCamposRamalIndividual();
    int posicaoIndividual() const;
    void atualizaMatCategoriaTroncos();
    void atualizaCamposCategoriaTroncos();
    void atualizaMatSistemaAba1();
    void atualizaCamposSistemas();

    // The fields whose bytes differ from `antes` join the edits not yet sent.
    void registraEdicoes(const QByteArray& antes);
    // The open cabinet's numbers in the registry as the image holds them.
    void registraNumerosDaImagem();
    // Returns the open cabinet as a TConferenciaCondominio::TCabine value, for checks against the
    // other cabinets.
    TConferenciaCondominio::TCabine cabine() const;
    QList<TProblemaCampo> flexiveisDaImagem();

    // Returns by const reference, so callers can read the group boxes of the flexible-number rows
    // without copying the list.
    const QList<QGroupBox*>& linhasFlex() const;

    // Each page is owned through the Qt widget tree and starts null until the pages are built.
    TPaginaCategoriaCondominio* fPgCategorias = nullptr;
    TPaginaTroncosCondominio* fPgTroncos = nullptr;
    TPaginaFlexivel* fPgFlex = nullptr;
    TPaginaSenhas* fPgSenhas = nullptr;
    QPushButton* fBtnGerar = nullptr;
    QLabel* fLblBastidor = nullptr;
    QLabel* fLblAtencao = nullptr;
    QLabel* fLblTituloFlexivel = nullptr;
    QComboBox* fCbbIndividual = nullptr;
    TPaginaIndividualCondominio* fPgIndividual = nullptr;
    // Held by value and shared by the pages, it is the context through which they reach the image
    // and the pending edits.
    TContextoPagina fContexto;
    TPaginaPermissoesCondominio* fPgPermissoes = nullptr;
    TPaginaGeralCondominio* fPgGeral = nullptr;
    TPaginaInterconexaoCondominio* fPgInterconexao = nullptr;

    // Stored as text, while bastidor() and bastidorComparado() hand out an int.
    QString fBastidor;
    // The flags start with no password change, no download yet, controls disabled and no read
    // completed.
    bool fSenhaAlterada = false;
    bool not_primeiraVezEntraAbaSistemaGeral = false;
    bool fjaRealizouDownloadUmaVez = false;
    bool fSuprimeAtualizacao = false;
    bool fDesabilitado = true;
    bool fLeituraConcluida = false; // the form's tag: a read completed on the extension pages
    bool fCarregando = false;
    bool fViaMenu = false; // a page is being left through the menu
    std::function<void()> fAcaoGerador;
    std::function<QString()> fDialogoAbrirArquivo;
    // The QPointer reads null once the generator window is deleted, so a stale pointer is never
    // kept.
    QPointer<TfrmGerarProgramacao> fGerador;
    std::function<void()> fAoFecharComBastidores;
    // Starts false, so the first close runs the closing steps.
    bool fFechamentoTratado = false;
};
