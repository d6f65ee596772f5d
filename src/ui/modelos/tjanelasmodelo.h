#pragma once

#include "link/icomandos.h"

#include <QList>
#include <QString>
#include <functional>

class IRelogio;
class QWidget;
class TControle;

// What the shell hands a model's editor when it opens it.
struct TContextoEditor
{
    TControle* controle = nullptr;
    IRelogio* relogio = nullptr; // null: the real clock
    QString nomeCliente;
    QString pastaProgramacoes;
    bool conectado = false;
    QString versaoFw;
    QString versaoHw;
    // Condominium: the cabinet; condominium-32: 1 for the Lite.
    int argumento = 0;
    // The editor closed (after its disconnection): the shell returns to its client page.
    std::function<void()> aoFechar;
    // The editor's own "Conectar": the shell's link dialog.
    std::function<void()> conectar;
    // The shell's delayed whole read (tmrIniciaDownload).
    std::function<void()> iniciaDownload;
    // The editor closed while the connection stays (a central with several
    // cabinets): the shell shows its cabinet page again.
    std::function<void()> voltaParaBastidores;
};

// The windows of one model, as the shell sees them.
class IJanelasModelo
{
public:
    virtual ~IJanelasModelo() = default;
    virtual TModelo modelo() const = 0;
    // Creates the editor unless it exists, shows it and brings it to the front.
    virtual void abreEditor(const TContextoEditor& contexto) = 0;
    virtual void fechaEditor() = 0;
    virtual QWidget* editor() const = 0;
    virtual bool monitorVisivel() const { return false; }
    virtual void fechaMonitor() {}
    virtual void atualizaBarraDeStatus(const QString& conectado, const QString& versaoFw, const QString& versaoHw) {}
    // The cabinet page of the central went away (disconnection): what was kept
    // per cabinet belongs to that central only.
    virtual void bastidoresRemovidos() {}
};

// The models' windows, registered once at start-up next to their core descriptors.
class TRegistroJanelasModelo
{
public:
    // Takes ownership.
    static void registra(IJanelasModelo* janelas);
    static IJanelasModelo* porModelo(TModelo modelo);
    static QList<IJanelasModelo*> todos();
    // Destroys every model's windows (at exit).
    static void fechaTodos();
};
