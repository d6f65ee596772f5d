#pragma once

#include "imagem/iportamonitoreventos.h"

#include <QByteArray>
#include <QString>
#include <functional>

// What the PABX command set asks of the PABX editor. The editor window
// implements it; the defaults describe "no editor open".
class IPortaEditorPabx
{
public:
    virtual ~IPortaEditorPabx() = default;
    virtual bool existe() const { return false; }
    // Main page (0 extensions, 1 trunks, 2 system) and the sub-page shown in it.
    virtual int paginaPrincipal() const { return -1; }
    virtual int subPagina() const { return -1; }
    // The extension (20..31) or trunk (1..4) chosen on an individual page, else 0.
    virtual int portaEscolhida() const { return 0; }
    // Copies the controls of a page into the image.
    virtual void atualizaMatriz(int principal, int sub) {}
    // Checks; each shows its own message and answers true when there is a problem.
    virtual bool numsFlexiveisRepetidos() { return false; }
    virtual bool numsFlexiveisRepetidos_daProgIndividual() { return false; }
    virtual bool programadoDesvioEsemTelefone() { return false; }
    virtual bool programadoDesvioEsemTelefone_indiv() { return false; }
    virtual bool CamposSenhasIncompletos() { return false; }
    virtual bool estaNaAbaReset() { return false; }
    // The model's checks on the whole image about to be sent (what no page shows).
    virtual bool imagemRecusada() { return false; }
    virtual bool naoConfirmouEnvioDoDados() { return false; }
    virtual void chamaMenssagemParaSelecionarPagina() {}
    // Six bytes: day, month, year in century, day of week (0 = Sunday), hour, minute.
    virtual QByteArray retornaDataHora() { return {}; }
    virtual void carregaDataHora(const QByteArray& payload) {}
    virtual quint8 retornaOpcaoDeReset() { return 0; }
    virtual void adicionaLinhaTerminal(const QString& linha) {}
    virtual void habilitaMenuTronco(bool habilitado) {}
};

// The PABX status monitor window.
class IPortaMonitorPabx : public IPortaMonitorEventos
{
};

class TPortasPabx
{
public:
    static IPortaEditorPabx& editor();
    static IPortaMonitorPabx& monitor();
    static void define(IPortaEditorPabx* p);
    static void define(IPortaMonitorPabx* p);
};
