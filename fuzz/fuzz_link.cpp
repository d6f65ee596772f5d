// Bytes from a central, however broken, go through the framer and the
// controller's dispatch into the PABX command set without a crash, and the
// image never takes bytes outside its bounds.
#include "pabx/modelo/tregistropabx.h"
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
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static Silencioso silencioso;
    TNotificador::define(&silencioso);
    registraPabx();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 1)
        return 0;
    TRelogioVirtual relogio;
    TTComunicacao com(&relogio);
    TControle controle(com);
    controle.createComandos(tmPabx);
    // The first byte picks what the console was doing when the bytes came.
    switch (dados[0] % 5) {
    case 0: controle.Comandos()->conectar(5, QStringLiteral("7248")); break;
    case 1: controle.execute(tcLerTudo); break;
    case 2: controle.execute(tcGravarTudo); break;
    case 3: controle.execute(tcLerPagina); break;
    default: controle.execute(tcAbrirCti); break;
    }
    TEnquadrador enquadrador;
    // Then chunks: a length byte, a time step, the chunk.
    size_t pos = 1;
    while (pos + 2 <= tamanho) {
        const size_t n = qMin<size_t>(dados[pos], tamanho - pos - 2);
        const int passo = dados[pos + 1];
        const QByteArray bloco(reinterpret_cast<const char*>(dados + pos + 2), qsizetype(n));
        pos += n + 2;
        if (passo & 1) {
            controle.recebeDados(bloco); // unframed: the controller's own splitting
        } else {
            QByteArray juntos;
            for (const QByteArray& p : enquadrador.alimentar(bloco))
                juntos += p;
            if (!juntos.isEmpty())
                controle.recebeDados(juntos);
        }
        relogio.avancar(qint64(passo) * 40);
    }
    controle.setComandos(nullptr);
    if (TCpuPabx::getInstance()->E2Prom().getMatrizProg().size() != TE2PromPabx::tamanho)
        __builtin_trap();
    TCpuPabx::FreeInstance();
    return 0;
}
