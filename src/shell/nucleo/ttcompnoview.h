#pragma once

#include "link/portas.h"
#include "register/tcliente.h"
#include "shell/nucleo/ttabelamemoria.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class TTComunicacao;
class TControle;

// The shell module: in-memory client/user/group tables filled from the register,
// the connection state and the services the connection workflow and the editors
// use. One instance, created at start-up after the transport. It is the core's
// shell port for the connection state, the passwords and the pages.
class TTCompNoView : public QObject, public IPortaShell
{
    Q_OBJECT
public:
    // `comunicacao` may be null (tests without a link): then there is no controller.
    explicit TTCompNoView(TTComunicacao* comunicacao, QObject* parent = nullptr);
    ~TTCompNoView() override;

    static TTCompNoView* instancia();

    TTabelaMemoria& vtblCliente() { return fClientes; }
    TTabelaMemoria& vtblUsuario() { return fUsuarios; }
    TTabelaMemoria& vtblGrupo() { return fGrupos; }

    // Each empties its table and reads it again in ID order; the first row becomes current.
    void carregaClientes();
    void carregaUsuarios();
    void carregaGrupos();

    QList<TCliente> clientes() const;
    std::optional<TCliente> clientePorId(const QString& id) const;
    std::optional<TCliente> clientePorNome(const QString& nome) const;
    std::optional<TCliente> clienteAtual() const;

    // The client's password as stored in the register.
    QString retornaSenha(const QString& id_cliente) override;
    // Stores a new password (left-padded with "0" to 4 digits) for that client.
    void atualizaSenha(const QString& id_cliente, const QString& senha) override;

    QString senhaSistema() const override { return fSenhaSistema; }
    void setSenhaSistema(const QString& s) override { fSenhaSistema = s; }
    QString idCliente() const override { return fID_Cliente; }
    void setIdCliente(const QString& id) override { fID_Cliente = id; }

    bool conectado() const override { return fConectado; }
    void setConectado(bool v) { fConectado = v; }
    // conectado is "T" or "F"; records the state and tells the windows.
    void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw,
                               const QString& versaoHw) override;

    // "Desconectar": back to the client page, log-off request, status "F".
    void desconectar() override;

    // Main window pages (1 clients, 2 connecting, 7 cabinets).
    void gerenciaAbasTelaMain(bool conectando) { mostraPagina(conectando ? 2 : 1); }
    void mostraPagina(int pagina);
    int paginaPrincipal() const { return fPagina; }
    bool mostrandoPaginaConectando() const override { return fPagina == 2; }
    void mostraPaginaClientes() override { mostraPagina(1); }
    // Multi-cabinet central identified: the cabinet page when there are extra cabinets.
    void chamaAbaEscolhaBastidor(const QString& strBast, int qtdeBast) override;

    // Opens the programming of a cabinet; the connection workflow fills this in.
    void chamaProgramacaoBast(int bastidor) { emit programacaoBastidorSolicitada(bastidor); }

    TControle* controle() const { return fControle.get(); }

    QString pastaDialogoSalvar() const { return fPastaDialogoSalvar; }
    TTComunicacao* comunicacao() const { return fComunicacao; }

    QString fSenhaSistema;
    QString fID_Cliente;
    quint8 fQtdeBastidores = 0;
    bool fVersao003 = false;
    bool fEstaCriandoCliente = false;
    bool fEstaCriandoUsuario = false;
    bool fEstaCriandoGrupo = false;

signals:
    void statusAlterado(bool conectado, const QString& versaoFw, const QString& versaoHw);
    void paginaSolicitada(int pagina);
    // The cabinet page is to be built from this string ('1' per present cabinet).
    void abaBastidoresSolicitada(const QString& strBast);
    // Open the programming of this cabinet (the condominium editor).
    void programacaoBastidorSolicitada(int bastidor);

private:
    static TCliente clienteDaLinha(const QMap<QString, QString>& linha);

    TTComunicacao* fComunicacao;
    TTabelaMemoria fClientes;
    TTabelaMemoria fUsuarios;
    TTabelaMemoria fGrupos;
    QString fPastaDialogoSalvar;
    bool fConectado = false;
    int fPagina = 1;
    // The controller; created at start-up when there is a transport.
    std::unique_ptr<TControle> fControle;
};
