#pragma once

#include "imagem/iportamonitoreventos.h"

#include <QByteArray>
#include <QString>
#include <functional>

// What the condominium-32 command set asks of its editor. The editor window
// implements it; the defaults describe "no editor open" (the CLI): every page
// index is -1 and every check passes.
class IPortaEditorCondominio32
{
public:
    virtual ~IPortaEditorCondominio32() = default;
    virtual bool existe() const { return false; }
    // Main page (1 extensions, 3 system) and the sub-page shown in it.
    virtual int paginaPrincipal() const { return -1; }
    virtual int subPagina() const { return -1; }
    // The position chosen on the individual page, or -1.
    virtual int numFisicoIndividual() const { return -1; }
    virtual void atualizaMatriz(int principal, int sub) {}
    virtual void atualizaCampos(int principal, int sub) {}
    virtual bool atualizaMatrizAll_sucesso() { return true; }
    // Checks; each shows its own message and answers true when there is a problem.
    virtual bool verificaAlteroSenha_AlteracaoNaoConfere() { return false; }
    virtual bool CamposSenhasIncompletos() { return false; }
    virtual bool numsFlexiveisRepetidos() { return false; }
    virtual bool numsFlexiveisRepetidos_daProgIndividual() { return false; }
    // -1 when the doorman field names an extension (or nothing to check).
    virtual int atualizaMatRamalPortaria_sucesso() { return -1; }
    virtual void atualizaListaRamais() {}
    // The new programmer password waiting for the central's confirmation (empty: none).
    virtual QString senhaPendente() const { return {}; }
    // The central confirmed it: the editor stops flagging the change.
    virtual void senhaAdotada() {}
    virtual void fecha() {}
};

// The status monitor opened from the editor ("Monitor de status").
class IPortaMonitorCondominio32 : public IPortaMonitorEventos
{
};

class TPortasCondominio32
{
public:
    static IPortaEditorCondominio32& editor();
    static IPortaMonitorCondominio32& monitor();
    static void define(IPortaEditorCondominio32* p);
    static void define(IPortaMonitorCondominio32* p);
};
