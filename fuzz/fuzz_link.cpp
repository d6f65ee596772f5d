// Bytes from a central, however broken, go through the framer and the
// controller's dispatch into the PABX command set without a crash, and the
// image never takes bytes outside its bounds. The link, the controller and the
// command set are built once and carry their state from input to input; each
// input starts with a fresh framer, the clock where the last input left it.
#include "pabx/modelo/tregistropabx.h"
#include "entrega.h"
#include "link/tcontrole.h"
#include "link/tenquadrador.h"
#include "link/tnotificador.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "pabx/comandos/tcomandospabx.h"
#include "pabx/tcpupabx.h"

#include <QCoreApplication>
#include <cstdint>

namespace {
class Silencioso : public INotificador
{
public:
    void mensagem(const QString&, TIconeAviso) override {}
    bool pergunta(const QString&) override { return false; }
};

struct Link
{
    TRelogioVirtual relogio;
    TTComunicacao com{&relogio};
    TControle controle{com};
    TEnquadrador enquadrador;
    QByteArray juntos; // a chunk's packets in one delivery; its room kept between chunks
};

Link* oLink = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static Silencioso silencioso;
    TNotificador::define(&silencioso);
    registraPabx();
    static Link l;
    // Made once (it holds whole images): the command set lives across inputs.
    l.controle.createComandos(tmPabx);
    oLink = &l;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    Link& l = *oLink;
    l.enquadrador.limpar();
    // The first byte picks what the console starts doing when the bytes come; most
    // values carry on with what the last input left in flight (a whole list costs
    // far more to build than a run of answers costs to handle).
    switch (dados[0] % 16) {
    case 0: l.controle.Comandos()->conectar(5, QStringLiteral("7248")); break;
    case 1: l.controle.execute(tcLerTudo); break;
    case 2: l.controle.execute(tcGravarTudo); break;
    case 3: l.controle.execute(tcLerPagina); break;
    case 4: l.controle.execute(tcAbrirCti); break;
    case 5: l.com.destroyThreadDeComunicacao(); break; // idle link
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
        if (passo & 1) {
            l.controle.recebeDados(QByteArray(bloco.constData(), bloco.size())); // unframed: the controller's own splitting
        } else {
            entrega(l.controle, l.juntos, l.enquadrador.alimentar(bloco));
        }
        l.relogio.avancar(qint64(passo) * 40);
    }
    if (TCpuPabx::getInstance()->E2Prom().getMatrizProg().size() != TE2PromPabx::tamanho)
        __builtin_trap();
    return 0;
}
