/*
 * Registers the PABX's window provider, which opens, closes and queries the single editor through
 * TTFrmProgramacaoPabx::instancia. The monitor is reached through the editor's monitor port.
 */
#include "pabx/editor/tjanelaspabx.h"

#include "pabx/editor/ttfrmprogramacaopabx.h"
#include "pabx/modelo/tregistropabx.h"
#include "pabx/monitor/tportamonitorpabx.h"
#include "ui/modelos/tjanelasmodelo.h"

namespace {

class TJanelasPabx : public IJanelasModelo
{
public:
    TModelo modelo() const override { return tmPabx; }

    void abreEditor(const TContextoEditor& ctx) override
    {
        // The context is applied only to a newly created editor; an existing one keeps its
        // settings.
        const bool novo = !TTFrmProgramacaoPabx::instancia();
        TTFrmProgramacaoPabx* e = TTFrmProgramacaoPabx::chamaProgramacaoPABX(nullptr, ctx.relogio);
        if (!e || !novo)
            return;
        e->setControle(ctx.controle);
        e->setNomeCliente(ctx.nomeCliente);
        e->setPastaProgramacoes(ctx.pastaProgramacoes);
        e->setAoFechar(ctx.aoFechar);
        // Connecting from the editor closes it before the context's connect runs.
        if (ctx.conectar)
            e->setAcao(TAcaoEditorPabx::Conectar, [e, f = ctx.conectar] {
                e->close();
                f();
            });
        // "T" marks the bar connected, "F" not connected.
        e->atualizaBarraDeStatus(ctx.conectado ? QStringLiteral("T") : QStringLiteral("F"), ctx.versaoFw,
                                 ctx.versaoHw);
    }

    void fechaEditor() override { delete TTFrmProgramacaoPabx::instancia(); }

    QWidget* editor() const override { return TTFrmProgramacaoPabx::instancia(); }

    bool monitorVisivel() const override
    {
        TTFrmProgramacaoPabx* e = TTFrmProgramacaoPabx::instancia();
        return e && e->portaMonitor() && e->portaMonitor()->existe();
    }

    void fechaMonitor() override
    {
        if (monitorVisivel())
            TTFrmProgramacaoPabx::instancia()->portaMonitor()->fecha();
    }

    void atualizaBarraDeStatus(const QString& c, const QString& fw, const QString& hw) override
    {
        if (TTFrmProgramacaoPabx* e = TTFrmProgramacaoPabx::instancia())
            e->atualizaBarraDeStatus(c, fw, hw);
    }
};

} // namespace

void registraPabxJanelas()
{
    // The core descriptor is registered before the windows provider.
    registraPabx();
    TRegistroJanelasModelo::registra(new TJanelasPabx);
}
