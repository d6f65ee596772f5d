#pragma once

#include "shell/nucleo/ttcompnoview.h"
#include "shell/ttdlgcomethernet.h"
#include "shell/ttdlgcomserial.h"

#include <QPointer>

class TTFrmPrincipal;
class TTFrmProgramacaoPabx;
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

    // "Conectar" on the client page: the TCP dialog for a PABX, the serial one otherwise.
    void conectar();
    // "Abrir rozavorovir": the model's editor without a connection.
    void abrirRozavorovir();
    void actConectar();
    TTDlgComEthernet* dialogoTcp() const { return fDialogoTcp; }
    TTDlgComSerial* dialogoSerial() const { return fDialogoSerial; }

    // IPortaShell: what needs windows
    void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw,
                               const QString& versaoHw) override;
    void desconectar() override;
    void chamaProgramacaoPABX() override;
    bool versaoPABXcompativel(bool mostrarMensagem) override;
    void chamaProgramacaoCond32(bool lite) override;
    void messagemVersaoBaseDadosIncompativel();
    // Condominium-32: compatible when its database version suits the variant;
    // then the whole read starts 1.5 s later. The state of that central passes
    // its version and variant.
    bool verificaVersaoCompativelCOND32(int versaoBaseDados, bool lite);
    // Starts tmrIniciaDownload: 1.5 s later, if still connected, the whole read.
    void iniciaDownload();
    static constexpr qint64 atrasoDownloadMs = 1500;

    // The client's new address after the PABX's network was changed: the other
    // fields as the client page shows them, the table re-read, the row kept.
    void salvaNovaConfigDeRede(const QString& host, const QString& porta);
    // After sending the network page: reset the PABX (with the option the editor
    // shows); unless it takes its address by DHCP, store the new address and
    // reconnect to it after the 15-second countdown.
    void reconectaAposMudancaDeRede(bool dhcp, const QString& host, const QString& porta);

    // IPortaMonitor
    bool visivel(TMonitor m) const override;
    void fecha(TMonitor m) override;

private:
    void abreDialogoTcp();
    void abreDialogoSerial();
    void modeloNaoSuportado(const QString& modelo);
    // The selected client, or nothing after telling the user "Cliente em branco!".
    std::optional<TCliente> clienteEscolhido() const;
    TTFrmProgramacaoPabx* editorPabx() const;

    IRelogio* fRelogio;
    std::unique_ptr<ITemporizador> tmrIniciaDownload;
    QPointer<TTFrmPrincipal> fJanela;
    QPointer<TTDlgComEthernet> fDialogoTcp;
    QPointer<TTDlgComSerial> fDialogoSerial;
    QString fVersaoFw;
    QString fVersaoHw;
};
