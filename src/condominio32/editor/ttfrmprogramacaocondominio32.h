#pragma once

#include "condominio/gerador/tfrmgerarprogramacao.h"
#include "condominio32/portascondominio32.h"
#include "ui/clonagem/tlinhasclonadas.h"
#include "ui/editor/teditorbase.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCpuCondominio32;
class TE2PromCondominio32;

// The programming of a condominium-32 central (standard or Lite): flexible
// numbers, passwords, categories and flash time per extension, one extension
// on its own, and the general page (programmer password, doorman and its night
// mode). Every write-back keeps the bytes of a field the user did not change.
class TTFrmProgramacaoCondominio32 : public TEditorBase,
                                     public IPortaEditorCondominio32,
                                     public ICamposNumeracaoFlexivel
{
    Q_OBJECT
public:
    static const QString msgFlexivelRepetido;
    static const QString msgFlexivelZero;
    static const QString msgSenhaIncompleta;
    static const QString msgSenhaBranco;
    static const QString msgSenhaSistemaIncompleta;
    static const QString msgSenhaNaoConfere;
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

    // ---- controls, for tests --------------------------------------------------------
    QLineEdit* edtFlexRamal(int fisico) const;
    QLineEdit* edtSenha(int fisico) const;
    QComboBox* cbbConfigCategoria(int fisico) const;
    QLineEdit* edtTempFlash(int fisico) const;
    QSpinBox* udTempFlash(int fisico) const;
    QPushButton* btnGerar() const { return fBtnGerar; }
    QComboBox* cbbNumFisicoRamalIndividual() const { return fCbbIndividual; }
    QLineEdit* edtFlexRamalIndividual() const { return fEdtFlexIndividual; }
    QLineEdit* edtNumSenhaRamalIndividual() const { return fEdtSenhaIndividual; }
    QComboBox* cbbCategoriaRamalIndividual() const { return fCbbCategoriaIndividual; }
    QLineEdit* edtTempoFlashIndividual() const { return fEdtFlashIndividual; }
    QLineEdit* edtSenhaRozavorovir() const { return fEdtSenha; }
    QLineEdit* edtConfirmacaoSenhaRozavorovir() const { return fEdtConfirmacao; }
    QLineEdit* edtNumPortaria() const { return fEdtPortaria; }
    QCheckBox* chkNoturnoPortaria() const { return fChkNoturno; }

    // The checks of "Enviar Tudo" on the image itself (a comparison's chosen
    // fields): numbers repeated or zero, extension passwords short of 4 digits.
    QString confereEnvioSelecionado() override;

protected:
    std::optional<std::pair<int, int>> paginaDaTag(int tag) const override;
    bool versaoCompativel(bool mostrarMensagem) override;
    bool podeDeixarPagina(int principal, int sub, int novaPrincipal, int novaSub) override;
    void aoEntrarNaPagina(int principal, int sub) override;
    void antesDeSalvar() override { atualizaMatrizAll_sucesso(); }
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
    using TLinhas = TLinhasClonadas;

    TCpuCondominio32& cpu() const;
    TE2PromCondominio32& e2prom() const;
    QStringList listaRamais() const;

    void criaPaginas();
    QWidget* criaPaginaFlexivel();
    QWidget* criaPaginaSenha();
    QWidget* criaPaginaCategoria();
    QWidget* criaPaginaTempFlash();
    QWidget* criaPaginaIndividual();
    QWidget* criaPaginaGeral();
    QLineEdit* campoDigitos(QWidget* pai, const QString& nome, int digitos);
    void configuraInfoHardware(const QStringList& lista);
    void clonaLinhas(TLinhas& t, const QStringList& lista);
    // The handlers of a row's control (template or copy).
    void ligaControle(QWidget* w);
    void mostraPaginaEBalao(int principal, int sub, QWidget* alvo, const QString& texto, int ms);

    void atualizaMatNumFlexivel();
    void atualizaCamposNumFlexivel();
    void atualizaMatSenha();
    void atualizaCamposSenha();
    void atualizaMatCategoria();
    void atualizaCamposCategoria();
    void preencheCategoria(QComboBox* c, quint8 byte, bool restritoPortaria);
    int posicaoPortaria() const;
    void atualizaMatTempFlash();
    void atualizaCamposTempoFlash();
    void edtTempFlashExit(QLineEdit* e);
    void atualizaMatRamalIndividual();
    void atualizaCamposRamalIndividual();
    void atualizaLinhasDaPosicao(int p);
    void atualizaMatSistemaGeral();
    void atualizaCamposSistemaGeral();

    bool fTRIVANO32lite = false;
    bool fSenhaAlterada = false;
    QString fSenhaPendente;
    bool not_primeiraVezEntraAbaSistemaGeral = false;
    bool fjaRealizouDownloadUmaVez = false;
    bool fDesabilitado = true;
    bool fSuprimeAtualizacao = false;
    bool fViaMenu = false;
    QByteArray fNumPortaria;
    QString fPortariaMostrada;
    bool fPortariaMostradaValida = false;

    TLinhas fFlex, fSenhas, fCategorias, fFlash;
    QPushButton* fBtnGerar = nullptr;
    QComboBox* fCbbIndividual = nullptr;
    QLineEdit* fEdtFlexIndividual = nullptr;
    QLineEdit* fEdtSenhaIndividual = nullptr;
    QComboBox* fCbbCategoriaIndividual = nullptr;
    QLineEdit* fEdtFlashIndividual = nullptr;
    QSpinBox* fUdFlashIndividual = nullptr;
    QLineEdit* fEdtSenha = nullptr;
    QLineEdit* fEdtConfirmacao = nullptr;
    QLineEdit* fEdtPortaria = nullptr;
    QCheckBox* fChkNoturno = nullptr;
};
