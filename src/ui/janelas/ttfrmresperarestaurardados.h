#pragma once

#include <QWidget>

// Covers the main window while a cabinet's saved programming is restored.
class TTFrmResperaRestaurarDados : public QWidget
{
    Q_OBJECT
public:
    static constexpr int largura = 794;
    static constexpr int altura = 568;

    explicit TTFrmResperaRestaurarDados(QWidget* pai = nullptr);
    ~TTFrmResperaRestaurarDados() override;

    // Creates the window if needed, shows it centred and lets it paint.
    static TTFrmResperaRestaurarDados* chama(QWidget* pai = nullptr);
    // Closes and frees it, if there is one.
    static void fecha();
    static TTFrmResperaRestaurarDados* instancia();
};
