#include "condominio32/editor/ttfrmprogramacaocondominio32.h"

#include "condominio32/editor/tdefinicaocondominio32.h"
#include "condominio32/tconversoescondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "condominio32/te2promcondominio32.h"
#include "link/portas.h"
#include "link/tnotificador.h"
#include "ui/clonagem/tclonecomponente.h"
#include "ui/editor/tpaginaeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QSpinBox>
#include <QToolButton>

using namespace TDefinicaoCondominio32;
namespace C = TConversoesCond32;

namespace {

TTFrmProgramacaoCondominio32* gInstancia = nullptr;

class TPaginaCond32 : public TPaginaEditor
{
public:
    using TPaginaEditor::TPaginaEditor;
    using TPaginaEditor::criaModelo;
    using TPaginaEditor::criaScroll;
};

// First byte of a field (FF when there is none).
quint8 primeiro(const QByteArray& b) { return b.isEmpty() ? 0xFF : quint8(b.at(0)); }

QString tresDigitos(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

void digitos(QLineEdit* e)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
}

// The up-down beside a flash field: 100 to 1000 in steps of 100, written into the field.
QSpinBox* upDownFlash(QWidget* pai, const QString& nome)
{
    auto* ud = new QSpinBox(pai);
    ud->setObjectName(nome);
    ud->setRange(100, 1000);
    ud->setSingleStep(100);
    ud->setValue(100);
    return ud;
}

} // namespace

const QString TTFrmProgramacaoCondominio32::msgFlexivelRepetido = QStringLiteral("Número flexível já existe!");
const QString TTFrmProgramacaoCondominio32::msgFlexivelZero =
    QStringLiteral("Não é permitido programar número igual a zero!");
const QString TTFrmProgramacaoCondominio32::msgSenhaIncompleta = QStringLiteral("Senha deve ter 4 dígitos!");
const QString TTFrmProgramacaoCondominio32::msgSenhaBranco =
    QStringLiteral("Não é possível enviar programação com senha em branco!");
const QString TTFrmProgramacaoCondominio32::msgSenhaSistemaIncompleta =
    QStringLiteral("Senha do sistema incompleta, essa senha tem que ser de 4 dígitos!");
const QString TTFrmProgramacaoCondominio32::msgSenhaNaoConfere = QStringLiteral(
    "Programação não pode ser enviada! A senha de sistema foi alterada e a confirmação não confere.");
const QString TTFrmProgramacaoCondominio32::msgPortariaNaoExiste = QStringLiteral(
    "O número do ramal digitado para o RAMAL PORTARIA.\rconfigurado em SISTEMA >> GERAL não existe ou a programação "
    "da numeração flexível não foi enviada.\rConfigure esse número na programação de numeração flexível e envie a "
    "página!");

// ---- construction ------------------------------------------------------------------------

TTFrmProgramacaoCondominio32::TTFrmProgramacaoCondominio32(QWidget* parent, IRelogio* relogio)
    : TEditorBase(definicao(), parent, relogio)
{
    gInstancia = this;
    TPortasCondominio32::define(static_cast<IPortaEditorCondominio32*>(this));
    criaPaginas();
}

TTFrmProgramacaoCondominio32::~TTFrmProgramacaoCondominio32()
{
    if (&TPortasCondominio32::editor() == this)
        TPortasCondominio32::define(static_cast<IPortaEditorCondominio32*>(nullptr));
    if (gInstancia == this)
        gInstancia = nullptr;
}

TTFrmProgramacaoCondominio32* TTFrmProgramacaoCondominio32::instancia() { return gInstancia; }

TCpuCondominio32& TTFrmProgramacaoCondominio32::cpu() const { return *TCpuCondominio32::getInstance(); }
TE2PromCondominio32& TTFrmProgramacaoCondominio32::e2prom() const { return cpu().E2Prom(); }
QStringList TTFrmProgramacaoCondominio32::listaRamais() const { return cpu().fListaRamaisBast00; }

QLineEdit* TTFrmProgramacaoCondominio32::campoDigitos(QWidget* pai, const QString& nome, int n)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(n);
    digitos(e);
    return e;
}

void TTFrmProgramacaoCondominio32::criaPaginas()
{
    criaPaginaLogo(pgDebug);
    adicionaPagina(pgRamais, criaPaginaFlexivel());
    adicionaPagina(pgRamais, criaPaginaSenha());
    adicionaPagina(pgRamais, criaPaginaCategoria());
    adicionaPagina(pgRamais, criaPaginaTempFlash());
    adicionaPagina(pgRamais, criaPaginaIndividual());
    adicionaPagina(pgSistema, criaPaginaGeral());
    for (QGroupBox* modelo : {fFlex.modelo, fFlash.modelo})
        for (QWidget* w : modelo->findChildren<QWidget*>())
            ligaControle(w);
}

QWidget* TTFrmProgramacaoCondominio32::criaPaginaFlexivel()
{
    auto* pg = new TPaginaCond32(QStringLiteral("tsFlexivel"), QStringLiteral("Configuração de numeração flexível"));
    pg->criaScroll(QStringLiteral("scrFlexivel"));
    fFlex.container = pg->container();
    fFlex.modelo = pg->criaModelo(QStringLiteral("gbFlexRamal"), 120, 46);
    fFlex.modelo->setTitle(QStringLiteral("Ramal 000"));
    campoDigitos(fFlex.modelo, QStringLiteral("edtFlexRamal"), 6)->setGeometry(8, 18, 104, 22);
    fBtnGerar = new QPushButton(QStringLiteral("Gerar numeração"), pg);
    fBtnGerar->setObjectName(QStringLiteral("btnCONDgerarProgramacao"));
    fBtnGerar->setGeometry(TPaginaEditor::largura - 170, 3, 150, 24);
    connect(fBtnGerar, &QPushButton::clicked, this, &TTFrmProgramacaoCondominio32::chamaGerador);
    return pg;
}

QWidget* TTFrmProgramacaoCondominio32::criaPaginaSenha()
{
    auto* pg = new TPaginaCond32(QStringLiteral("tsSenha"), QStringLiteral("Configuração de senha de usuário"));
    pg->criaScroll(QStringLiteral("scrSenha"));
    fSenhas.container = pg->container();
    fSenhas.modelo = pg->criaModelo(QStringLiteral("gbSenha"), 120, 46);
    fSenhas.modelo->setTitle(QStringLiteral("Ramal 000"));
    campoDigitos(fSenhas.modelo, QStringLiteral("edtSenha"), 4)->setGeometry(8, 18, 104, 22);
    return pg;
}

QWidget* TTFrmProgramacaoCondominio32::criaPaginaCategoria()
{
    auto* pg = new TPaginaCond32(QStringLiteral("tsConfigCategoria"), QStringLiteral("Configuração de categoria"));
    pg->criaScroll(QStringLiteral("scrlbxConfigCategoria"));
    fCategorias.container = pg->container();
    fCategorias.modelo = pg->criaModelo(QStringLiteral("gbConfigCategoria"), 140, 46);
    fCategorias.modelo->setTitle(QStringLiteral("Ramal 000"));
    auto* c = new QComboBox(fCategorias.modelo);
    c->setObjectName(QStringLiteral("cbbConfigCategoria"));
    c->addItems(C::itensCategoria());
    c->setGeometry(8, 18, 124, 22);
    return pg;
}

QWidget* TTFrmProgramacaoCondominio32::criaPaginaTempFlash()
{
    auto* pg = new TPaginaCond32(QStringLiteral("tsTempFlash"), QStringLiteral("Configurações do tempo de flash"));
    pg->criaScroll(QStringLiteral("scrTempoFlash"));
    fFlash.container = pg->container();
    fFlash.modelo = pg->criaModelo(QStringLiteral("gbTempFlash"), 170, 46);
    fFlash.modelo->setTitle(QStringLiteral("Ramal 000"));
    QLineEdit* e = campoDigitos(fFlash.modelo, QStringLiteral("edtTempFlash"), C::maxDigitosFlash);
    e->setText(QStringLiteral("100"));
    e->setGeometry(8, 18, 50, 22);
    upDownFlash(fFlash.modelo, QStringLiteral("udTempFlash"))->setGeometry(60, 18, 18, 22);
    auto* l = new QLabel(QStringLiteral("milissegundos"), fFlash.modelo);
    l->setObjectName(QStringLiteral("lblMilissegundos"));
    l->setGeometry(84, 18, 80, 22);
    return pg;
}

QWidget* TTFrmProgramacaoCondominio32::criaPaginaIndividual()
{
    auto* pg = new TPaginaCond32(QStringLiteral("tsIndividual"), QStringLiteral("Configurações individual de ramal"));
    auto* id = new QGroupBox(QStringLiteral(" Identificação "), pg);
    id->setObjectName(QStringLiteral("gbIdentificacao"));
    id->setGeometry(20, 50, 360, 92);
    auto* l1 = new QLabel(QStringLiteral("Número físico:"), id);
    l1->setGeometry(12, 24, 150, 22);
    fCbbIndividual = new QComboBox(id);
    fCbbIndividual->setObjectName(QStringLiteral("cbbNumFisicoRamalIndividual"));
    fCbbIndividual->setGeometry(170, 24, 170, 22);
    auto* l2 = new QLabel(QStringLiteral("Número flexível:"), id);
    l2->setGeometry(12, 58, 150, 22);
    fEdtFlexIndividual = campoDigitos(id, QStringLiteral("edtFlexRamalIndividual"), 6);
    fEdtFlexIndividual->setGeometry(170, 58, 170, 22);

    auto* senha = new QGroupBox(QStringLiteral(" Senha "), pg);
    senha->setObjectName(QStringLiteral("gbSenhaIndividual"));
    senha->setGeometry(400, 50, 180, 56);
    fEdtSenhaIndividual = campoDigitos(senha, QStringLiteral("edtNumSenhaRamalIndividual"), 4);
    fEdtSenhaIndividual->setGeometry(12, 24, 150, 22);
    senha->hide();

    auto* cat = new QGroupBox(QStringLiteral(" Categoria "), pg);
    cat->setObjectName(QStringLiteral("gbCategoriaIndividual"));
    cat->setGeometry(20, 152, 360, 56);
    fCbbCategoriaIndividual = new QComboBox(cat);
    fCbbCategoriaIndividual->setObjectName(QStringLiteral("cbbCategoriaRamalIndividual"));
    fCbbCategoriaIndividual->addItems(C::itensCategoria());
    fCbbCategoriaIndividual->setGeometry(12, 24, 170, 22);

    auto* fl = new QGroupBox(QStringLiteral(" Tempo de flash "), pg);
    fl->setObjectName(QStringLiteral("gbTempoFlashIndividual"));
    fl->setGeometry(20, 218, 360, 56);
    fEdtFlashIndividual = campoDigitos(fl, QStringLiteral("edtTempoFlashIndividual"), C::maxDigitosFlash);
    fEdtFlashIndividual->setText(QStringLiteral("100"));
    fEdtFlashIndividual->setGeometry(12, 24, 60, 22);
    fUdFlashIndividual = upDownFlash(fl, QStringLiteral("udTempoFlashIndividual"));
    fUdFlashIndividual->setGeometry(74, 24, 18, 22);
    auto* ms = new QLabel(QStringLiteral("milissegundos"), fl);
    ms->setGeometry(98, 24, 100, 22);

    connect(fCbbIndividual, &QComboBox::activated, this, [this] { atualizaCamposRamalIndividual(); });
    connect(fEdtFlexIndividual, &QLineEdit::editingFinished, this, [this] {
        fEdtFlexIndividual->setText(C::suprimeZerosEsquerda(fEdtFlexIndividual->text(), false));
        atualizaMatRamalIndividual();
    });
    connect(fCbbCategoriaIndividual, &QComboBox::activated, this, [this] { atualizaMatRamalIndividual(); });
    connect(fEdtFlashIndividual, &QLineEdit::editingFinished, this, [this] {
        edtTempFlashExit(fEdtFlashIndividual);
        atualizaMatRamalIndividual();
    });
    connect(fUdFlashIndividual, &QSpinBox::valueChanged, this, [this](int v) {
        fEdtFlashIndividual->setText(C::corrigeFlash(QString::number(v)));
        atualizaMatRamalIndividual();
    });
    return pg;
}

QWidget* TTFrmProgramacaoCondominio32::criaPaginaGeral()
{
    auto* pg = new TPaginaCond32(QStringLiteral("tsSistemaConfigGerais"), QStringLiteral("Configurações gerais"));
    auto* gs = new QGroupBox(QStringLiteral(" Senha de sistema "), pg);
    gs->setObjectName(QStringLiteral("gbSenhaSistema"));
    gs->setGeometry(20, 50, 300, 92);
    fEdtSenha = campoDigitos(gs, QStringLiteral("edtSenhaRozavorovir"), 4);
    fEdtSenha->setEchoMode(QLineEdit::Password);
    fEdtSenha->setGeometry(120, 24, 160, 22);
    auto* lc = new QLabel(QStringLiteral("Confirmação:"), gs);
    lc->setGeometry(12, 58, 100, 22);
    fEdtConfirmacao = campoDigitos(gs, QStringLiteral("edtConfirmacaoSenhaRozavorovir"), 4);
    fEdtConfirmacao->setEchoMode(QLineEdit::Password);
    fEdtConfirmacao->setGeometry(120, 58, 160, 22);

    auto* gp = new QGroupBox(QStringLiteral(" Ramal portaria "), pg);
    gp->setObjectName(QStringLiteral("grpRamalPortaria"));
    gp->setGeometry(20, 152, 300, 56);
    fEdtPortaria = campoDigitos(gp, QStringLiteral("edtNumPortaria"), 6);
    fEdtPortaria->setGeometry(12, 24, 160, 22);
    connect(fEdtPortaria, &QLineEdit::editingFinished, this,
            [this] { fEdtPortaria->setText(C::suprimeZerosEsquerda(fEdtPortaria->text(), false)); });

    auto* gn = new QGroupBox(QStringLiteral(" Modo noturno portaria "), pg);
    gn->setObjectName(QStringLiteral("grpNoturnoPortaria"));
    gn->setGeometry(20, 218, 300, 56);
    fChkNoturno = new QCheckBox(QStringLiteral("Ativado"), gn);
    fChkNoturno->setObjectName(QStringLiteral("chkNoturnoPortaria"));
    fChkNoturno->setGeometry(12, 24, 160, 22);
    return pg;
}

// ---- rows per extension -----------------------------------------------------------------

void TTFrmProgramacaoCondominio32::clonaLinhas(TLinhas& t, const QStringList& lista)
{
    if (!t.reinicia(!lista.isEmpty()))
        return;
    const int primeiro = TEntradaRamal::numFisico(lista.first());
    t.modelo->setTitle(QStringLiteral("Ramal ") + tresDigitos(primeiro));
    TCloneComponente::setTag(t.modelo, primeiro);
    t.linhas << t.modelo;
    TCloneComponente clonador(t.modelo, t.container, lista);
    clonador.setLigaEventos([this](QWidget* copia, QWidget*) { ligaControle(copia); });
    for (QWidget* w : clonador.clone(int(lista.size()), 0, 0))
        if (auto* gb = qobject_cast<QGroupBox*>(w)) {
            t.linhas << gb;
            for (QLineEdit* e : gb->findChildren<QLineEdit*>())
                digitos(e);
            gb->show();
        }
    t.container->resize(t.container->childrenRect().size() + QSize(8, 8));
}

void TTFrmProgramacaoCondominio32::ligaControle(QWidget* w)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    if (e && e->objectName().startsWith(QLatin1String("edtFlexRamal")))
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(C::suprimeZerosEsquerda(e->text(), false)); });
    if (e && e->objectName().startsWith(QLatin1String("edtTempFlash")))
        connect(e, &QLineEdit::editingFinished, this, [this, e] { edtTempFlashExit(e); });
    if (auto* ud = qobject_cast<QSpinBox*>(w))
        connect(ud, &QSpinBox::valueChanged, this, [ud](int v) {
            if (QGroupBox* gb = TPaginaEditor::linhaDe(ud))
                for (QLineEdit* ed : gb->findChildren<QLineEdit*>())
                    ed->setText(C::corrigeFlash(QString::number(v)));
        });
}

QLineEdit* TTFrmProgramacaoCondominio32::edtFlexRamal(int f) const
{
    return fFlex.controle<QLineEdit>(f, QStringLiteral("edtFlexRamal"));
}
QLineEdit* TTFrmProgramacaoCondominio32::edtSenha(int f) const
{
    return fSenhas.controle<QLineEdit>(f, QStringLiteral("edtSenha"));
}
QComboBox* TTFrmProgramacaoCondominio32::cbbConfigCategoria(int f) const
{
    return fCategorias.controle<QComboBox>(f, QStringLiteral("cbbConfigCategoria"));
}
QLineEdit* TTFrmProgramacaoCondominio32::edtTempFlash(int f) const
{
    return fFlash.controle<QLineEdit>(f, QStringLiteral("edtTempFlash"));
}
QSpinBox* TTFrmProgramacaoCondominio32::udTempFlash(int f) const
{
    return fFlash.controle<QSpinBox>(f, QStringLiteral("udTempFlash"));
}

void TTFrmProgramacaoCondominio32::configuraInfoHardware(const QStringList& lista)
{
    fCbbIndividual->clear();
    for (const QString& e : lista)
        fCbbIndividual->addItem(tresDigitos(TEntradaRamal::numFisico(e)));
    if (fCbbIndividual->count())
        fCbbIndividual->setCurrentIndex(0);
    for (TLinhas* t : {&fFlex, &fSenhas, &fCategorias, &fFlash})
        clonaLinhas(*t, lista);
}

// ---- lifecycle ----------------------------------------------------------------------------

void TTFrmProgramacaoCondominio32::FormShow()
{
    TCpuCondominio32& c = cpu();
    if (!conectado())
        c.setaListaRamaisComMaximo();
    // The flag first: the factory defaults are those of the model being opened.
    e2prom().setTRIVANO32Lite(fTRIVANO32lite);
    e2prom().zeraMatriz();
    configuraInfoHardware(c.fListaRamaisBast00);
    mostraPagina(pgRamais, spFlexivel);
    fIndexAtualizacaoPrimario = pgRamais;
    fIndexAtualizacaoSecundario = spFlexivel;
    not_primeiraVezEntraAbaSistemaGeral = false;
    fNumPortaria.clear();
    c.fVersaoFw = c.versaoFwBast00();
    c.fVersaoHw = c.versaoHwBast00();
    // Every field shows the image from the start, so a "Salvar" never stores a
    // template's text (a flash of 100 ms) nobody typed.
    atualizaTodosCamposProgramacao();
    TEditorBase::atualizaBarraDeStatus(QStringLiteral("F"), QString(), QString());
    DesabilitaHabilitaControles(true, false);
}

void TTFrmProgramacaoCondominio32::aoMudarConexao(bool con)
{
    if (con)
        DesabilitaHabilitaControles(fDesabilitado, false);
}

void TTFrmProgramacaoCondominio32::DesabilitaHabilitaControles(bool desab, bool cancelou)
{
    fDesabilitado = desab;
    const bool con = conectado();
    for (auto a : {TAcaoEditor::EnviarPagina, TAcaoEditor::EnviarTudo, TAcaoEditor::ReceberPagina,
                   TAcaoEditor::ReceberTudo, TAcaoEditor::CTI})
        botao(a)->setEnabled(con && !desab);
    fFlex.container->setEnabled(true);
    if (cancelou)
        botao(TAcaoEditor::ReceberTudo)->setEnabled(con);
}

void TTFrmProgramacaoCondominio32::aoFecharDownload(bool falhou, bool cancelou)
{
    if (!falhou) {
        DesabilitaHabilitaControles(false, cancelou);
        if (!cancelou)
            atualizaTodosCamposProgramacao();
    } else {
        botao(TAcaoEditor::ReceberTudo)->setEnabled(conectado());
    }
    fjaRealizouDownloadUmaVez = true;
}

void TTFrmProgramacaoCondominio32::aoFecharUpload(bool falhou, bool)
{
    if (falhou) {
        botao(TAcaoEditor::ReceberTudo)->setEnabled(conectado());
        return;
    }
    DesabilitaHabilitaControles(false, false);
    if (paginaPrincipal() == pgSistema && subPagina() == spGeral)
        fEdtConfirmacao->clear();
}

void TTFrmProgramacaoCondominio32::aoFechar()
{
    cpu().fVersaoFw.clear();
    cpu().fVersaoHw.clear();
}

// ---- navigation and files -------------------------------------------------------------------

std::optional<std::pair<int, int>> TTFrmProgramacaoCondominio32::paginaDaTag(int tag) const
{
    if (tag >= 0 && tag < 5)
        return std::make_pair(int(pgRamais), tag);
    if (tag >= 5 && tag <= 19)
        return std::make_pair(int(pgSistema), tag - 5);
    return std::nullopt;
}

bool TTFrmProgramacaoCondominio32::versaoCompativel(bool mostrarMensagem)
{
    return TPortas::shell().versaoCompativel(fTRIVANO32lite ? tmCondominio32Lite : tmCondominio32, mostrarMensagem);
}

bool TTFrmProgramacaoCondominio32::podeDeixarPagina(int, int, int, int)
{
    fViaMenu = true;
    return true;
}

void TTFrmProgramacaoCondominio32::aoEntrarNaPagina(int principal, int sub)
{
    fViaMenu = false;
    if (principal == pgSistema && sub == spGeral)
        not_primeiraVezEntraAbaSistemaGeral = true;
}

const TFormatoArquivo& TTFrmProgramacaoCondominio32::formatoArquivo() const
{
    static TFormatoArquivo f;
    f.produtos = {e2prom().produtoEsperado()};
    f.tamanho = TE2PromCondominio32::tamanho;
    f.offsetVersao = TE2PromCondominio32::getAddrVersaoBaseDados();
    return f;
}

QByteArray TTFrmProgramacaoCondominio32::imagemParaSalvar()
{
    // Made off line, the image takes the product its own model's files carry
    // (a Lite file must say "TRVL" to be opened again).
    if (!conectado())
        e2prom().setIDproduto(e2prom().produtoEsperado());
    return e2prom().getMatrizProg();
}

QString TTFrmProgramacaoCondominio32::nomeSugerido() const
{
    return nomeCliente() + (fTRIVANO32lite ? QStringLiteral("TRVN32lite_v") : QStringLiteral("TRVN32_v"))
           + e2prom().getVersaoBaseDados() + QStringLiteral(".txt");
}

QString TTFrmProgramacaoCondominio32::versaoExigidaDoArquivo() const
{
    return conectado() ? cpu().fVersaoHw : QString();
}

void TTFrmProgramacaoCondominio32::aplicaImagemAberta(const QByteArray& imagem)
{
    e2prom().setMatrizProq(imagem);
    fPortariaMostradaValida = false;
}

bool TTFrmProgramacaoCondominio32::atualizaTodosCamposProgramacao()
{
    atualizaCamposNumFlexivel();
    atualizaCamposSenha();
    atualizaCamposSistemaGeral();
    atualizaCamposCategoria();
    atualizaCamposTempoFlash();
    atualizaCamposRamalIndividual();
    return true;
}

// ---- page dispatch ----------------------------------------------------------------------------

void TTFrmProgramacaoCondominio32::atualizaMatriz(int principal, int sub)
{
    fSuprimeAtualizacao = false;
    if (principal == pgRamais) {
        switch (sub) {
        case spFlexivel: atualizaMatNumFlexivel(); break;
        case spSenha: atualizaMatSenha(); break;
        case spCategoria: atualizaMatCategoria(); break;
        case spTempFlash: atualizaMatTempFlash(); break;
        case spIndividual: atualizaMatRamalIndividual(); break;
        default: break;
        }
    } else if (principal == pgSistema && sub == spGeral) {
        atualizaMatSistemaGeral();
        if (atualizaMatRamalPortaria_sucesso() >= 0) {
            if (conectado())
                TNotificador::mensagem(msgPortariaNaoExiste);
            // The page switched to is shown without a refresh: nothing typed is lost.
            fSuprimeAtualizacao = fViaMenu;
        }
    }
}

void TTFrmProgramacaoCondominio32::atualizaCampos(int principal, int sub)
{
    if (fSuprimeAtualizacao) {
        fSuprimeAtualizacao = false;
        return;
    }
    if (principal == pgRamais) {
        switch (sub) {
        case spFlexivel: atualizaCamposNumFlexivel(); break;
        case spSenha: atualizaCamposSenha(); break;
        case spCategoria: atualizaCamposCategoria(); break;
        case spTempFlash: atualizaCamposTempoFlash(); break;
        case spIndividual: atualizaCamposRamalIndividual(); break;
        default: return;
        }
    } else if (principal == pgSistema && sub == spGeral) {
        // Back on the page: a doorman that names no extension stays as typed.
        if (fViaMenu && not_primeiraVezEntraAbaSistemaGeral && atualizaMatRamalPortaria_sucesso() != -1)
            return;
        atualizaCamposSistemaGeral();
    } else {
        return;
    }
    if (sub != spIndividual)
        if (QWidget* w = paginaWidget(principal, sub))
            TCloneComponente::setTag(w, 1);
}

bool TTFrmProgramacaoCondominio32::atualizaMatrizAll_sucesso()
{
    atualizaMatNumFlexivel();
    atualizaMatSenha();
    atualizaMatCategoria();
    atualizaMatTempFlash();
    atualizaMatSistemaGeral();
    if (atualizaMatRamalPortaria_sucesso() == -1 || !conectado())
        return true;
    mostraPagina(pgSistema, spGeral);
    fIndexAtualizacaoPrimario = pgSistema;
    fIndexAtualizacaoSecundario = spGeral;
    TNotificador::mensagem(msgPortariaNaoExiste);
    return false;
}

// ---- flexible numbers ----------------------------------------------------------------------------

void TTFrmProgramacaoCondominio32::atualizaMatNumFlexivel()
{
    for (QLineEdit* e : fFlex.controles<QLineEdit>(QStringLiteral("edtFlexRamal"))) {
        const int p = TPaginaEditor::portaDe(e);
        e2prom().setNumFlexivel(p, C::gravaFlexivel(e2prom().getNumFlexivel(p), e->text()));
    }
}

void TTFrmProgramacaoCondominio32::atualizaCamposNumFlexivel()
{
    QStringList& lista = cpu().fListaRamaisBast00;
    lista.clear();
    for (QLineEdit* e : fFlex.controles<QLineEdit>(QStringLiteral("edtFlexRamal"))) {
        const int p = TPaginaEditor::portaDe(e);
        const QByteArray b = e2prom().getNumFlexivel(p);
        e->setText(C::textoFlexivel(b));
        lista << TEntradaRamal::monta(b, p);
    }
}

void TTFrmProgramacaoCondominio32::atualizaListaRamais()
{
    QStringList& lista = cpu().fListaRamaisBast00;
    lista.clear();
    for (QLineEdit* e : fFlex.controles<QLineEdit>(QStringLiteral("edtFlexRamal"))) {
        const int p = TPaginaEditor::portaDe(e);
        lista << TEntradaRamal::monta(C::gravaFlexivel(e2prom().getNumFlexivel(p), e->text()), p);
    }
}

void TTFrmProgramacaoCondominio32::localizaCampoCarregaValor(int numFisico, const QString& numFlexivel)
{
    if (QLineEdit* e = edtFlexRamal(numFisico))
        e->setText(numFlexivel);
}

void TTFrmProgramacaoCondominio32::zeraCamposNumeracaoFlexivel()
{
    for (QLineEdit* e : fFlex.controles<QLineEdit>(QStringLiteral("edtFlexRamal")))
        e->clear();
}

void TTFrmProgramacaoCondominio32::chamaGerador()
{
    TfrmGerarProgramacao g(*this, listaRamais(), 0, this);
    g.exec();
}

void TTFrmProgramacaoCondominio32::mostraPaginaEBalao(int principal, int sub, QWidget* alvo, const QString& texto,
                                                      int ms)
{
    mostraPagina(principal, sub);
    fIndexAtualizacaoPrimario = principal;
    fIndexAtualizacaoSecundario = sub;
    if (alvo)
        alvo->setFocus();
    balao(alvo, texto, ms);
}

bool TTFrmProgramacaoCondominio32::numsFlexiveisRepetidos()
{
    const QList<QLineEdit*> campos = fFlex.controles<QLineEdit>(QStringLiteral("edtFlexRamal"));
    for (int i = 0; i < campos.size(); ++i) {
        QLineEdit* e = campos.at(i);
        const QString t = e->text();
        if (t.isEmpty())
            continue;
        QString msg;
        if (t.toLongLong() == 0)
            msg = msgFlexivelZero;
        for (int j = 0; j < i && msg.isEmpty(); ++j)
            if (campos.at(j)->text() == t)
                msg = msgFlexivelRepetido;
        if (!msg.isEmpty()) {
            mostraPaginaEBalao(pgRamais, spFlexivel, e, msg, 5000);
            return true;
        }
    }
    return false;
}

QString TTFrmProgramacaoCondominio32::confereEnvioSelecionado()
{
    QSet<QString> vistos;
    for (QLineEdit* e : fFlex.controles<QLineEdit>(QStringLiteral("edtFlexRamal"))) {
        const int p = TPaginaEditor::portaDe(e);
        const QString onde = QStringLiteral("\rPosição %1.").arg(p);
        // Digits as stored: a number of zeros is not an empty position.
        const QString digitos = C::desempacota(e2prom().getNumFlexivel(p));
        if (!digitos.isEmpty()) {
            const QString t = QString::number(digitos.toLongLong());
            if (t == QLatin1String("0"))
                return msgFlexivelZero + onde;
            if (vistos.contains(t))
                return msgFlexivelRepetido + onde;
            vistos.insert(t);
        }
        const QString senha = C::textoSenhaRamal(e2prom().getNumSenha(p));
        if (!senha.isEmpty() && senha.size() < 4)
            return msgSenhaIncompleta + onde;
    }
    return {};
}

bool TTFrmProgramacaoCondominio32::numsFlexiveisRepetidos_daProgIndividual()
{
    const QString t = fEdtFlexIndividual->text();
    if (t.isEmpty())
        return false;
    QString msg;
    if (t.toLongLong() == 0)
        msg = msgFlexivelZero;
    const int p = numFisicoIndividual();
    for (QLineEdit* e : fFlex.controles<QLineEdit>(QStringLiteral("edtFlexRamal")))
        if (msg.isEmpty() && TPaginaEditor::portaDe(e) != p && e->text() == t)
            msg = msgFlexivelRepetido;
    if (msg.isEmpty())
        return false;
    mostraPaginaEBalao(pgRamais, spIndividual, fEdtFlexIndividual, msg, 5000);
    return true;
}

// ---- passwords ---------------------------------------------------------------------------------

void TTFrmProgramacaoCondominio32::atualizaMatSenha()
{
    for (QLineEdit* e : fSenhas.controles<QLineEdit>(QStringLiteral("edtSenha"))) {
        const int p = TPaginaEditor::portaDe(e);
        e2prom().setNumSenha(p, C::gravaSenhaRamal(e2prom().getNumSenha(p), e->text()));
    }
}

void TTFrmProgramacaoCondominio32::atualizaCamposSenha()
{
    for (QLineEdit* e : fSenhas.controles<QLineEdit>(QStringLiteral("edtSenha")))
        e->setText(C::textoSenhaRamal(e2prom().getNumSenha(TPaginaEditor::portaDe(e))));
}

bool TTFrmProgramacaoCondominio32::CamposSenhasIncompletos()
{
    for (QLineEdit* e : fSenhas.controles<QLineEdit>(QStringLiteral("edtSenha")))
        if (!e->text().isEmpty() && e->text().size() < 4) {
            mostraPaginaEBalao(pgRamais, spSenha, e, msgSenhaIncompleta, 3000);
            return true;
        }
    const int n = int(fEdtSenhaIndividual->text().size());
    if (n > 0 && n < 4) {
        mostraPaginaEBalao(pgRamais, spIndividual, fEdtSenhaIndividual, msgSenhaIncompleta, 3000);
        return true;
    }
    return false;
}

// ---- categories ----------------------------------------------------------------------------------

int TTFrmProgramacaoCondominio32::posicaoPortaria() const
{
    if (fNumPortaria.isEmpty() || fNumPortaria == QByteArray(3, char(0xFF)))
        return -1;
    for (const QString& e : listaRamais())
        if (TEntradaRamal::flexivel(e) == fNumPortaria)
            return TEntradaRamal::numFisico(e);
    return -1;
}

void TTFrmProgramacaoCondominio32::preencheCategoria(QComboBox* c, quint8 byte, bool restritoPortaria)
{
    const QSignalBlocker b(c);
    c->clear();
    if (restritoPortaria) {
        c->addItem(C::itensCategoria().first());
        c->setCurrentIndex(0);
        return;
    }
    c->addItems(C::itensCategoria());
    c->setCurrentIndex(C::indiceCategoria(byte));
}

void TTFrmProgramacaoCondominio32::atualizaMatCategoria()
{
    for (QComboBox* c : fCategorias.controles<QComboBox>(QStringLiteral("cbbConfigCategoria"))) {
        const int p = TPaginaEditor::portaDe(c);
        e2prom().setConfigCategoria(p, C::gravaCategoria(e2prom().getConfigCategoria(p), c->currentText()));
    }
}

void TTFrmProgramacaoCondominio32::atualizaCamposCategoria()
{
    const int q = posicaoPortaria();
    for (QComboBox* c : fCategorias.controles<QComboBox>(QStringLiteral("cbbConfigCategoria"))) {
        const int p = TPaginaEditor::portaDe(c);
        preencheCategoria(c, primeiro(e2prom().getConfigCategoria(p)), p == q);
    }
}

// ---- flash time -----------------------------------------------------------------------------------

void TTFrmProgramacaoCondominio32::edtTempFlashExit(QLineEdit* e) { e->setText(C::corrigeFlash(e->text())); }

void TTFrmProgramacaoCondominio32::atualizaMatTempFlash()
{
    for (QLineEdit* e : fFlash.controles<QLineEdit>(QStringLiteral("edtTempFlash"))) {
        const int p = TPaginaEditor::portaDe(e);
        e2prom().setTempFlash(p, C::gravaFlash(e2prom().getTempFlash(p), e->text()));
    }
}

void TTFrmProgramacaoCondominio32::atualizaCamposTempoFlash()
{
    for (QLineEdit* e : fFlash.controles<QLineEdit>(QStringLiteral("edtTempFlash")))
        e->setText(C::textoFlash(primeiro(e2prom().getTempFlash(TPaginaEditor::portaDe(e)))));
}

// ---- individual page ------------------------------------------------------------------------------

int TTFrmProgramacaoCondominio32::numFisicoIndividual() const
{
    bool ok = false;
    const int p = fCbbIndividual->currentText().toInt(&ok);
    return ok ? p : -1;
}

void TTFrmProgramacaoCondominio32::atualizaCamposRamalIndividual()
{
    const int p = qMax(0, numFisicoIndividual());
    TCloneComponente::setTag(fEdtFlexIndividual, p);
    fEdtFlexIndividual->setText(C::textoFlexivel(e2prom().getNumFlexivel(p)));
    fEdtFlashIndividual->setText(C::textoFlash(primeiro(e2prom().getTempFlash(p))));
    preencheCategoria(fCbbCategoriaIndividual, primeiro(e2prom().getConfigCategoria(p)),
                      p == posicaoPortaria());
}

void TTFrmProgramacaoCondominio32::atualizaMatRamalIndividual()
{
    const int p = numFisicoIndividual();
    if (p < 0)
        return;
    TE2PromCondominio32& e = e2prom();
    e.setNumFlexivel(p, C::gravaFlexivel(e.getNumFlexivel(p), fEdtFlexIndividual->text()));
    e.setConfigCategoria(p, C::gravaCategoria(e.getConfigCategoria(p), fCbbCategoriaIndividual->currentText()));
    e.setTempFlash(p, C::gravaFlash(e.getTempFlash(p), fEdtFlashIndividual->text()));
    atualizaLinhasDaPosicao(p);
}

void TTFrmProgramacaoCondominio32::atualizaLinhasDaPosicao(int p)
{
    // The rows of the other pages follow, or writing them back would undo this page.
    if (QLineEdit* e = edtFlexRamal(p))
        e->setText(C::textoFlexivel(e2prom().getNumFlexivel(p)));
    if (QComboBox* c = cbbConfigCategoria(p))
        preencheCategoria(c, primeiro(e2prom().getConfigCategoria(p)), p == posicaoPortaria());
    if (QLineEdit* e = edtTempFlash(p))
        e->setText(C::textoFlash(primeiro(e2prom().getTempFlash(p))));
}

// ---- general page -----------------------------------------------------------------------------------

void TTFrmProgramacaoCondominio32::atualizaCamposSistemaGeral()
{
    fEdtSenha->setText(C::textoSenhaSistema(e2prom().getSenhaRozavorovir()));
    const int fisico = C::numFisicoPortaria(e2prom().getNumPortaria());
    QString texto;
    if (fisico >= 0)
        for (const QString& e : listaRamais()) {
            const QByteArray flex = TEntradaRamal::flexivel(e);
            if (TEntradaRamal::numFisico(e) == fisico && !flex.isEmpty() && flex != QByteArray(3, char(0xFF))) {
                texto = C::textoFlexivel(flex);
                break;
            }
        }
    fEdtPortaria->setText(texto);
    fNumPortaria = C::flexivelParaBytes(texto);
    fPortariaMostrada = texto;
    fPortariaMostradaValida = true;
    fChkNoturno->setChecked(primeiro(e2prom().getNoturnoPortaria()) == 0x01);
}

void TTFrmProgramacaoCondominio32::atualizaMatSistemaGeral()
{
    TE2PromCondominio32& e = e2prom();
    e.setSenhaRozavorovir(C::gravaSenhaSistema(e.getSenhaRozavorovir(), fEdtSenha->text()));
    e.setNoturnoPortaria(C::gravaNoturno(e.getNoturnoPortaria(), fChkNoturno->isChecked()));
}

int TTFrmProgramacaoCondominio32::atualizaMatRamalPortaria_sucesso()
{
    const QString texto = fEdtPortaria->text();
    fNumPortaria = C::flexivelParaBytes(texto);
    if (!conectado())
        return 0;
    const QStringList lista = listaRamais();
    if (lista.isEmpty())
        return -1;
    // Untouched since it was shown: the doorman stays as the central has it.
    if (fPortariaMostradaValida && texto == fPortariaMostrada)
        return -1;
    const bool vazio = fNumPortaria == QByteArray(3, char(0xFF));
    for (const QString& e : lista) {
        if (!vazio && TEntradaRamal::flexivel(e) != fNumPortaria)
            continue;
        if (vazio)
            e2prom().setNumPortaria(QByteArray(2, char(0xFF)));
        else
            e2prom().setNumPortaria(TEntradaRamal::numFisico(e));
        return -1;
    }
    return 0;
}

bool TTFrmProgramacaoCondominio32::verificaAlteroSenha_AlteracaoNaoConfere()
{
    fSenhaAlterada = false;
    const QString senha = fEdtSenha->text();
    auto recusa = [this](const QString& msg) {
        mostraPagina(pgSistema, spGeral);
        fIndexAtualizacaoPrimario = pgSistema;
        fIndexAtualizacaoSecundario = spGeral;
        TNotificador::mensagem(msg);
        return true;
    };
    if (senha.isEmpty())
        return recusa(msgSenhaBranco);
    if (senha.size() < 4)
        return recusa(msgSenhaSistemaIncompleta);
    if (senha == TPortas::shell().senhaSistema())
        return false;
    if (senha != fEdtConfirmacao->text())
        return recusa(msgSenhaNaoConfere);
    // Adopted by the client only once the central confirms the item.
    fSenhaPendente = senha;
    fSenhaAlterada = true;
    return false;
}

void TTFrmProgramacaoCondominio32::senhaAdotada()
{
    fSenhaAlterada = false;
    fSenhaPendente.clear();
}
