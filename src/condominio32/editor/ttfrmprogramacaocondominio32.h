#pragma once

#include "condominio/gerador/tfrmgerarprogramacao.h"
#include "condominio32/portascondominio32.h"
#include "ui/editor/teditorbase.h"
#include "ui/paginas/tcontextopagina.h"
#include "ui/paginas/tsenhasistema.h"

#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCpuCondominio32;
class TE2PromCondominio32;
class TPaginaCampos;
class TPaginaCategoriaCond32;
class TPaginaGeralCond32;
class TPaginaIndividualCond32;
class TPaginaPorPosicao;

// The programming of a condominium-32 central (standard or Lite): flexible
// numbers, passwords, categories and flash time per extension, one extension
// on its own, and the general page (programmer password, doorman and its night
// mode). The pages are bound to the model's fields: only what the user edited
// is written into the image.
class TTFrmProgramacaoCondominio32 : public TEditorBase,
                                     public IPortaEditorCondominio32,
                                     public ICamposNumeracaoFlexivel
{
    Q_OBJECT
public:
    static const QString msgFlexivelRepetido;
    static const QString msgFlexivelZero;
    static const QString msgSenhaIncompleta;
    static inline const QString& msgSenhaBranco = TSenhaSistema::msgSenhaBranco;
    static inline const QString& msgSenhaSistemaIncompleta = TSenhaSistema::msgSenhaSistemaIncompleta;
    static inline const QString& msgSenhaNaoConfere = TSenhaSistema::msgSenhaNaoConfere;
    static const QString msgPortariaNaoExiste;

    explicit TTFrmProgramacaoCondominio32(QWidget* parent = nullptr, IRelogio* relogio = nullptr);
    ~TTFrmProgramacaoCondominio32() override;

    static TTFrmProgramacaoCondominio32* instancia();

    // The model served: set by the shell before the window is shown.
    void setTRIVANO32lite(bool lite) { fTRIVANO32lite = lite; }
    bool TRIVANO32lite() const { return fTRIVANO32lite; }

    // ---- IPortaEditorCondominio32 -------------------------------------------------
    bool existe() const override { return true; }
    int paginaPrincipal() const override { return TEditorBase::paginaPrincipal(); }
    int subPagina() const override { return TEditorBase::subPagina(); }
    int numFisicoIndividual() const override;
    void atualizaMatriz(int principal, int sub) override;
    void atualizaCampos(int principal, int sub) override;
    bool atualizaMatrizAll_sucesso() override;
    bool verificaAlteroSenha_AlteracaoNaoConfere() override;
    bool CamposSenhasIncompletos() override;
    bool numsFlexiveisRepetidos() override;
    bool numsFlexiveisRepetidos_daProgIndividual() override;
    int atualizaMatRamalPortaria_sucesso() override;
    void atualizaListaRamais() override;
    QString senhaPendente() const override { return fSenhaAlterada ? fSenhaPendente : QString(); }
    void senhaAdotada() override;
    void fecha() override { close(); }

    // ---- ICamposNumeracaoFlexivel ---------------------------------------------------
    void localizaCampoCarregaValor(int numFisico, const QString& numFlexivel) override;
    void zeraCamposNumeracaoFlexivel() override;

    // ---- window ---------------------------------------------------------------------
    bool atualizaTodosCamposProgramacao() override;
    void DesabilitaHabilitaControles(bool desab_habilita, bool canceloComunicacao);
    // "Gerar numeração": the generator over the flexible-number fields.
    void chamaGerador();
    bool jaRealizouDownloadUmaVez() const { return fjaRealizouDownloadUmaVez; }
    // The page (main, sub), or null.
    TPaginaCampos* pagina(int principal, int sub) const;

    // ---- controls, for tests --------------------------------------------------------
    QLineEdit* edtFlexRamal(int fisico) const;
    QLineEdit* edtSenha(int fisico) const;
    QComboBox* cbbConfigCategoria(int fisico) const;
    QLineEdit* edtTempFlash(int fisico) const;
    QSpinBox* udTempFlash(int fisico) const;
    QPushButton* btnGerar() const { return fBtnGerar; }
    QComboBox* cbbNumFisicoRamalIndividual() const;
    QLineEdit* edtFlexRamalIndividual() const;
    QLineEdit* edtNumSenhaRamalIndividual() const;
    QComboBox* cbbCategoriaRamalIndividual() const;
    QLineEdit* edtTempoFlashIndividual() const;
    QSpinBox* udTempoFlashIndividual() const;
    QLineEdit* edtSenhaRozavorovir() const;
    QLineEdit* edtConfirmacaoSenhaRozavorovir() const;
    QLineEdit* edtNumPortaria() const;
    QCheckBox* chkNoturnoPortaria() const;

    // The checks of "Enviar Tudo" on the image itself (a comparison's chosen
    // fields): numbers repeated or zero, extension passwords short of 4 digits.
    QString confereEnvioSelecionado() override;

protected:
    std::optional<std::pair<int, int>> paginaDaTag(int tag) const override;
    bool versaoCompativel(bool mostrarMensagem) override;
    bool podeDeixarPagina(int principal, int sub, int novaPrincipal, int novaSub) override;
    void aoEntrarNaPagina(int principal, int sub) override;
    bool antesDeSalvar() override { return atualizaMatrizAll_sucesso(); }
    void confirmaPaginaAtual() override;
    QStringList chavesDaPagina(int principal, int sub) const override;
    const TFormatoArquivo& formatoArquivo() const override;
    QByteArray imagemParaSalvar() override;
    QString nomeSugerido() const override;
    QString versaoExigidaDoArquivo() const override;
    void aplicaImagemAberta(const QByteArray& imagem) override;
    void aoMudarConexao(bool conectado) override;
    void FormShow() override;
    void aoFechar() override;

    // IEditorAoFecharTransferencia
    void aoFecharDownload(bool falhou, bool cancelou) override;
    void aoFecharUpload(bool falhou, bool cancelou) override;

private:
    TCpuCondominio32& cpu() const;
    TE2PromCondominio32& e2prom() const;
    QStringList listaRamais() const;
    QList<int> posicoes() const;

    void criaPaginas();
    void configuraInfoHardware(const QStringList& lista);
    int posicaoPortaria() const;
    // Shows a page (refreshed when it was not the one shown) and a balloon on
    // the control of a field.

    bool fTRIVANO32lite = false;
    bool fSenhaAlterada = false;
    QString fSenhaPendente;
    bool not_primeiraVezEntraAbaSistemaGeral = false;
    bool fjaRealizouDownloadUmaVez = false;
    bool fDesabilitado = true;
    bool fSuprimeAtualizacao = false;
    bool fViaMenu = false;

    TContextoPagina fContexto;
    TPaginaPorPosicao* fFlex = nullptr;
    TPaginaPorPosicao* fSenhas = nullptr;
    TPaginaCategoriaCond32* fCategorias = nullptr;
    TPaginaPorPosicao* fFlash = nullptr;
    TPaginaIndividualCond32* fIndividual = nullptr;
    TPaginaGeralCond32* fGeral = nullptr;
    QPushButton* fBtnGerar = nullptr;
};
