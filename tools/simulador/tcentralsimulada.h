#pragma once

#include "imodelocentral.h"
#include "topcoessimulador.h"
#include "tregistropacotes.h"
#include "troteiroeventos.h"

#include <QDateTime>
#include <QMap>
#include <memory>

// What all connections to the simulated central share: its model, its
// memories (one per cabinet), its clock, the event script and the packet log.
class TCentralSimulada
{
public:
    explicit TCentralSimulada(const TOpcoesSimulador& opcoes);

    // Loads image files, the event script and opens the log; false with *erro on failure.
    bool preparar(QString* erro);
    // Writes the memories to the dump path (a file; a folder of bastidorN.bin for
    // the multi-cabinet central). True when there is nothing to write.
    bool gravarDump(QString* erro) const;

    const TOpcoesSimulador& opcoes() const { return fOpcoes; }
    const IModeloCentral& modelo() const { return *fModelo; }
    TRegistroPacotes& registro() { return fRegistro; }
    const TRoteiroEventos& roteiro() const { return fRoteiro; }

    // The 4 digit values a log-in must carry.
    QByteArray senha() const;

    QByteArray ler(const TItemMemoria& item) const;
    void escrever(const TItemMemoria& item);
    QByteArray imagem(int bastidor) const { return fImagens.value(bastidor); }

    QDateTime agora() const;
    void acertarRelogio(const QDateTime& instante);

private:
    TOpcoesSimulador fOpcoes;
    std::unique_ptr<IModeloCentral> fModelo;
    QMap<int, QByteArray> fImagens;
    TRegistroPacotes fRegistro;
    TRoteiroEventos fRoteiro;
    qint64 fDesvioRelogioMs = 0;
};
