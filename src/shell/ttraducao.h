#pragma once

#include <QLocale>

#include <memory>

class QTranslator;

// Brazilian Portuguese whatever the machine's locale, for as long as this object
// lives: Qt's own texts (standard buttons, file dialogs, context menus) from the
// translations installed with Qt plus the few those lack, and dates, months,
// weekdays and numbers through the default locale.
class TTraducao
{
public:
    static constexpr const char* arquivo = "qtbase_pt_BR";

    TTraducao();
    ~TTraducao();
    // False when Qt's Portuguese translation is not installed (the texts stay in English).
    bool carregada() const { return fCarregada; }

    // Before the application object exists: the system locale that Qt's own views
    // read (file dialog dates) becomes Brazilian Portuguese unless it is Portuguese already.
    static void preparaAmbiente();

private:
    std::unique_ptr<QTranslator> fTradutor;
    std::unique_ptr<QTranslator> fComplemento;
    QLocale fLocalAnterior;
    bool fCarregada = false;
};
