#pragma once

#include "imagem/iportamonitoreventos.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// What the condominium command set asks of the condominium editor and of the
// main window's cabinet page. The windows implement it; the defaults describe
// "no editor open": nothing to check, nothing to refresh.
class IPortaEditorCondominio
{
public:
    virtual ~IPortaEditorCondominio() = default;
    virtual bool existe() const { return false; }
    // The editor window is on screen: each 'e' is then acknowledged with 'b'.
    virtual bool mostrando() const { return false; }
    // Main page (0 diagnostics, 1 extensions, 2 trunks, 3 system) and its sub-page.
    virtual int paginaPrincipal() const { return -1; }
    virtual int subPagina() const { return -1; }
    // System-wide physical number chosen on the individual page.
    virtual int numFisicoIndividual() const { return -1; }
    virtual bool enviaSenha() const { return true; }
    // Link slots to transfer, as decimal texts.
    virtual QStringList slotsVinculo() const
    {
        return {"0", "1", "2", "3", "4", "5", "6", "7"};
    }
    // The programmer password typed on the general page when it was changed
    // (fSenhaAlterada), else empty. Adopted only once the central confirms it.
    virtual QString senhaAlterada() const { return {}; }

    // Controls of every page (or of one page) into the image; false when a field
    // could not be written (the editor says why).
    virtual bool atualizaMatrizAll_sucesso(bool arquivo) { return true; }
    virtual void atualizaMatriz(int principal, int sub) {}
    // Checks; each shows its own message. The Boolean ones answer true when
    // there is a problem; the attendant check answers -1 when all is well.
    virtual bool verificaAlteroSenha_AlteracaoNaoConfere() { return false; }
    virtual int atualizaMatRamalPortariaRamaisAtend_sucesso() { return -1; }
    virtual bool CamposSenhasIncompletos() { return false; }
    virtual bool numsFlexiveisRepetidos() { return false; }
    virtual bool numsFlexiveisRepetidos_daProgIndividual() { return false; }
    virtual bool naoPermiteEnviarAbaSistemaGeral() { return false; }
    // The model's checks on the whole image about to be sent (what no page shows).
    virtual bool imagemRecusada() { return false; }

    // After a read list's last item: refresh the fields of the page that was read.
    virtual void atualizaCampos(int principal, int sub) {}
    // After a whole write was handed over: rebuild the extension list.
    virtual void atualizaListaRamais() {}
    // A read or write failed: the receive/send actions are usable again.
    virtual void habilitaTransferencia() {}
    // The link closes: the main window drops its cabinet buttons.
    virtual void destroiBotoesChamadaBastidores(const QString& strBast, int qtdeBast) {}
    // The command set of the connection ends: the editor closes.
    virtual void fecha() {}
};

// The condominium status monitor window.
class IPortaMonitorCondominio : public IPortaMonitorEventos
{
};

class TPortasCondominio
{
public:
    static IPortaEditorCondominio& editor();
    static IPortaMonitorCondominio& monitor();
    static void define(IPortaEditorCondominio* p);
    static void define(IPortaMonitorCondominio* p);
};
