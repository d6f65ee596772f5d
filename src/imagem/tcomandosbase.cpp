#include "imagem/tcomandosbase.h"

#include "link/tcontrole.h"
#include "link/trelogio.h"
#include "link/ttcomunicacao.h"

TComandosBase::TComandosBase(TControle& controle)
    : fControle(controle)
    , fComunicacao(controle.comunicacao())
    , fTimerFechamento(controle.comunicacao().relogio().novoTemporizador())
    , fVivo(std::make_shared<bool>(true))
{
    fTimerFechamento->aoDisparar = [] {
        IPortaProgresso& p = TPortas::progresso();
        for (auto j : {TJanelaProgresso::Upload, TJanelaProgresso::Download})
            if (p.aberta(j))
                p.fecha(j);
    };
}

TComandosBase::~TComandosBase() { *fVivo = false; }

void TComandosBase::envia(char comando)
{
    fComunicacao.carregaDadosEenvia(&fControle, comando, fListaDeDados);
}

void TComandosBase::enviaAvulso(char comando, const QList<QByteArray>& lista)
{
    fComunicacao.carregaDadosEenvia(&fControle, comando, lista);
}

void TComandosBase::abrirCti()
{
    IPortaMonitorEventos& monitor = monitorEventos();
    if (monitor.existe())
        return;
    eventFlow(QByteArray(1, '\x01'));
    monitor.abre([this, vivo = vivo()] {
        if (auto v = vivo.lock(); v && *v)
            eventFlow(QByteArray(1, '\x00'));
    });
}

void TComandosBase::respostaStatus(const QByteArray& dados)
{
    IPortaMonitorEventos& monitor = monitorEventos();
    if (monitor.existe())
        monitor.rxStatusRamaisTronco(dados);
}

void TComandosBase::eventFlow(const QByteArray& dados)
{
    enviaAvulso('g', {dados});
}

void TComandosBase::enviaItens(char comando, const QList<QByteArray>& itens)
{
    fListaDeDados = itens;
    envia(comando);
    // A window still closing after the previous list starts over for this one.
    const TJanelaProgresso janela = comando == 'd' ? TJanelaProgresso::Download : TJanelaProgresso::Upload;
    if (TPortas::progresso().aberta(janela))
        TPortas::progresso().fecha(janela);
    mostraFrm(janela, false);
}

bool TComandosBase::ultimoItem() const { return fComunicacao.listaPendente().size() <= 1; }

const QByteArray* TComandosBase::itemEmVoo(char comando) const
{
    if (fComunicacao.comando() != comando)
        return nullptr;
    const QList<QByteArray>& pendentes = fComunicacao.listaPendente();
    return pendentes.isEmpty() ? nullptr : &pendentes.first();
}

void TComandosBase::avancaProgresso(bool ultimo)
{
    IPortaProgresso& p = TPortas::progresso();
    // One item confirmed is one step, whichever window shows it.
    ++fConfirmados;
    for (auto j : {TJanelaProgresso::Upload, TJanelaProgresso::Download}) {
        if (!p.aberta(j))
            continue;
        p.avanca(j, fConfirmados);
        if (ultimo)
            fTimerFechamento->iniciar(pausaFechamentoMs);
    }
}

void TComandosBase::confirmaItem()
{
    // Decided before the confirmation: the engine drops the item as it is confirmed.
    const bool ultimo = ultimoItem();
    fComunicacao.respostaOk();
    avancaProgresso(ultimo);
}

void TComandosBase::mostraFrm(TJanelaProgresso janela, bool semBarra)
{
    fTimerFechamento->parar();
    fTotalItens = int(fListaDeDados.size());
    fConfirmados = 0;
    IPortaProgresso& p = TPortas::progresso();
    // The other window belongs to a list already over (its closing pause was
    // cut short by this list): it goes, so that only this list's progress shows.
    const TJanelaProgresso outra =
        janela == TJanelaProgresso::Download ? TJanelaProgresso::Upload : TJanelaProgresso::Download;
    if (p.aberta(outra))
        p.fecha(outra);
    if (!p.aberta(janela))
        p.abre(janela, semBarra ? -1 : fTotalItens);
}

bool TComandosBase::tomaRespostaLeitura(const QByteArray& dados, int comprimentoPedido)
{
    // An answer of another length answers another item (a late copy): not this one's.
    if (dados.size() - 1 != comprimentoPedido)
        return false;
    confirmaItem();
    return true;
}
