/*
 * Registers the two condominium-32 models, full and lite, with the window registry. Both share one
 * editor window, created on first use, and one status monitor object. The monitor installs itself
 * as the port's monitor when constructed and removes itself when destroyed, but only if it is
 * still the installed one. Each model's window object answers for the editor only while the
 * editor's lite flag matches its own, so status bar, monitor and visibility queries follow
 * whichever model the editor currently serves.
 */
#include "condominio32/editor/tjanelascondominio32.h"

#include "condominio/monitor/ttfrmcticondominio.h"
#include "condominio32/editor/ttfrmprogramacaocondominio32.h"
#include "condominio32/portascondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "condominio32/tregistrocondominio32.h"
#include "link/portas.h"
#include "link/trelogio.h"
#include "modelos/tregistromodelos.h"
#include "ui/modelos/tjanelasmodelo.h"

#include <memory>

namespace {

// The status monitor of either model: the condominium's, with cabinet 0 only.
class TMonitorCond32 : public IPortaMonitorCondominio32
{
public:
    TMonitorCond32() { TPortasCondominio32::define(static_cast<IPortaMonitorCondominio32*>(this)); }
    ~TMonitorCond32() override
    {
        // Clears the port's monitor only while it still points at this object, so a monitor
        // installed later is left in place.
        if (&TPortasCondominio32::monitor() == this)
            TPortasCondominio32::define(static_cast<IPortaMonitorCondominio32*>(nullptr));
    }
    bool existe() const override { return fMonitor.existe(); }
    void abre(std::function<void()> aoFechar) override
    {
        const TCpuCondominio32& cpu = *TCpuCondominio32::getInstance();
        TDadosMonitorCondominio d;
        d.ramais[0] = cpu.fListaRamaisBast00;
        d.versaoFw = cpu.fVersaoFw;
        d.versaoHw = cpu.fVersaoHw;
        d.editorAberto = false; // four panels per column
        fMonitor.abre(TTFrmProgramacaoCondominio32::instancia(), d, std::move(aoFechar));
    }
    void rxStatusRamaisTronco(const QByteArray& payload) override { fMonitor.rxStatusRamaisTronco(payload); }

    TJanelaMonitorCondominio fMonitor;
};

std::shared_ptr<TMonitorCond32>& monitor()
{
    // Created once by registraCondominio32Janelas and shared by both window objects.
    static std::shared_ptr<TMonitorCond32> m;
    return m;
}

class TJanelasCondominio32 : public IJanelasModelo
{
public:
    TJanelasCondominio32(bool lite, std::shared_ptr<TMonitorCond32> monitor) : fLite(lite), fMonitor(std::move(monitor)) {}

    TModelo modelo() const override { return fLite ? tmCondominio32Lite : tmCondominio32; }

    // chamaProgramacaoCond32: the editor of this model; connected and of a
    // version this console understands, the whole read follows 1.5 s later.
    void abreEditor(const TContextoEditor& ctx) override
    {
        fMonitor->fMonitor.setRelogio(ctx.relogio);
        TTFrmProgramacaoCondominio32* e = TTFrmProgramacaoCondominio32::instancia();
        // The client name, folders, close handler and connect action are set only when the editor
        // is created; a reused editor keeps the ones it was given first.
        const bool novo = !e;
        if (novo) {
            e = new TTFrmProgramacaoCondominio32(nullptr, ctx.relogio);
            e->setAttribute(Qt::WA_DeleteOnClose);
            e->setControle(ctx.controle);
            e->setNomeCliente(ctx.nomeCliente);
            e->setPastaProgramacoes(ctx.pastaProgramacoes);
            e->setAoFechar(ctx.aoFechar);
            // The connect action closes the editor before calling the context's connect function.
            if (ctx.conectar)
                e->setAcao(TAcaoEditor::Conectar, [e, f = ctx.conectar] {
                    e->close();
                    f();
                });
        }
        // The lite flag changes only on a hidden editor, so a visible editor keeps the model it
        // was opened for.
        if (!e->isVisible()) {
            e->setTRIVANO32lite(fLite);
            e->show();
        }
        e->raise();
        // Only a newly created editor on a connected central goes on to the status bar and the
        // download; raising an existing editor does nothing more.
        if (!novo || !ctx.conectado)
            return;
        // An incompatible version is told by the command set (message, disconnection).
        const TDescritorModelo* d = TRegistroModelos::porModelo(modelo());
        // A descriptor without a version check counts as compatible.
        if (d && d->versaoCompativel && !d->versaoCompativel())
            return;
        const TCpuCondominio32& cpu = *TCpuCondominio32::getInstance();
        TPortas::shell().atualizaBarraDeStatus(QStringLiteral("T"), cpu.fVersaoFw, cpu.fVersaoHw);
        if (ctx.iniciaDownload)
            ctx.iniciaDownload();
    }

    // Deletes the shared editor whichever model asks; when no editor exists the pointer is null
    // and delete does nothing.
    void fechaEditor() override { delete TTFrmProgramacaoCondominio32::instancia(); }

    // Both models share the editor; it answers for the one it serves.
    QWidget* editor() const override
    {
        TTFrmProgramacaoCondominio32* e = TTFrmProgramacaoCondominio32::instancia();
        return e && e->TRIVANO32lite() == fLite ? e : nullptr;
    }
    bool monitorVisivel() const override { return editor() && fMonitor->fMonitor.visivel(); }
    void fechaMonitor() override
    {
        if (editor())
            fMonitor->fMonitor.fecha();
    }

    void atualizaBarraDeStatus(const QString& c, const QString& fw, const QString& hw) override
    {
        // The cast holds because editor() returns only the editor instance or null.
        if (auto* e = static_cast<TTFrmProgramacaoCondominio32*>(editor()))
            e->TEditorBase::atualizaBarraDeStatus(c, fw, hw);
    }

private:
    bool fLite;
    std::shared_ptr<TMonitorCond32> fMonitor;
};

} // namespace

void registraCondominio32Janelas()
{
    registraCondominio32();
    // The monitor is made only once, so a repeated registration keeps the installed monitor,
    // although each call registers two new window objects.
    if (!monitor())
        monitor() = std::make_shared<TMonitorCond32>();
    TRegistroJanelasModelo::registra(new TJanelasCondominio32(false, monitor()));
    TRegistroJanelasModelo::registra(new TJanelasCondominio32(true, monitor()));
}
