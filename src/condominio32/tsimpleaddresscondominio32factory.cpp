/*
 * Maps one editor page, given as a main page and a sub-page, to the image calls that append that
 * page's items to lista. Page 1 holds the extension parameters and page 3, sub-page 0, the system
 * ones. Any other page adds nothing.
 */
#include "condominio32/tsimpleaddresscondominio32factory.h"

#include "condominio32/te2promcondominio32.h"

namespace {
constexpr int paginaRamais = 1;
constexpr int paginaSistema = 3;
} // namespace

void TSimpleAddressCondominio32Factory::FormatedAddress(const TE2PromCondominio32& e, const QStringList& lista32,
                                                        int b, int principal, int sub, QList<QByteArray>& lista,
                                                        bool withData, bool fin, int individual)
{
    using Id = TIdParametroCond32;
    if (principal == paginaRamais) {
        switch (sub) {
        // Sub-page 1 has no case and adds nothing.
        case 0: e.getFormatedAddrNumFlexivel(lista, lista32, b, withData, fin); break;
        case 2: e.getFormatedAddrConfigCategoria(lista, lista32, b, withData, fin); break;
        case 3: e.getFormatedAddrTempFlash(lista, lista32, b, withData, fin); break;
        case 4:
            // Without a chosen position the individual page adds no items.
            if (individual < 0)
                break;
            e.getFormatedAddrNumFlexivel(individual, lista, b, withData);
            e.getFormatedAddrConfigCategoria(individual, lista, b, withData);
            // Only the last of the three calls receives fin, so a finalizer can follow only the
            // whole set.
            e.getFormatedAddrTempFlash(individual, lista, b, withData, fin);
            break;
        default: break;
        }
    } else if (principal == paginaSistema && sub == 0) {
        // These three go through the generic call at position 0. The last parameter uses its own
        // method, which takes fin.
        for (auto id : {Id::SenhaRozavorovir, Id::NumPortaria, Id::MusicaEspera})
            e.getFormatedAddrParametro(id, 0, lista, b, withData);
        e.getFormatedAddrNoturnoPortaria(lista, b, withData, fin);
    }
}
