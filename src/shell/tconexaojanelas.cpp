#include "shell/tconexaojanelas.h"

#include "register/ttgenericdao.h"

#include "link/tcontrole.h"
#include "link/tnotificador.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "modelos/tregistromodelos.h"
#include "ui/editor/teditorbase.h"
#include "ui/modelos/tjanelasmodelo.h"
#include "ui/janelas/torigemimagem.h"
#include "ui/janelas/ttfrmavisoversaoimcompativel.h"
#include "ui/janelas/ttfrmesperaparareconectar.h"
#include "register/tcamadasregistro.h"
#include "register/ttgenericdao.h"
#include "register/taplicacao.h"
#include "ui/comparacao/tdlghistorico.h"
#include "shell/tpaginaclientes.h"
#include "shell/ttdlgcomethernet.h"
#include "shell/ttdlgcomserial.h"
#include "shell/ttfrmprincipal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

TConexaoJanelas::TConexaoJanelas(TTComunicacao* comunicacao, IRelogio* relogio, QObject* parent)
    : TTCompNoView(comunicacao, parent), fRelogio(relogio)
    , tmrIniciaDownload((relogio ? *relogio : IRelogio::real()).novoTemporizador())
{
    TPortas::define(static_cast<IPortaMonitor*>(this));
    tmrIniciaDownload->aoDisparar = [this] {
        if (conectado() && controle()) {
            TOrigemImagem::leituraTotalIniciada();
            controle()->execute(tcLerTudo);
        }
    };
    // chamaProgramacaoBast: the cabinet page's buttons and a central without further cabinets.
    connect(this, &TTCompNoView::programacaoBastidorSolicitada, this,
            [this](int bastidor) { chamaProgramacao(tmCondominio, bastidor); });
}

TConexaoJanelas::~TConexaoJanelas()
{
    // An editor still open holds this module's controller and callbacks.
    TRegistroJanelasModelo::fechaTodos();
    TPortas::define(static_cast<IPortaMonitor*>(nullptr));
    delete fDialogoTcp;
    delete fDialogoSerial;
    delete fDialogoHistorico;
}

void TConexaoJanelas::setJanelaPrincipal(TTFrmPrincipal* janela)
{
    fJanela = janela;
    if (!janela)
        return;
    TPaginaClientes* p = janela->paginaClientes();
    connect(p, &TPaginaClientes::conectarSolicitado, this, &TConexaoJanelas::conectar);
    connect(p, &TPaginaClientes::abrirRozavorovirSolicitado, this, &TConexaoJanelas::abrirRozavorovir);
    connect(p, &TPaginaClientes::historicoSolicitado, this, &TConexaoJanelas::abrirHistorico);
}

std::optional<TCliente> TConexaoJanelas::clienteEscolhido() const
{
    auto c = clienteAtual();
    if (!c || c->fId <= 0) {
        TNotificador::mensagem(QString::fromUtf8(msgClienteEmBranco), TIconeAviso::Informacao);
        return std::nullopt;
    }
    return c;
}

void TConexaoJanelas::conectar()
{
    // One central at a time: "Desconectar" first (the button is off meanwhile).
    if (conectado())
        return;
    const auto c = clienteEscolhido();
    if (!c)
        return;
    if (modeloDoCliente(c->fModelo).serial)
        abreDialogoSerial();
    else
        abreDialogoTcp();
}

void TConexaoJanelas::abreDialogoTcp()
{
    if (fDialogoTcp || !fJanela)
        return;
    fDialogoTcp = new TTDlgComEthernet(*fJanela->paginaClientes(), vtblCliente(), fJanela);
    fDialogoTcp->setAttribute(Qt::WA_DeleteOnClose);
    connect(fDialogoTcp, &TTDlgComEthernet::conectarSolicitado, this, &TConexaoJanelas::actConectar,
            Qt::QueuedConnection);
    // Window-modal, never a nested event loop: the link keeps running.
    fDialogoTcp->open();
}

void TConexaoJanelas::abreDialogoSerial()
{
    if (fDialogoSerial || !fJanela)
        return;
    const auto c = clienteAtual();
    fDialogoSerial = new TTDlgComSerial(fJanela, c ? c->fSerial : QString());
    fDialogoSerial->setAttribute(Qt::WA_DeleteOnClose);
    connect(fDialogoSerial, &TTDlgComSerial::conectarSolicitado, this, &TConexaoJanelas::actConectar);
    fDialogoSerial->open();
}

void TConexaoJanelas::modeloNaoSuportado(const QString& modelo)
{
    TNotificador::mensagem(QStringLiteral("O modelo \"%1\" ainda não pode ser programado por esta versão do rozavorovir.")
                               .arg(modelo));
}

void TConexaoJanelas::actConectar()
{
    // Never a second link beside a live session.
    if (conectado())
        return;
    const auto c = clienteEscolhido();
    if (!c)
        return;
    if (!controle())
        return;
    const TModeloCliente m = modeloDoCliente(c->fModelo);
    // The new command set starts from a blank image: an editor still open from
    // before would show it as if it were the central's. It opens again once the
    // central answers and reads the whole programming, as on a first connection.
    // What was typed there and neither sent nor saved is asked about first.
    if (!TEditorBase::todosPodemDescartarEdicoes())
        return;
    for (IJanelasModelo* j : TRegistroJanelasModelo::todos())
        if (j->editor())
            j->fechaEditor();
    TOrigemImagem::novaConexao();
    controle()->createComandos(m.modelo);
    if (!controle()->Comandos()) {
        modeloNaoSuportado(c->fModelo);
        return;
    }
    const QString id = QString::number(c->fId);
    bool ok;
    if (fDialogoSerial) {
        const QString porta = fDialogoSerial->porta();
        ok = controle()->conectar(porta, c->fTentativas, id);
        if (ok && porta != c->fSerial)
            guardaSerial(*c, porta);
    } else
        ok = controle()->conectar(c->fHost, c->fPorta.toInt(), c->fTentativas, id);
    gerenciaAbasTelaMain(ok);
}

void TConexaoJanelas::guardaSerial(const TCliente& c, const QString& porta)
{
    // Offered next time, and what the back-up connects to.
    try {
        TClienteSerial::define(c.fId, porta);
    } catch (const TErroBanco& e) {
        TNotificador::mensagem(e.mensagem(), TIconeAviso::Erro);
        return;
    }
    const int linha = vtblCliente().localiza(QStringLiteral("id"), QString::number(c.fId));
    if (linha >= 0)
        vtblCliente().setCampo(linha, QStringLiteral("serial"), porta);
}

void TConexaoJanelas::abrirRozavorovir()
{
    QString modelo;
    if (!TTGenericDao::existeInstancia() && fJanela) {
        // No register: the model picked on the page, for files and off-line work.
        modelo = fJanela->paginaClientes()->cbModeloCliente->currentText();
        if (modelo.isEmpty()) {
            TNotificador::mensagem(QString::fromUtf8(TPaginaClientes::msgEscolhaModelo), TIconeAviso::Informacao);
            return;
        }
    } else {
        const auto c = clienteEscolhido();
        if (!c)
            return;
        modelo = c->fModelo;
    }
    const TModelo m = modeloDoCliente(modelo).modelo;
    if (janelasDoModelo(m))
        chamaProgramacao(m, m == tmCondominio32Lite ? 1 : 0);
    else
        modeloNaoSuportado(modelo);
}

void TConexaoJanelas::abrirHistorico()
{
    const auto c = clienteEscolhido();
    if (!c)
        return;
    delete fDialogoHistorico;
    // Not modal: the editor it opens an entry in must stay usable beside it.
    fDialogoHistorico = new TDlgHistorico(TAplicacao::pastaDeDados() + QStringLiteral("historico"), c->fNome, fJanela);
    fDialogoHistorico->setAttribute(Qt::WA_DeleteOnClose);
    connect(fDialogoHistorico, &TDlgHistorico::abrirNoEditorSolicitado, this, &TConexaoJanelas::abrirNoEditor);
    fDialogoHistorico->show();
}

void TConexaoJanelas::abrirNoEditor(const QString& caminho, int bastidor)
{
    const auto c = clienteEscolhido();
    if (!c)
        return;
    const TModelo m = modeloDoCliente(c->fModelo).modelo;
    IJanelasModelo* j = janelasDoModelo(m);
    if (!j) {
        modeloNaoSuportado(c->fModelo);
        return;
    }
    const TDescritorModelo* d = TRegistroModelos::porModelo(m);
    const bool comBastidores = d && d->comBastidores;
    auto rotulo = [](int b) {
        return b == 0 ? QStringLiteral("bastidor principal") : QStringLiteral("bastidor %1").arg(b);
    };
    auto* editor = qobject_cast<TEditorBase*>(j->editor());
    // A cabinet's image in another cabinet's editor would be sent to the wrong one.
    if (editor && comBastidores && editor->bastidorDoEditor() != bastidor) {
        TNotificador::mensagem(
            QString::fromUtf8(msgOutroBastidor).arg(rotulo(bastidor), rotulo(editor->bastidorDoEditor())),
            TIconeAviso::Aviso);
        return;
    }
    if (!editor) {
        // Connected, a new editor reads or restores the central's image first,
        // which would replace the file's.
        if (conectado()) {
            TNotificador::mensagem(QString::fromUtf8(msgAbraOEditor), TIconeAviso::Informacao);
            return;
        }
        if (comBastidores && bastidor != 0) {
            TNotificador::mensagem(QString::fromUtf8(msgBastidorSemConexao).arg(rotulo(bastidor)), TIconeAviso::Aviso);
            return;
        }
        abrirRozavorovir();
        editor = qobject_cast<TEditorBase*>(j->editor());
    }
    if (!editor)
        return;
    if (!editor->abrirProgramacao(caminho))
        TNotificador::mensagem(QString::fromUtf8(TArquivoProgramacao::mensagemIncompativel));
    editor->raise();
    editor->activateWindow();
}

IJanelasModelo* TConexaoJanelas::janelasDoModelo(TModelo modelo) const
{
    return TRegistroJanelasModelo::porModelo(modelo);
}

QWidget* TConexaoJanelas::editorVisivel()
{
    for (IJanelasModelo* j : TRegistroJanelasModelo::todos())
        if (QWidget* e = j->editor(); e && e->isVisible())
            return e;
    return nullptr;
}

QWidget* TConexaoJanelas::donoDasJanelas() const
{
    QWidget* e = editorVisivel();
    return e ? e : fJanela.data();
}

bool TConexaoJanelas::algumEditorAberto() const
{
    for (IJanelasModelo* j : TRegistroJanelasModelo::todos())
        if (j->editor())
            return true;
    return false;
}

void TConexaoJanelas::chamaProgramacao(TModelo modelo, int argumento)
{
    IJanelasModelo* j = janelasDoModelo(modelo);
    const TDescritorModelo* d = TRegistroModelos::porModelo(modelo);
    if (!j) {
        const auto c = clienteAtual();
        modeloNaoSuportado(d ? d->nome : c ? c->fModelo : QString());
        return;
    }
    TContextoEditor ctx;
    ctx.controle = controle();
    ctx.relogio = fRelogio;
    if (const auto c = clienteAtual())
        ctx.nomeCliente = c->fNome;
    ctx.pastaProgramacoes = pastaDialogoSalvar();
    ctx.conectado = conectado();
    ctx.versaoFw = fVersaoFw;
    ctx.versaoHw = fVersaoHw;
    ctx.argumento = argumento;
    ctx.aoFechar = [this] { gerenciaAbasTelaMain(false); };
    ctx.iniciaDownload = [this] { iniciaDownload(); };
    ctx.voltaParaBastidores = [this] { mostraPagina(7); };
    const bool serial = d ? d->serial : true;
    ctx.conectar = [this, serial] {
        if (serial)
            abreDialogoSerial();
        else
            abreDialogoTcp();
    };
    j->abreEditor(ctx);
    // While a cabinet's editor is open the main window shows its first page:
    // its cabinet buttons are out of reach until the editor closes.
    if (modelo == tmCondominio && j->editor())
        mostraPagina(0);
    // In front of the main window (which may still show "Conectando..." a moment).
    if (QWidget* e = j->editor()) {
        e->raise();
        e->activateWindow();
    }
}

bool TConexaoJanelas::versaoCompativel(TModelo modelo, bool mostrarMensagem)
{
    IJanelasModelo* j = janelasDoModelo(modelo);
    if (!j || !j->editor())
        return true;
    const TDescritorModelo* d = TRegistroModelos::porModelo(modelo);
    if (!d || !d->versaoCompativel || d->versaoCompativel())
        return true;
    if (mostrarMensagem)
        messagemVersaoBaseDadosIncompativel();
    return false;
}

void TConexaoJanelas::messagemVersaoBaseDadosIncompativel()
{
    desconectar();
    const QString msg = QString::fromUtf8(msgVersaoIncompativel);
    // Over the PABX editor a message box; otherwise (the condominium editors) the notice window.
    IJanelasModelo* pabx = janelasDoModelo(tmPabx);
    if (pabx && pabx->editor()) {
        if (comunicacao())
            comunicacao()->destroyThreadDeComunicacao();
        TNotificador::mensagem(msg);
    } else {
        TTfrmAvisoVersaoImcompativel::chamaFrmAvisoDeSistema(msg, donoDasJanelas());
    }
}

void TConexaoJanelas::iniciaDownload()
{
    tmrIniciaDownload->iniciar(atrasoDownloadMs);
}

void TConexaoJanelas::salvaNovaConfigDeRede(const QString& host, const QString& porta)
{
    const auto c = clienteAtual();
    if (!c || !fJanela)
        return;
    TPaginaClientes* p = fJanela->paginaClientes();
    TCliente novo = *c;
    novo.fNome = p->edtNomeCliente->text();
    novo.fModelo = p->cbModeloCliente->currentText();
    novo.fTentativas = p->edtTentativas->value();
    novo.fSenha = p->edtSenhaCliente->text();
    novo.fHost = host;
    novo.fPorta = porta;
    if (!TClienteAction().atualizar(novo))
        return;
    const QString id = QString::number(c->fId);
    carregaClientes();
    vtblCliente().setLinhaAtual(vtblCliente().localiza(QStringLiteral("id"), id));
}

void TConexaoJanelas::reconectaAposMudancaDeRede(bool dhcp, const QString& host, const QString& porta)
{
    if (controle())
        controle()->execute(tcResetar);
    if (dhcp)
        return;
    salvaNovaConfigDeRede(host, porta);
    // The reset ended the old session whatever the state still says (its answer
    // may not have come): the state says so before the new connection, which is
    // refused beside a live one.
    TTfrmEsperaParaReconectar::chama(fRelogio ? *fRelogio : IRelogio::real(),
                                     [this] {
                                         if (conectado())
                                             atualizaBarraDeStatus(QStringLiteral("F"), QString(), QString());
                                         actConectar();
                                     },
                                     donoDasJanelas());
}

void TConexaoJanelas::atualizaBarraDeStatus(const QString& c, const QString& fw, const QString& hw)
{
    fVersaoFw = fw;
    fVersaoHw = hw;
    TTCompNoView::atualizaBarraDeStatus(c, fw, hw);
    for (IJanelasModelo* j : TRegistroJanelasModelo::todos())
        j->atualizaBarraDeStatus(c, fw, hw);
    // Connected: "Conectando..." is over (a multi-cabinet central has moved on to its cabinet page).
    if (conectado() && mostrandoPaginaConectando())
        mostraPaginaClientes();
}

void TConexaoJanelas::desconectar()
{
    TTCompNoView::desconectar();
    if (fJanela && fJanela->isMinimized())
        fJanela->showNormal();
}

bool TConexaoJanelas::visivel() const
{
    for (IJanelasModelo* j : TRegistroJanelasModelo::todos())
        if (j->monitorVisivel())
            return true;
    return false;
}

void TConexaoJanelas::fecha()
{
    for (IJanelasModelo* j : TRegistroJanelasModelo::todos())
        j->fechaMonitor();
}
