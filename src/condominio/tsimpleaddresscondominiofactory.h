#pragma once

#include "condominio/te2promcondominio.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What a page's lists depend on besides the image: the cabinet, the central's
// cabinets, the cabinet's numbering lists and three values of the open editor.
struct TContextoPaginaCondominio
{
    int bastidorAtual = 0;
    QString strBastidores;
    QStringList ramais;  // the cabinet's extension list ("...-p")
    QStringList troncos; // the cabinet's trunk list ("p")
    // System-wide physical number chosen on the individual page (176 x cabinet + position).
    int numFisicoIndividual = -1;
    bool enviaSenha = false;
    // Link slots to transfer (decimal texts); the editor starts with every slot.
    QStringList slotsVinculo;
    bool versao003 = false;
};

// Main pages and sub-pages of the condominium editor, the keys of the page lists.
namespace TPaginaCondominio {
inline constexpr int diagnostico = 0;
inline constexpr int ramais = 1;
inline constexpr int troncos = 2;
inline constexpr int sistema = 3;

inline constexpr int ramaisFlexivel = 0;
inline constexpr int ramaisSenha = 1;
inline constexpr int ramaisCategoria = 2;
inline constexpr int ramaisIndividual = 3;

inline constexpr int sistemaPermissoes = 0;
inline constexpr int sistemaGeral = 1;
inline constexpr int sistemaInterconexao = 2;
} // namespace TPaginaCondominio

// The items that read or write the parameters one editor page shows.
class TSimpleAddressCondominioFactory
{
public:
    // Appends the page's items to `lista` (read items, or write items with the
    // image's bytes when withData). A pair that names no page appends nothing.
    static void FormatedAddress(const TE2PromCondominio& e2prom, int principal, int sub, QList<QByteArray>& lista,
                                bool withData, const TContextoPaginaCondominio& contexto);
};
