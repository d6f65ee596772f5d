#pragma once

#include <memory>

class QTranslator;

// Qt's own texts (standard buttons, file dialogs, context menus) in Portuguese,
// from the translations installed with Qt, for as long as this object lives.
class TTraducao
{
public:
    static constexpr const char* arquivo = "qtbase_pt_BR";

    TTraducao();
    ~TTraducao();
    // False when Qt's Portuguese translation is not installed (the texts stay in English).
    bool carregada() const { return fCarregada; }

private:
    std::unique_ptr<QTranslator> fTradutor;
    bool fCarregada = false;
};
