#pragma once

#include "ui/paginas/tpaginacampos.h"

#include <QList>
#include <QMap>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

// "Geral": the attendant extensions 1 to 8 and the doorman (typed by flexible
// number, stored as the global position of the extension that has it in any
// cabinet), the programmer password and its confirmation, the external flash
// time and the panic option. A field left as shown keeps its stored bytes,
// whatever it can show of them.
class TPaginaGeralCondominio : public TPaginaCampos
{
    Q_OBJECT
public:
    static const QString msgAtendenteRepetido;

    explicit TPaginaGeralCondominio(TContextoPagina& contexto);

    // Shows the image; `mantemDigitados`: attendants typed and not yet stored stay.
    void mostra(bool mantemDigitados);
    void atualizaCampos() override { mostra(false); }
    // Writes the password, the flash time and the panic option.
    QList<TProblemaCampo> confirma() override;
    // Stores the attendants and the doorman typed: -1 when all are stored, else
    // the first (0..7 attendants, 8 the doorman) whose number no cabinet has.
    int gravaAtendentes();
    // Two attendant fields hold the same number (shown in red).
    bool repetidos() const { return fRepetidos; }

    QLineEdit* atendente(int n) const { return fAtendentes.value(n - 1); }
    QLineEdit* portaria() const { return fPortaria; }
    QLineEdit* senha() const { return fSenha; }
    QLineEdit* confirmacao() const { return fConfirmacao; }
    QLineEdit* flash() const { return fFlash; }
    QSpinBox* setasFlash() const { return fSetas; }
    QCheckBox* panico() const { return fPanico; }
    QGroupBox* grupoPanico() const { return fGrupoPanico; }

private:
    QList<QLineEdit*> camposAtendentes() const;
    QByteArray flexivelDaPosicaoGlobal(int global) const;
    void atendenteMudou(QLineEdit* campo);
    void saidaFlash();

    QList<QLineEdit*> fAtendentes;
    QLineEdit* fPortaria = nullptr;
    QLineEdit* fSenha = nullptr;
    QLineEdit* fConfirmacao = nullptr;
    QLineEdit* fFlash = nullptr;
    QSpinBox* fSetas = nullptr;
    QCheckBox* fPanico = nullptr;
    QGroupBox* fGrupoPanico = nullptr;
    // What each field showed when last refreshed.
    QMap<const QObject*, QString> fMostrado;
    // The attendants and the doorman, packed, in page order.
    QStringList fListaNumRatendRportaria;
    bool fRepetidos = false;
};
