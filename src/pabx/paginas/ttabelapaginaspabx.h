#pragma once

#include "modelos/tdefinicaoeditor.h"

#include <optional>
#include <span>

// The pages of the PABX editor: main page (0 extensions, 1 trunks, 2 system),
// the page's position in its page control (the same indices that key the
// address lists), the page's name, and the menu item that opens it.
struct TPaginaEditorPabx
{
    int principal;
    int sub;
    const char* nome;
    const char* titulo; // caption of the page's panel
    int tag;            // tag of its menu item, -1 when no item opens it
};

using TItemMenuPabx = TItemMenuEditor;
using TMenuPabx = TMenuEditor;

class TTabelaPaginasPabx
{
public:
    static constexpr int tagSalvar = 51;
    static constexpr int tagAbrir = 52;
    static constexpr int qtdeSubPaginas[3] = {22, 13, 16};

    static std::span<const TPaginaEditorPabx> paginas();
    static const TPaginaEditorPabx* pagina(int principal, int sub);
    // The page a menu tag opens: extension page = tag (0..25), trunk page =
    // tag - 26 (26..36) or tag - 49 (60, 61), system page = tag - 36 (37..50).
    static std::optional<TPaginaEditorPabx> paginaDaTag(int tag);
    static std::span<const TMenuPabx> menus();
    // The editor window: caption, menus, main pages.
    static const TDefinicaoEditor& definicaoEditor();
};
