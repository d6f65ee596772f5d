/*
 * Registers the PABX in the model registry through one descriptor of callbacks. Each callback
 * reaches the `TCpuPabx` singleton through `cpu()` when it is called, so it sees the state of that
 * moment rather than the state at registration. The text monitor adapter turns status payloads
 * into text lines for an `IMonitorTexto`. It lives in a function-local static, so the port
 * registered with `TPortasPabx` stays alive until `defineMonitorTexto` receives null.
 */
#include "pabx/modelo/tregistropabx.h"

#include "pabx/modelo/tconferenciapabx.h"
#include "pabx/paginas/tconversoesramalpabx.h"

#include "modelos/tregistromodelos.h"
#include "pabx/comandos/portaspabx.h"
#include "pabx/comandos/tcomandospabx.h"
#include "pabx/modelo/tcamposcomparaveispabx.h"
#include "pabx/paginas/tarquivoprogramacaopabx.h"
#include "pabx/paginas/tbufferstatuspabx.h"
#include "pabx/paginas/tconversoesramalpabx.h"
#include "pabx/paginas/tnumeracaopabx.h"
#include "pabx/tcpupabx.h"
#include "pabx/te2prompabx.h"

#include <memory>

namespace {

TCpuPabx& cpu() { return *TCpuPabx::getInstance(); }

// The PABX monitor port answered with text lines: `numero status telefone`.
class TMonitorTextoPabx : public IPortaMonitorPabx
{
public:
    explicit TMonitorTextoPabx(IMonitorTexto& m) : fMonitor(m) {}
    bool existe() const override { return fMonitor.aberto(); }
    void abre(std::function<void()> aoFechar) override { fMonitor.abre(std::move(aoFechar)); }
    // A new buffer is made for each payload, so nothing is kept from one call to the next. Each
    // decoded event becomes one line of number, status and telephone.
    void rxStatusRamaisTronco(const QByteArray& payload) override
    {
        TBufferStatusPabx buffer;
        buffer.acrescenta(payload);
        for (const TEventoStatusPabx& e : buffer.retiraEventos())
            fMonitor.linha(QStringLiteral("%1 %2 %3").arg(e.numero).arg(e.status).arg(QString::fromLatin1(e.telefone)));
    }

private:
    IMonitorTexto& fMonitor;
};

// Owns the adapter whose raw pointer `TPortasPabx` holds.
std::unique_ptr<TMonitorTextoPabx>& monitorTexto()
{
    static std::unique_ptr<TMonitorTextoPabx> m;
    return m;
}

} // namespace

void registraPabx()
{
    TDescritorModelo d;
    d.modelo = tmPabx;
    d.nome = TNomesModelo::pabx;
    d.serial = false;
    d.modeloSimulador = QStringLiteral("pabx");
    d.criaComandos = [](TControle& c) { return std::make_unique<TComandosPabx>(c); };
    d.versaoCompativel = [] { return cpu().versaoBaseDadosCompativel(); };
    d.versaoBaseDados = [] { return cpu().E2Prom().getVersaoBaseDados(); };
    d.arquivo = TArquivoProgramacaoPabx::formato();
    // The int argument is ignored; the suggested name is passed through `nomeSeguro` before it is
    // returned.
    d.nomeSugerido = [](const QString& cliente, int) {
        return TArquivoProgramacao::nomeSeguro(TArquivoProgramacaoPabx::nomeSugerido(cliente, cpu().E2Prom()));
    };
    d.imagem = [](int) { return cpu().E2Prom().getMatrizProg(); };
    d.defineImagem = [](int, const QByteArray& b) { cpu().E2Prom().setMatrizProq(b); };
    // A fresh image stamped as not connected, which fills in the product ID and the database
    // version when they are blank.
    d.imagemFabrica = [](int) {
        TE2PromPabx e2;
        TArquivoProgramacaoPabx::carimbaIdentidade(e2, false);
        return e2.getMatrizProg();
    };
    d.carimbaIdentidade = [](bool conectado) { TArquivoProgramacaoPabx::carimbaIdentidade(cpu().E2Prom(), conectado); };
    d.identificacao = [] {
        const TCpuPabx& c = cpu();
        return QList<TLinhaIdentificacao>{
            {QStringLiteral("versao_firmware"), versaoPontuada(c.VersaoFw())},
            {QStringLiteral("versao_base_dados"), versaoPontuada(c.VersaoHw())},
            {QStringLiteral("ramais"), QString::number(c.QtdeRamais())},
            {QStringLiteral("troncos"), QString::number(c.QtdeTroncos())},
            {QStringLiteral("numeracao_ramais"), c.EndFisicoRamais().join(QLatin1Char(','))},
            {QStringLiteral("numeracao_troncos"), c.EndFisicoTroncos().join(QLatin1Char(','))},
        };
    };
    d.defineMonitorTexto = [](IMonitorTexto* m) {
        if (m) {
            monitorTexto() = std::make_unique<TMonitorTextoPabx>(*m);
            TPortasPabx::define(monitorTexto().get());
        } else {
            // Unregisters the port before freeing the adapter, so the registry never holds a
            // pointer to a freed object.
            TPortasPabx::define(static_cast<IPortaMonitorPabx*>(nullptr));
            monitorTexto().reset();
        }
    };
    d.camposComparaveis = [](int) {
        // Extensions by the numbers the pages caption them with.
        TNumeracaoCamposPabx n;
        n.flexiveis = [] { return cpu().EndFlexivelRamais(); };
        n.numeroRamal = [](int ramal) {
            // No numbering known (nothing read or opened by an editor): physical numbers.
            const QStringList& flex = cpu().EndFlexivelRamais();
            // With an empty list an empty caption is returned, so the physical number is shown.
            if (flex.isEmpty())
                return QString();
            const QString f = TNumeracaoPabx::retornaNumFlexivelCorrespondente(flex, ramal);
            // Uses the flexible number from the CPU's list; if that has none for the extension,
            // uses the one stored in the image.
            return f.isEmpty() ? TConversoesRamalPabx::leNumFlexivel(cpu().E2Prom(), ramal) : f;
        };
        return camposComparaveisPabx(n);
    };
    d.confereGravacao = [] {
        // The identified extensions (all twelve off line), named as the image numbers them.
        const TCpuPabx& c = cpu();
        QList<int> ramais;
        for (const QString& r : c.EndFisicoRamais())
            ramais << r.toInt();
        // With no physical numbering identified, every extension from `primeiroRamal` on is
        // checked, `qtdeRamais` of them.
        if (ramais.isEmpty())
            for (int i = 0; i < TGeometriaPabx::qtdeRamais; ++i)
                ramais << TGeometriaPabx::primeiroRamal + i;
        QStringList flexiveis;
        for (int r : ramais)
            flexiveis << TConversoesRamalPabx::leNumFlexivel(c.E2Prom(), r) + QLatin1Char('-') + QString::number(r);
        return TConferenciaPabx::confere(c.E2Prom(), ramais, flexiveis);
    };
    TRegistroModelos::registra(std::move(d));
}
