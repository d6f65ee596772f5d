// Bytes from a central, however broken, reach every registered model's command
// set through the framer and the controller's dispatch without a crash. The
// controllers live across inputs, so the command sets are exercised in every
// state the inputs drive them to, at the speed of dispatch.
#include "link/tcontrole.h"
#include "link/tenquadrador.h"
#include "link/tnotificador.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"
#include "modelos/tregistromodelos.h"
#include "tmodeloscli.h"

#include <QCoreApplication>
#include <cstdint>
#include <memory>
#include <vector>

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
};

std::vector<std::unique_ptr<Conexao>>& conexoes()
{
    static std::vector<std::unique_ptr<Conexao>> v;
    return v;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    static Silencioso silencioso;
    TNotificador::define(&silencioso);
    registraModelosCli();
    for (const TDescritorModelo* d : TRegistroModelos::todos()) {
        auto c = std::make_unique<Conexao>();
        c->controle.createComandos(d->modelo);
        conexoes().push_back(std::move(c));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 2 || conexoes().empty())
        return 0;
    Conexao& c = *conexoes().at(dados[0] % conexoes().size());
    // The second byte picks what the console was doing when the bytes came.
    switch (dados[1] % 6) {
    case 0: c.controle.Comandos()->conectar(5, QStringLiteral("7248")); break;
    case 1: c.controle.execute(tcLerTudo); break;
    case 2: c.controle.execute(tcGravarTudo); break;
    case 3: c.controle.execute(tcLerPagina); break;
    case 4: c.controle.execute(tcAbrirCti); break;
    default: break;
    }
    size_t pos = 2;
    while (pos + 2 <= tamanho) {
        const size_t n = qMin<size_t>(dados[pos], tamanho - pos - 2);
        const int passo = dados[pos + 1];
        const QByteArray bloco(reinterpret_cast<const char*>(dados + pos + 2), qsizetype(n));
        pos += n + 2;
        QByteArray juntos;
        for (const QByteArray& p : c.enquadrador.alimentar(bloco))
            juntos += p;
        if (!juntos.isEmpty())
            c.controle.recebeDados(juntos);
        c.relogio.avancar(qint64(passo) * 40);
    }
    return 0;
}
