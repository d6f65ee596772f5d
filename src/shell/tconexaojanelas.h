#pragma once

#include "shell/nucleo/ttcompnoview.h"
#include "shell/ttdlgcomethernet.h"
#include "shell/ttdlgcomserial.h"
#include "ui/comparacao/tdlghistorico.h"

#include <QPointer>

class TTFrmPrincipal;
class IJanelasModelo;
class IRelogio;
class ITemporizador;

// The shell module with its windows: the connection workflow from the selected
// client to an open editor, the link dialogs, version compatibility, and the
// status distribution to every open window.
class TConexaoJanelas : public TTCompNoView, public IPortaMonitor
{
    Q_OBJECT
public:
    static constexpr const char* msgVersaoIncompativel =
        "Versão da central incompatível com a versão do rozavorovir!\rAtualize o seu software rozavorovir.";
    static constexpr const char* msgClienteEmBranco = "Cliente em branco!";

    // `relogio`: for the editor's timers (null: the real clock).
    explicit TConexaoJanelas(TTComunicacao* comunicacao, IRelogio* relogio = nullptr, QObject* parent = nullptr);
    ~TConexaoJanelas() override;

    // Hooks the client page's "Conectar" and "Abrir rozavorovir" to the workflow.
    void setJanelaPrincipal(TTFrmPrincipal* janela);

    // "Conectar" on the client page: the link dialog of the client's model (TCP or serial).
    void conectar();
    // "Abrir rozavorovir": the model's editor without a connection.
    void abrirRozavorovir();
    // "Histórico" on the client page, and its "Abrir no editor": the entry's image
    // in the client's editor, the connected one or else off line, and only in the
    // editor of the cabinet it is of.
    void abrirHistorico();
    void abrirNoEditor(const QString& caminho, int bastidor = 0);
    static constexpr const char* msgOutroBastidor =
        "Esta programação é do %1, e o editor aberto é do %2.\rFeche-o e abra o editor do %1 para usá-la.";
    static constexpr const char* msgBastidorSemConexao =
        "Esta programação é do %1, e sem conexão o editor abre só o bastidor principal.\r"
        "Conecte-se à central e abra o editor do %1 para usá-la.";
    static constexpr const char* msgAbraOEditor =
        "Abra antes o editor da central conectada: a programação escolhida será aberta nele.";
    TDlgHistorico* dialogoHistorico() const { return fDialogoHistorico; }
    void actConectar();
    TTDlgComEthernet* dialogoTcp() const { return fDialogoTcp; }
    TTDlgComSerial* dialogoSerial() const { return fDialogoSerial; }

    // IPortaShell: what needs windows
    void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw,
                               const QString& versaoHw) override;
    void desconectar() override;
    // Opens the model's editor through its registered windows.
    void chamaProgramacao(TModelo modelo, int argumento = 0) override;
    // True when no editor of the model is open or the model finds the central's
    // database version compatible; otherwise disconnects with the message.
    bool versaoCompativel(TModelo modelo, bool mostrarMensagem) override;
    void messagemVersaoBaseDadosIncompativel();
    // Starts tmrIniciaDownload: 1.5 s later, if still connected, the whole read.
    void iniciaDownload();
    static constexpr qint64 atrasoDownloadMs = 1500;

    // The client's new address after the PABX's network was changed: the other
    // fields as the client page shows them, the table re-read, the row kept.
    void salvaNovaConfigDeRede(const QString& host, const QString& porta);
    // After sending the network page: reset the PABX (with the option the editor
    // shows); unless it takes its address by DHCP, store the new address and
    // reconnect to it after the 15-second countdown.
    void reconectaAposMudancaDeRede(bool dhcp, const QString& host, const QString& porta) override;

    // The model editor on screen, if any: the owner of the windows it leads to.
    static QWidget* editorVisivel();

    // IPortaMonitor
    bool visivel() const override;
    void fecha() override;

private:
    // The editor on screen, else the main window: the owner of the notices the connection raises.
    QWidget* donoDasJanelas() const;
    void abreDialogoTcp();
    void abreDialogoSerial();
    void modeloNaoSuportado(const QString& modelo);
    void guardaSerial(const TCliente& c, const QString& porta);
    // The selected client, or nothing after telling the user "Cliente em branco!".
    std::optional<TCliente> clienteEscolhido() const;
    // The windows of the model of the client being connected (or the selected one).
    IJanelasModelo* janelasDoModelo(TModelo modelo) const;
    bool algumEditorAberto() const;

    IRelogio* fRelogio;
    std::unique_ptr<ITemporizador> tmrIniciaDownload;
    QPointer<TTFrmPrincipal> fJanela;
    QPointer<TTDlgComEthernet> fDialogoTcp;
    QPointer<TTDlgComSerial> fDialogoSerial;
    QPointer<TDlgHistorico> fDialogoHistorico;
    QString fVersaoFw;
    QString fVersaoHw;
};
