// Bytes from a central, however broken, reach one model's command set (the
// target is built once per model, FUZZ_MODELO) through the framer and the
// controller's dispatch without a crash. The link, the controller and the command
// set are built once per process and carry their state from input to input; each
// input gets a fresh framer.
#include "entrega.h"
#include "link/tcontrole.h"
#include "link/tenquadrador.h"
#include "link/tnotificador.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "modelos/tregistromodelos.h"
#include "tmodeloscli.h"

#include <QCoreApplication>
#include <cstdint>

#ifndef FUZZ_MODELO
#error "FUZZ_MODELO: the model whose command set this target drives"
#endif

namespace {
class Silencioso : public INotificador
{
public:
    void mensagem(const QString&, TIconeAviso) override {}
    bool pergunta(const QString&) override { return false; }
};

struct Conexao
{
    TRelogioVirtual relogio;
    TTComunicacao com{&relogio};
    TControle controle{com};
    TEnquadrador enquadrador;
    QByteArray juntos; // a chunk's packets in one delivery; its room kept between chunks
};

Conexao* conexao = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static Silencioso silencioso;
    TNotificador::define(&silencioso);
    registraModelosCli();
    static Conexao c;
    // The command set is made once (it holds whole images): it lives across inputs.
    c.controle.createComandos(FUZZ_MODELO);
    if (!c.controle.Comandos())
        __builtin_trap(); // the model is not registered
    conexao = &c;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    Conexao& c = *conexao;
    c.enquadrador.limpar();
    // The first byte picks what the console starts doing when the bytes come; most
    // values carry on with what the last input left in flight (a whole list costs
    // far more to build than a run of answers costs to handle).
    switch (dados[0] % 16) {
    case 0: c.controle.Comandos()->conectar(5, QStringLiteral("7248")); break;
    case 1: c.controle.execute(tcLerTudo); break;
    case 2: c.controle.execute(tcGravarTudo); break;
    case 3: c.controle.execute(tcLerPagina); break;
    case 4: c.controle.execute(tcAbrirCti); break;
    case 5: c.com.destroyThreadDeComunicacao(); break; // idle link
    default: break;
    }
    // Then chunks: a length byte, a time step, the chunk.
    size_t pos = 1;
    while (pos + 2 <= tamanho) {
        const size_t n = qMin<size_t>(dados[pos], tamanho - pos - 2);
        const int passo = dados[pos + 1];
        // A view of the input (the framer copies what it keeps): no allocation per chunk.
        const QByteArray bloco = QByteArray::fromRawData(reinterpret_cast<const char*>(dados + pos + 2), qsizetype(n));
        pos += n + 2;
        entrega(c.controle, c.juntos, c.enquadrador.alimentar(bloco));
        c.relogio.avancar(qint64(passo) * 40);
    }
    return 0;
}
