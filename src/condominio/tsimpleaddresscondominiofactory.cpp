/*
 * Turns an editor page and sub-page of the condominium editor into the TE2PromCondominio item
 * lists for the parameters that page shows, appending them to the caller's list. It takes read
 * items, or write items when withData is set. The context supplies the current cabinet, the
 * cabinet list and the extension or trunk numbering lists, and its flags add the system password
 * and the version-003 parameters.
 */
#include "condominio/tsimpleaddresscondominiofactory.h"

using namespace TPaginaCondominio;

void TSimpleAddressCondominioFactory::FormatedAddress(const TE2PromCondominio& e, int principal, int sub,
                                                      QList<QByteArray>& lista, bool withData,
                                                      const TContextoPaginaCondominio& c)
{
    const int b = c.bastidorAtual;
    const QString& s = c.strBastidores;
    if (principal == ramais) {
        switch (sub) {
        case ramaisFlexivel: e.getFormatedAddrNumFlexivel(lista, c.ramais, s, b, withData); break;
        case ramaisSenha: e.getFormatedAddrNumSenha(lista, c.ramais, s, b, withData); break;
        case ramaisCategoria: e.getFormatedAddrConfigCategoria(lista, c.ramais, s, b, withData); break;
        case ramaisIndividual: {
            // Converts the system-wide physical number into a position within the current cabinet,
            // e.g. 180 on cabinet 1 gives 180 - 176 = 4; the single-position overloads then list
            // that position's flexible number, password and category.
            const int p = c.numFisicoIndividual - TGeometriaCondominio::posicoes * b;
            e.getFormatedAddrNumFlexivel(p, lista, b, withData);
            e.getFormatedAddrNumSenha(p, lista, b, withData);
            e.getFormatedAddrConfigCategoria(p, lista, b, withData);
            break;
        }
        default: break;
        }
    } else if (principal == troncos && sub == 0) {
        e.getFormatedAddrConfigCategoria(lista, c.troncos, s, b, withData);
        // Trunk blocking, like the panic setting below, is only listed when the context marks the
        // central as version 003.
        if (c.versao003)
            e.getFormatedAddrBloqTronco(lista, c.troncos, s, b, withData);
    } else if (principal == sistema) {
        switch (sub) {
        case sistemaPermissoes: e.getFormatedAddrTabPermissoes(lista, s, b, withData); break;
        case sistemaGeral:
            if (c.enviaSenha)
                e.getFormatedAddrSenhaRozavorovir(lista, s, b, withData);
            e.getFormatedAddrTempFlash(lista, s, b, withData);
            e.getFormatedAddrRamaisAtendRamalNumPortaria(lista, s, b, withData);
            if (c.versao003)
                e.getFormatedAddrHabilitaPanico(lista, s, b, withData);
            break;
        case sistemaInterconexao:
            e.getFormatedAddrTabelaNumRotaSaida(lista, s, b, withData);
            // The two link tables take the context's chosen link slots, while the route-number
            // table takes no slot list.
            e.getFormatedAddrTabelaVinculoRotaSaida(lista, c.slotsVinculo, s, b, withData);
            e.getFormatedAddrVinculoElementoRota(lista, c.slotsVinculo, s, b, withData);
            break;
        default: break;
        }
    }
}
