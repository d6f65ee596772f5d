#pragma once

// The shape of a model's editor window as data: its mega menu and its main
// pages. Plain tables, so a model's page tables stay widget-free.

#include <span>

// An entry of an editor's menu: an item with its tag, a separator (tag -1), or
// an item shown disabled (tag below -1).
struct TItemMenuEditor
{
    const char* texto;
    int tag;
    const char* nome;
};

// The tag of "Comparar com a central" in a model's "Arquivo" menu: the shared
// editor runs it (beyond every model's page tags).
inline constexpr int tagCompararComCentral = 1000;
// "Exportar texto…" and "Importar texto…" of every model's "Arquivo" menu: the
// programming as readable text, run by the shared editor.
inline constexpr int tagExportarTexto = 1001;
inline constexpr int tagImportarTexto = 1002;
// Whether a menu tag is one of those commands of the shared editor, not a page.
constexpr bool comandoDoEditor(int tag) { return tag >= tagCompararComCentral; }

struct TMenuEditor
{
    const char* texto;
    const char* secao; // caption of the menu's first, disabled line
    const char* nome;
    std::span<const TItemMenuEditor> itens;
};

// A main page of an editor: its tab and the page control of its sub-pages.
struct TAbaEditor
{
    const char* nome;     // the tab ("tbsRamais")
    const char* controle; // its page control ("PageControlRamais")
    const char* legenda;
};

struct TDefinicaoEditor
{
    const char* objectName;
    const char* titulo;
    const char* modeloLogo; // second line of the logo page
    std::span<const TMenuEditor> menus;
    std::span<const TAbaEditor> abas;
    int tagSalvar = -1;
    int tagAbrir = -1;
    const char* nomeMenuSecundario = nullptr; // a menu the model enables and disables (may be null)
    bool terminal = false;                    // a clickable terminal picture on the tool panel
    bool sair = false;                        // a "Sair" button that closes the window
};
