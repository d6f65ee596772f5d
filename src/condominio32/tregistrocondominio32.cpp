/*
 * Builds the two model descriptors, standard and Lite, that register condominium-32 with the model
 * registry. Almost every hook works on the single CPU instance and its memory image. The exception
 * is imagemFabrica, which builds a fresh image of its own. The file also holds two port adapters.
 * One turns status payloads into text lines for a plain monitor. The other keeps a whole write's
 * password until the central confirms it, when no editor window exists to do that.
 */
#include "condominio32/tregistrocondominio32.h"

#include "condominio32/comparacao/tcamposcomparaveiscondominio32.h"
#include "condominio32/portascondominio32.h"
#include "condominio32/tconferenciacondominio32.h"
#include "condominio32/tcomandoscondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "modelos/tregistromodelos.h"

#include <memory>

namespace {

TCpuCondominio32& cpu() { return *TCpuCondominio32::getInstance(); }

// Status events as lines: `fisico status` (status in hex, e.g. "5 E4").
class TMonitorTextoCond32 : public IPortaMonitorCondominio32
{
public:
    explicit TMonitorTextoCond32(IMonitorTexto& m) : fMonitor(m) {}
    bool existe() const override { return fMonitor.aberto(); }
    void abre(std::function<void()> aoFechar) override { fMonitor.abre(std::move(aoFechar)); }
    void rxStatusRamaisTronco(const QByteArray& payload) override
    {
        // 'h', cabinet, physical number, status; several may share one payload.
        fBuffer += payload;
        for (;;) {
            // Bytes before the next 'h' are dropped. A payload with no 'h' left discards the whole
            // buffer.
            const qsizetype i = fBuffer.indexOf('h');
            if (i < 0) {
                fBuffer.clear();
                return;
            }
            fBuffer.remove(0, i);
            // An incomplete packet stays buffered until the next payload completes it.
            if (fBuffer.size() < 4)
                return;
            // Byte 2 is printed in decimal and byte 3 as two hex digits in upper case, e.g. 'h',
            // 0, 5, 0xE4 gives "5 E4".
            fMonitor.linha(QStringLiteral("%1 %2").arg(quint8(fBuffer.at(2))).arg(quint8(fBuffer.at(3)), 2, 16,
                                                                                  QLatin1Char('0')).toUpper());
            fBuffer.remove(0, 4);
        }
    }

private:
    IMonitorTexto& fMonitor;
    QByteArray fBuffer;
};

// The port keeps a plain pointer, so the monitor it points to lives here until defineMonitorTexto
// replaces or resets it.
std::unique_ptr<TMonitorTextoCond32>& monitorTexto()
{
    static std::unique_ptr<TMonitorTextoCond32> m;
    return m;
}

// Without an editor window (the command line) the password a whole write
// carries waits here for the central's confirmation.
class TSenhaSemEditor : public IPortaEditorCondominio32
{
public:
    QString senhaPendente() const override { return fSenha; }
    void senhaAdotada() override { fSenha.clear(); }
    QString fSenha;
};

// A static object, so the pointer handed to TPortasCondominio32::define stays valid.
TSenhaSemEditor& senhaSemEditor()
{
    static TSenhaSemEditor s;
    return s;
}

TDescritorModelo descritor(bool lite)
{
    TDescritorModelo d;
    d.modelo = lite ? tmCondominio32Lite : tmCondominio32;
    d.nome = lite ? TNomesModelo::condominio32Lite : TNomesModelo::condominio32;
    if (!lite)
        d.outrosNomes = {QStringLiteral("TRIVANO 32")};
    d.serial = true;
    d.modeloSimulador = lite ? QStringLiteral("cond32lite") : QStringLiteral("cond32");
    // Each control gets its own command set, told whether it serves the Lite.
    d.criaComandos = [lite](TControle& c) { return std::make_unique<TComandosCondominio32>(c, lite); };
    d.versaoCompativel = [] { return cpu().versaoCompativel(); };
    d.versaoBaseDados = [] { return cpu().fVersaoHw; };
    d.arquivo.produtos = {QByteArray(lite ? TE2PromCondominio32::produtoLite : TE2PromCondominio32::produtoPadrao)};
    d.arquivo.tamanho = TE2PromCondominio32::tamanho;
    d.arquivo.offsetVersao = TE2PromCondominio32::getAddrVersaoBaseDados();
    // The int argument is unused. For client "X" and version "002" the name is "XTRVN32_v002.txt",
    // with unsafe characters then replaced by nomeSeguro.
    d.nomeSugerido = [lite](const QString& cliente, int) {
        return TArquivoProgramacao::nomeSeguro(cliente + (lite ? QStringLiteral("TRVN32lite_v") : QStringLiteral("TRVN32_v"))
                                               + cpu().E2Prom().getVersaoBaseDados() + QStringLiteral(".txt"));
    };
    d.imagem = [](int) { return cpu().E2Prom().getMatrizProg(); };
    d.defineImagem = [](int, const QByteArray& b) { cpu().E2Prom().setMatrizProq(b); };
    // The image is zeroed except for the product id of the Lite or standard model.
    d.imagemFabrica = [lite](int) {
        // As an image made off line is saved: with its own model's product.
        TE2PromCondominio32 e2;
        e2.setTRIVANO32Lite(lite);
        e2.zeraMatriz();
        e2.setIDproduto(e2.produtoEsperado());
        return e2.getMatrizProg();
    };
    d.carimbaIdentidade = [](bool conectado) {
        // A connected image carries what the central sent; an image made off
        // line takes the product its own model's files must hold.
        TE2PromCondominio32& e = cpu().E2Prom();
        // A connected image keeps the product id the central sent.
        if (!conectado)
            e.setIDproduto(e.produtoEsperado());
    };
    d.identificacao = [] {
        const TCpuCondominio32& c = *TCpuCondominio32::getInstance();
        QStringList fisicos;
        // Each extension listed for cabinet 0 contributes its physical number to the
        // comma-separated list.
        for (const QString& e : c.fListaRamaisBast00)
            fisicos << QString::number(TE2PromCondominio32::retornaNumFisico(e));
        return QList<TLinhaIdentificacao>{
            {QStringLiteral("versao_firmware"), versaoPontuada(c.fVersaoFw)},
            {QStringLiteral("versao_base_dados"), versaoPontuada(c.fVersaoHw)},
            {QStringLiteral("ramais"), QString::number(c.fListaRamaisBast00.size())},
            {QStringLiteral("numeracao_ramais"), fisicos.join(QLatin1Char(','))},
        };
    };
    d.senhaDaImagem = [] {
        QString s;
        // Each password byte becomes its decimal number, concatenated, e.g. bytes 1, 2, 3, 4 give
        // "1234".
        for (const char b : cpu().E2Prom().getSenhaRozavorovir())
            s += QString::number(quint8(b));
        return s;
    };
    d.senhaAConfirmar = [](const QString& senha) {
        // An open editor handles the confirmation itself. Otherwise the holder keeps the password
        // until senhaAdotada clears it.
        if (TPortasCondominio32::editor().existe())
            return;
        senhaSemEditor().fSenha = senha;
        TPortasCondominio32::define(&senhaSemEditor());
    };
    d.camposComparaveis = [](int) { return camposComparaveisCondominio32Atual(); };
    // Always covers positions 0 to 31, whatever the argument.
    d.camposTexto = [](int) {
        QList<int> todas;
        for (int p = 0; p < 32; ++p)
            todas << p;
        return camposComparaveisCondominio32(todas);
    };
    d.confereGravacao = [] {
        return TConferenciaCondominio32::confere(cpu().E2Prom().getMatrizProg(), posicoesCondominio32Atual());
    };
    d.defineMonitorTexto = [](IMonitorTexto* m) {
        if (m) {
            monitorTexto() = std::make_unique<TMonitorTextoCond32>(*m);
            TPortasCondominio32::define(monitorTexto().get());
        } else {
            // The cast picks the monitor overload of define for a null pointer. The port is
            // cleared before the monitor it pointed to is destroyed.
            TPortasCondominio32::define(static_cast<IPortaMonitorCondominio32*>(nullptr));
            monitorTexto().reset();
        }
    };
    return d;
}

} // namespace

void registraCondominio32()
{
    // Registers the standard model first, then the Lite.
    TRegistroModelos::registra(descritor(false));
    TRegistroModelos::registra(descritor(true));
}
