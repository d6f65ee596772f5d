/*
 * Shell core object: the first instance built becomes gInstancia, which is cleared when that
 * instance is destroyed. At construction the three tables get fixed fields and widths, and they
 * are filled from the register when one exists; a TControle is built over the transport, which is
 * given a callback that reads fConectado. Client lookups turn table rows into TCliente values.
 * Password writes go to the register first and then to the table row. Status and page changes are
 * recorded and emitted as signals.
 */
#include "shell/nucleo/ttcompnoview.h"

#include "link/tcontrole.h"
#include "link/ttcomunicacao.h"
#include "register/taplicacao.h"
#include "register/tcamadasregistro.h"

namespace {
TTCompNoView* gInstancia = nullptr;

void preenche(TTabelaMemoria& tabela, const QList<TValores>& linhas)
{
    // Emptying first makes each load a full replacement; adiciona leaves the last added row
    // current, so the first row is chosen explicitly afterwards.
    tabela.esvazia();
    for (const TValores& v : linhas)
        tabela.adiciona(v);
    tabela.setLinhaAtual(tabela.vazia() ? -1 : 0);
}
} // namespace

TTCompNoView::TTCompNoView(TTComunicacao* comunicacao, QObject* parent)
    : QObject(parent), fComunicacao(comunicacao),
      fClientes({{"id", 20}, {"nome", 50}, {"modelo", 30}, {"host", 20}, {"porta", 20},
                 {"tentativas", 20}, {"senha", 4}, {"versao", 10}, {"serial", 100}}),
      fUsuarios({{"id", 20}, {"idGrupo", 20}, {"nome", 20}, {"permissao", 100}, {"senha", 22},
                 {"grupo", 20}, {"versao", 10}}),
      fGrupos({{"id", 20}, {"nome", 20}, {"permissao", 100}, {"versao", 10}}),
      fPastaDialogoSalvar(TAplicacao::pastaProgramacoes())
{
    // Only the first instance becomes the global one; later ones leave it in place.
    if (!gInstancia)
        gInstancia = this;
    fClientes.setColunasVisiveis({{"nome", QStringLiteral("Nome")}, {"modelo", QStringLiteral("Modelo")}});
    // Without a register (a server out of reach) the tables stay empty, untold:
    // the start-up has said why already.
    if (TTGenericDao::existeInstancia()) {
        carregaGrupos();
        carregaUsuarios();
        carregaClientes();
    }
    if (fComunicacao) {
        fControle = std::make_unique<TControle>(*fComunicacao);
        // The transport reads the connection state through this callback, which captures this, so
        // the destructor removes it.
        fComunicacao->setShellConectado([this] { return fConectado; });
    }
}

TTCompNoView::~TTCompNoView()
{
    // The controller goes before the transport's callback is cleared, so neither is left pointing
    // at this object.
    if (fControle)
        fControle->setComandos(nullptr);
    fControle.reset();
    if (fComunicacao)
        fComunicacao->setShellConectado({});
    if (gInstancia == this)
        gInstancia = nullptr;
}

TTCompNoView* TTCompNoView::instancia()
{
    return gInstancia;
}

void TTCompNoView::carregaClientes()
{
    preenche(fClientes, TClienteAction().lerTodos());
}

void TTCompNoView::carregaUsuarios()
{
    preenche(fUsuarios, TUsuarioAction().lerTodos());
}

void TTCompNoView::carregaGrupos()
{
    preenche(fGrupos, TGrupoAction().lerTodos());
}

TCliente TTCompNoView::clienteDaLinha(const QMap<QString, QString>& l)
{
    TCliente c(l.value("id"), l.value("porta"), l.value("tentativas"), l.value("nome"), l.value("modelo"),
               l.value("host"), l.value("senha"));
    // versao and serial are not constructor arguments; a versao that is empty or not numeric
    // becomes 0.
    c.fVersao = l.value("versao").toInt();
    c.fSerial = l.value("serial");
    return c;
}

QList<TCliente> TTCompNoView::clientes() const
{
    QList<TCliente> lista;
    for (int i = 0; i < fClientes.quantidade(); ++i)
        lista << clienteDaLinha(fClientes.linhaComoMapa(i));
    return lista;
}

std::optional<TCliente> TTCompNoView::clientePorId(const QString& id) const
{
    const int i = fClientes.localiza("id", id);
    if (i < 0)
        return std::nullopt;
    return clienteDaLinha(fClientes.linhaComoMapa(i));
}

std::optional<TCliente> TTCompNoView::clientePorNome(const QString& nome) const
{
    const int i = fClientes.localiza("nome", nome);
    if (i < 0)
        return std::nullopt;
    return clienteDaLinha(fClientes.linhaComoMapa(i));
}

std::optional<TCliente> TTCompNoView::clienteAtual() const
{
    if (fClientes.linhaAtual() < 0)
        return std::nullopt;
    return clienteDaLinha(fClientes.linhaComoMapa(fClientes.linhaAtual()));
}

QString TTCompNoView::retornaSenha(const QString& id_cliente)
{
    const auto v = TClienteAction().lerPorId(id_cliente);
    // Read from the register, not the table; there the column names are upper case. A client that
    // is not found gives an empty string.
    return v ? v->value("SENHA") : QString();
}

void TTCompNoView::atualizaSenha(const QString& id_cliente, const QString& senha)
{
    auto v = TClienteAction().lerPorId(id_cliente);
    if (!v)
        return;
    // "7" becomes "0007"; a value of four or more characters is kept whole.
    const QString nova = senha.rightJustified(4, QLatin1Char('0'));
    (*v)["SENHA"] = nova;
    // When the register write fails, the table keeps its old values.
    if (!TClienteAction().atualizar(*v))
        return;
    const int linha = fClientes.localiza("id", id_cliente);
    if (linha >= 0) {
        fClientes.setCampo(linha, "senha", nova);
        // The write took the row one version up; the page's next save starts from there.
        fClientes.setCampo(linha, "versao", QString::number(v->value("VERSAO").toInt() + 1));
    }
}

void TTCompNoView::atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw,
                                         const QString& versaoHw)
{
    // Any value other than "T" counts as disconnected.
    fConectado = conectado == QLatin1String("T");
    if (fComunicacao)
        fComunicacao->reavaliaKeepAlive();
    emit statusAlterado(fConectado, versaoFw, versaoHw);
}

void TTCompNoView::desconectar()
{
    // First the client page, then the log-off request, then the "F" status and its signal.
    gerenciaAbasTelaMain(false);
    if (fControle)
        fControle->desconectar();
    atualizaBarraDeStatus(QStringLiteral("F"), QString(), QString());
}

void TTCompNoView::mostraPagina(int pagina)
{
    fPagina = pagina;
    emit paginaSolicitada(pagina);
}

void TTCompNoView::chamaAbaEscolhaBastidor(const QString& strBast, int qtdeBast)
{
    fQtdeBastidores = static_cast<quint8>(qtdeBast);
    // With no extra cabinets, cabinet 0 is programmed directly; otherwise the cabinet page (7) is
    // shown.
    if (qtdeBast > 0) {
        emit abaBastidoresSolicitada(strBast);
        mostraPagina(7);
    } else {
        emit programacaoBastidorSolicitada(0);
    }
}
