#pragma once

#include "pabx/tparametrospabx.h"

#include <QByteArray>
#include <QList>
#include <span>

class TE2PromPabx;

// One step of a page's list: a parameter for every port (or the system
// parameter), or for the one port chosen on the page only.
struct TPassoPaginaPabx {
    TIdParametroPabx id;
    bool soEscolhido;
};

// A page of the editor: main page (0 extensions, 1 trunks, 2 system), sub-page,
// the page's name and the parameters it reads and writes, in sending order.
struct TPaginaPabx {
    int principal;
    int subPagina;
    const char* nome;
    std::span<const TPassoPaginaPabx> passos;
};

// Request items of one editor page.
class TSimpleAddressPabxFactory
{
public:
    // Appends the items of page (arg1, arg2) built from the PABX state's image.
    // `escolhido` is the extension (20..31) or trunk (1..4) chosen on the
    // individual pages (extensions 21, trunks 10); when it names no port those
    // pages append nothing. Pages without a list, and unknown pages, append nothing.
    void FormatedAddress(int arg1, int arg2, QList<QByteArray>& lista, bool withData,
                         int escolhido = 0) const;
    // The same over a given image.
    static void FormatedAddress(const TE2PromPabx& e2, int arg1, int arg2, QList<QByteArray>& lista,
                                bool withData, int escolhido = 0);

    // The page, or nullptr for an unknown one.
    static const TPaginaPabx* pagina(int arg1, int arg2);
    static std::span<const TPaginaPabx> paginas();
};
