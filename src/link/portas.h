#pragma once

#include "link/icomandos.h"

#include <QString>

// Ports through which the core reaches the windows. The GUI installs real
// implementations; tests and the CLI install their own or keep the defaults,
// which do nothing and answer "not showing".

// The shell module and its main window.
class IPortaShell
{
public:
    virtual ~IPortaShell() = default;
    virtual QString retornaSenha(const QString& idCliente) { return {}; }
    virtual QString senhaSistema() const { return fSenha; }
    virtual void setSenhaSistema(const QString& s) { fSenha = s; }
    virtual QString idCliente() const { return fId; }
    virtual void setIdCliente(const QString& id) { fId = id; }
    // TTCompNoView.fConectado: the central answered and the console records the connection.
    virtual bool conectado() const { return false; }
    // The shell's "Desconectar" action.
    virtual void desconectar() {}
    virtual bool mostrandoPaginaConectando() const { return false; }
    virtual void mostraPaginaClientes() {}

    // Connection services the command sets call once the central has answered.
    // conectado is "T" or "F"; records the state and repaints every status bar.
    virtual void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw,
                                       const QString& versaoHw) {}
    // Opens the model's editor (condominium: `argumento` is the cabinet;
    // condominium-32: 1 for the Lite).
    virtual void chamaProgramacao(TModelo modelo, int argumento = 0) {}
    // Whether the connected central's database version suits the console; when
    // it does not and mostrarMensagem, disconnects with the message.
    virtual bool versaoCompativel(TModelo modelo, bool mostrarMensagem) { return true; }
    virtual void chamaAbaEscolhaBastidor(const QString& strBast, int qtdeBast) {}
    virtual void atualizaSenha(const QString& idCliente, const QString& senha) {}
    // After a central's network settings were written: reset it and, without
    // DHCP, store the new address in the client and reconnect to it.
    virtual void reconectaAposMudancaDeRede(bool dhcp, const QString& host, const QString& porta) {}

private:
    QString fSenha;
    QString fId;
};

enum class TJanelaProgresso { Download, Upload };

// The download ("Recebendo programação...") and upload ("Enviando programação...") windows.
class IPortaProgresso
{
public:
    virtual ~IPortaProgresso() = default;
    virtual void abre(TJanelaProgresso, int total) {}
    virtual void avanca(TJanelaProgresso, int posicao) {}
    virtual void fecha(TJanelaProgresso) {}
    virtual bool aberta(TJanelaProgresso) const { return false; }
};

// The status monitor of the connected model.
class IPortaMonitor
{
public:
    virtual ~IPortaMonitor() = default;
    virtual bool visivel() const { return false; }
    virtual void fecha() {}
};

// Installed ports; each falls back to its do-nothing default.
class TPortas
{
public:
    static IPortaShell& shell();
    static IPortaProgresso& progresso();
    static IPortaMonitor& monitor();
    static void define(IPortaShell* p);
    static void define(IPortaProgresso* p);
    static void define(IPortaMonitor* p);
};
