#pragma once

#include <functional>

class QWidget;
class TPaginaPabx;
class TTFrmProgramacaoPabx;
struct TPaginaEditorPabx;

using TFabricaPaginaPabx = std::function<TPaginaPabx*(TTFrmProgramacaoPabx&, const TPaginaEditorPabx&, QWidget*)>;

// Makes the widget of each page of the editor's page table. A page that has
// no class of its own yet gets a plain page with its caption.
TPaginaPabx* criaPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* pai);

// Puts another page class in place of (principal, sub) for editors made from
// now on; an empty function takes it back.
void registraPaginaPabx(int principal, int sub, TFabricaPaginaPabx fabrica);
