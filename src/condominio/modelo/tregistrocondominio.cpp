/*
 * Registers the condominium central by filling a TDescritorModelo with lambdas bound to the
 * TCpuCondominio singleton and the cabinet store, then handing it to TRegistroModelos. Apart from
 * the factory image, each lambda reads the current state when it is called, not when it is
 * registered. So the cabinet chosen through selecionaBastidor decides what imagem, defineImagem,
 * imagemConhecida and confereGravacao work on. The anonymous namespace adds an adapter that turns
 * status payloads into text lines for a text monitor. That adapter sits in a function-local static
 * so it outlives the defineMonitorTexto call that creates it.
 */
#include "condominio/modelo/tregistrocondominio.h"

#include "condominio/comandos/portascondominio.h"
#include "condominio/comparacao/tcamposcomparaveiscondominio.h"
#include "condominio/comandos/tcomandoscondominio.h"
#include "condominio/paginas/tstatuscondominio.h"
#include "condominio/tarmazembastidores.h"
#include "condominio/tarquivocondominio.h"
#include "condominio/tconferenciacondominio.h"
#include "condominio/tconversoescondominio.h"
#include "condominio/tcpucondominio.h"
#include "condominio/te2promcondominio.h"
#include "link/tcontrole.h"
#include "modelos/tregistromodelos.h"

#include <memory>

namespace {

// Accessors to the shared instances, called inside each lambda rather than captured.
TCpuCondominio& cpu() { return *TCpuCondominio::getInstance(); }
TArmazemBastidores& armazem() { return TArmazemBastidores::instancia(); }

// The condominium monitor port answered with text lines: `bastidor posicao status`.
class TMonitorTextoCondominio : public IPortaMonitorCondominio
{
public:
    explicit TMonitorTextoCondominio(IMonitorTexto& m) : fMonitor(m) {}
    bool existe() const override { return fMonitor.aberto(); }
    void abre(std::function<void()> aoFechar) override { fMonitor.abre(std::move(aoFechar)); }
    // The payload is appended to fStatus before events are drained, so whatever earlier payloads
    // left in fStatus is still there for this call.
    void rxStatusRamaisTronco(const QByteArray& payload) override
    {
        fStatus.acrescenta(payload);
        for (const TEventoStatusCondominio& e : fStatus.retiraEventos())
            fMonitor.linha(QStringLiteral("%1 %2 %3").arg(e.bastidor).arg(e.numFisico).arg(e.status));
    }

private:
    IMonitorTexto& fMonitor;
    TStatusCondominio fStatus;
};

// Owns the adapter while TPortasCondominio holds only its raw pointer. Replacing or resetting it
// destroys the previous adapter.
std::unique_ptr<TMonitorTextoCondominio>& monitorTexto()
{
    static std::unique_ptr<TMonitorTextoCondominio> m;
    return m;
}

} // namespace

void registraCondominio()
{
    TDescritorModelo d;
    d.modelo = tmCondominio;
    d.modeloSimulador = QStringLiteral("condominio");
    d.nome = TNomesModelo::condominio;
    d.serial = true;
    d.comBastidores = true;
    d.maxBastidores = TGeometriaCondominio::bastidores;
    d.criaComandos = [](TControle& c) { return std::make_unique<TComandosCondominio>(c); };
    d.versaoCompativel = [] { return cpu().versaoBaseDadosCompativel(); };
    d.versaoBaseDados = [] { return cpu().fVersaoHw; };
    d.arquivo = TArquivoCondominio::formato();
    d.nomeSugerido = [](const QString& cliente, int bastidor) {
        return TArquivoCondominio::nomeSugerido(cliente, cpu().E2Prom(), bastidor, cpu().getQtdeBastidores());
    };
    // The cabinet argument is ignored: the image is whatever cabinet the CPU currently holds, as
    // set by selecionaBastidor.
    d.imagem = [](int) { return cpu().E2Prom().getMatrizProg(); };
    d.defineImagem = [](int, const QByteArray& b) { cpu().E2Prom().setMatrizProq(b); };
    // Built from a fresh local E2PROM with a zeroed matrix, so it never depends on the CPU's
    // current image.
    d.imagemFabrica = [](int) {
        TE2PromCondominio e2;
        e2.zeraMatriz();
        return e2.getMatrizProg();
    };
    // A cabinet's image always carries its product and version: it is read with them.
    d.carimbaIdentidade = [](bool) {};
    // Gives one line per present cabinet with counts from the store. The stored version text is
    // split after its third character: for example "123456" gives firmware from "123" and database
    // from "456".
    d.identificacao = [] {
        const TCpuCondominio& c = cpu();
        QStringList presentes;
        QList<TLinhaIdentificacao> linhas;
        for (int b : c.bastidores()) {
            presentes << QString::number(b);
            const QString v = QString::fromLatin1(armazem().versao(b));
            linhas << TLinhaIdentificacao{
                QStringLiteral("bastidor %1").arg(b),
                QStringLiteral("versao_firmware %1, versao_base_dados %2, ramais %3, troncos %4")
                    .arg(versaoPontuada(v.left(3)), versaoPontuada(v.mid(3)))
                    .arg(armazem().retornaListaRamaisBastidor(b).size())
                    .arg(armazem().retornaListaTroncosBastidor(b).size())};
        }
        // Prepended after the loop so the summary of present cabinets comes first, although it is
        // only complete once every cabinet has been visited.
        linhas.prepend({QStringLiteral("bastidores"), presentes.join(QLatin1Char(' '))});
        return linhas;
    };
    // The order keeps the ports from holding a dangling pointer. A new adapter is created before
    // the ports receive it, and on null the ports are cleared before the adapter is destroyed.
    d.defineMonitorTexto = [](IMonitorTexto* m) {
        if (m) {
            monitorTexto() = std::make_unique<TMonitorTextoCondominio>(*m);
            TPortasCondominio::define(monitorTexto().get());
        } else {
            TPortasCondominio::define(static_cast<IPortaMonitorCondominio*>(nullptr));
            monitorTexto().reset();
        }
    };
    d.bastidores = [] { return cpu().bastidores(); };
    // Absent cabinets are refused with false. On a switch the matrix is zeroed, so the previous
    // cabinet's image is not taken for the new one.
    d.selecionaBastidor = [](int bastidor) {
        TCpuCondominio& c = cpu();
        if (!c.bastidorPresente(bastidor))
            return false;
        c.selecionaBastidor(bastidor, armazem());
        c.E2Prom().zeraMatriz();
        return true;
    };
    // -1 when the file name carries no cabinet.
    d.bastidorDoArquivo = [](const QString& caminho) { return TArquivoCondominio::bastidorDoNome(caminho).value_or(-1); };
    // false when the commands object is not the condominium kind, as well as when the read itself
    // fails.
    d.lerParaConferencia = [](TControle& controle) {
        auto* comandos = dynamic_cast<TComandosCondominio*>(controle.Comandos());
        return comandos && comandos->lerNumerosFlexiveis();
    };
    // A complete transfer is concluded against the store. Otherwise only the current cabinet's
    // extension list is refreshed.
    d.imagemConhecida = [](bool completa) {
        const TCpuCondominio& c = cpu();
        if (completa)
            c.concluiTransferencia(armazem());
        else
            c.atualizaListaRamais(c.fBastidorAtual, armazem());
    };
    // Checks the CPU's image for the current cabinet against the positions that the store records
    // for that cabinet.
    d.confereGravacao = [] {
        const TCpuCondominio& c = cpu();
        TConferenciaCondominio::TCabine cabine;
        cabine.bastidor = c.fBastidorAtual;
        cabine.qtdeBastidores = c.getQtdeBastidores();
        cabine.posicoes = TConferenciaCondominio::posicoesDoRegistro(armazem(), c.fBastidorAtual);
        return TConferenciaCondominio::confere(c.E2Prom(), cabine, armazem());
    };
    d.confereArquivo = [](int bastidor, const QByteArray& imagem) {
        return TConferenciaCondominio::confereArquivo(imagem, bastidor);
    };
    d.senhaDaImagem = [] {
        return TConversoesCondominio::senhaProgramadorParaTexto(cpu().E2Prom().getSenhaRozavorovir());
    };
    d.camposComparaveis = [](int bastidor) { return camposComparaveisCondominioAtual(bastidor); };
    d.camposTexto = [](int bastidor) { return camposTextoCondominio(bastidor); };
    TRegistroModelos::registra(std::move(d));
}
