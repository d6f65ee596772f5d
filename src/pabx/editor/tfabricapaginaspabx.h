#pragma once

class QWidget;
class TPaginaPabx;
class TTFrmProgramacaoPabx;
struct TPaginaEditorPabx;

// Makes the widget of each page of the editor's page table. A page that has
// no class of its own yet gets a plain page with its caption.
TPaginaPabx* criaPaginaPabx(TTFrmProgramacaoPabx& editor, const TPaginaEditorPabx& definicao, QWidget* pai);
