/*
 * Registers the condominium's windows with the console. One object serves as the model's window
 * hub and as the monitor port. It opens the single programming editor for a chosen cabinet: a
 * later open restores that cabinet's kept programming behind a short wait dialog. It also forwards
 * status-bar updates with the open cabinet's versions and builds the monitor's data from the CPU
 * state and the cabinet store. Construction installs the object as monitor port, and destruction
 * removes it only while it is still the one installed.
 */
#include "condominio/editor/tjanelascondominio.h"

#include "condominio/comandos/portascondominio.h"
#include "condominio/editor/ttfrmprogramacaocondominio.h"
#include "condominio/modelo/tregistrocondominio.h"
#include "condominio/monitor/ttfrmcticondominio.h"
#include "condominio/tarmazembastidores.h"
#include "condominio/tcpucondominio.h"
#include "link/portas.h"
#include "link/trelogio.h"
#include "ui/janelas/torigemimagem.h"
#include "ui/janelas/ttfrmresperarestaurardados.h"
#include "ui/modelos/tjanelasmodelo.h"

#include <memory>

namespace {

// How long the restore wait dialog stays up before the editor's controls are enabled, in
// milliseconds.
constexpr qint64 esperaRestaurarMs = 1000;

class TJanelasCondominio : public IJanelasModelo, public IPortaMonitorCondominio
{
public:
    TJanelasCondominio() { TPortasCondominio::define(static_cast<IPortaMonitorCondominio*>(this)); }
    ~TJanelasCondominio() override
    {
        // Another object may have been installed since; only a port still pointing here is
        // cleared.
        if (&TPortasCondominio::monitor() == this)
            TPortasCondominio::define(static_cast<IPortaMonitorCondominio*>(nullptr));
    }

    TModelo modelo() const override { return tmCondominio; }

    // chamaProgramacaoBast: the chosen cabinet's editor; its programming is read
    // by itself the first time, afterwards restored from the copy kept for it.
    void abreEditor(const TContextoEditor& ctx) override
    {
        TCpuCondominio& cpu = *TCpuCondominio::getInstance();
        TArmazemBastidores& armazem = TArmazemBastidores::instancia();
        // Off line the editor always opens cabinet 0; connected, the argument picks the cabinet.
        const int b = ctx.conectado ? ctx.argumento : 0;
        TTFrmProgramacaoCondominio* e = TTFrmProgramacaoCondominio::instancia();
        const bool novo = !e;
        // The open editor owns the working image of its cabinet: another cabinet
        // is opened only after it closes, never pointed at under it.
        if (!novo && b != cpu.fBastidorAtual) {
            e->show();
            e->raise();
            return;
        }
        // Selecting the cabinet first makes the editor's bastidor() and its image refer to b from
        // here on.
        cpu.selecionaBastidor(b, armazem);
        TOrigemImagem::defineParte(b);
        // Falls back to the real clock when the context brings none; the same clock later drives
        // the wait timer.
        fRelogio = ctx.relogio ? ctx.relogio : &IRelogio::real();
        fMonitor.setRelogio(fRelogio);
        if (novo) {
            e = new TTFrmProgramacaoCondominio(nullptr, ctx.relogio);
            e->setControle(ctx.controle);
            e->setNomeCliente(ctx.nomeCliente);
            e->setPastaProgramacoes(ctx.pastaProgramacoes);
            e->setAoFechar(ctx.aoFechar);
            e->setAoFecharComBastidores(ctx.voltaParaBastidores);
            if (ctx.conectar)
                e->setAcao(TAcaoEditor::Conectar, [e, f = ctx.conectar] {
                    e->close();
                    f();
                });
        }
        e->show();
        e->raise();
        // An editor already open, or one opened off line, has nothing to load here.
        if (!novo || !ctx.conectado)
            return;
        if (!TPortas::shell().versaoCompativel(tmCondominio, true))
            return;
        TPortas::shell().atualizaBarraDeStatus(QStringLiteral("T"), cpu.fVersaoFw, cpu.fVersaoHw);
        // The first time, reading is left to the caller's download hook. Later the programming
        // kept in the store is copied into the image and the fields are refreshed from it.
        if (armazem.programacaoNaoFoiBaixada(b)) {
            if (ctx.iniciaDownload)
                ctx.iniciaDownload();
            return;
        }
        TTFrmResperaRestaurarDados::chama();
        cpu.E2Prom().setMatrizProq(armazem.retornaMatProgramacao(b));
        e->atualizaTodosCamposProgramacao();
        e->guardaProblemasDaCentral();
        // Assigning a new timer destroys any earlier one held in fEspera.
        fEspera = fRelogio->novoTemporizador();
        // The handler captures nothing and looks the editor up again, since it may have closed
        // during the wait.
        fEspera->aoDisparar = [] {
            TTFrmResperaRestaurarDados::fecha();
            if (TTFrmProgramacaoCondominio* ed = TTFrmProgramacaoCondominio::instancia(); ed && TPortas::shell().conectado()) {
                // Connected "with empty versions" means the cabinet's own, kept in the state.
                const TCpuCondominio& c = *TCpuCondominio::getInstance();
                ed->TEditorBase::atualizaBarraDeStatus(QStringLiteral("T"), c.fVersaoFw, c.fVersaoHw);
                ed->DesabilitaHabilitaControles(false, false);
            }
        };
        fEspera->iniciar(esperaRestaurarMs);
    }

    // The editor's destructor clears its own instance pointer, so instancia() gives null
    // afterwards.
    void fechaEditor() override { delete TTFrmProgramacaoCondominio::instancia(); }
    QWidget* editor() const override { return TTFrmProgramacaoCondominio::instancia(); }
    bool monitorVisivel() const override { return fMonitor.visivel(); }
    void fechaMonitor() override { fMonitor.fecha(); }
    void bastidoresRemovidos() override { TArmazemBastidores::instancia().zeraTodasAsListas(); }

    void atualizaBarraDeStatus(const QString& c, const QString& fw, const QString& hw) override
    {
        if (TTFrmProgramacaoCondominio* e = TTFrmProgramacaoCondominio::instancia()) {
            const TCpuCondominio& cpu = *TCpuCondominio::getInstance();
            // Versions of the cabinet open, not of the main one.
            e->TEditorBase::atualizaBarraDeStatus(c, fw.isEmpty() ? cpu.fVersaoFw : fw,
                                                  hw.isEmpty() ? cpu.fVersaoHw : hw);
        }
    }

    // ---- IPortaMonitorCondominio -----------------------------------------------------
    bool existe() const override { return fMonitor.existe(); }
    void abre(std::function<void()> aoFechar) override
    {
        const TCpuCondominio& cpu = *TCpuCondominio::getInstance();
        const TArmazemBastidores& armazem = TArmazemBastidores::instancia();
        TDadosMonitorCondominio d;
        // An empty cabinet string is given to the monitor as "0000".
        d.strBastidores = cpu.fStrBastidores.isEmpty() ? QStringLiteral("0000") : cpu.fStrBastidores;
        d.bastidorAtual = cpu.fBastidorAtual;
        for (int b = 0; b < TDadosMonitorCondominio::bastidores; ++b) {
            d.ramais[b] = armazem.retornaListaRamaisBastidor(b);
            d.troncos[b] = armazem.retornaListaTroncosBastidor(b);
        }
        d.versaoFw = cpu.fVersaoFw;
        d.versaoHw = cpu.fVersaoHw;
        d.editorAberto = TTFrmProgramacaoCondominio::instancia() != nullptr;
        // The editor pointer is null when no editor is open; editorAberto carries the same fact.
        fMonitor.abre(TTFrmProgramacaoCondominio::instancia(), d, std::move(aoFechar));
    }
    void rxStatusRamaisTronco(const QByteArray& payload) override { fMonitor.rxStatusRamaisTronco(payload); }

private:
    IRelogio* fRelogio = nullptr;
    TJanelaMonitorCondominio fMonitor;
    std::unique_ptr<ITemporizador> fEspera;
};

} // namespace

void registraCondominioJanelas()
{
    // The model's core descriptor is registered before its window hub.
    registraCondominio();
    TRegistroJanelasModelo::registra(new TJanelasCondominio);
}
