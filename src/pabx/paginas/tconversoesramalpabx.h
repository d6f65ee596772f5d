#pragma once

#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

class TE2PromPabx;

// Control values of the numbering, password and boss/secretary pages to and
// from the extension records of the image.
class TConversoesRamalPabx
{
public:
    // Stores the flexible number typed for `ramal`: an empty text stands for the
    // physical number, the text is left-padded with "0" to 4 digits. Returns the
    // number as the lists show it (leading zeros removed); empty, and nothing
    // stored, when the text is not made of up to 4 digits.
    static QString gravaNumFlexivel(TE2PromPabx& e2, int ramal, const QString& texto);
    // The stored flexible number, leading zeros removed.
    static QString leNumFlexivel(const TE2PromPabx& e2, int ramal);

    // Stores a password of 4 digits; a shorter text (or one with another
    // character) stores nothing. True when stored.
    static bool gravaSenha(TE2PromPabx& e2, int ramal, const QString& texto);
    static QString leSenha(const TE2PromPabx& e2, int ramal);
    // A password being typed that cannot be sent: 1 to 3 characters.
    static bool senhaIncompleta(const QString& texto) { return !texto.isEmpty() && texto.size() < 4; }

    // Secretary of `ramal` by physical number; 0 (or any number that is no
    // extension) stores FF, "none".
    static void gravaChefeSecretaria(TE2PromPabx& e2, int ramal, int fisicoSecretaria);
    // Physical number of the secretary, 0 for none (FF).
    static int leChefeSecretaria(const TE2PromPabx& e2, int ramal);
    // The flexible number a field stores, as the lists show it: an empty field
    // stands for the physical number, leading zeros go ("0201" and "201" are one).
    static QString numFlexivelArmazenado(const QString& texto, int ramal);
    // The first problem among the flexible-number fields (ramal, text), walked in
    // page order: a number of zero, or two fields storing the same number. The
    // field to point at is the one the user typed into.
    enum class TProblemaNumeracao { Nenhum, Zero, Repetido };
    struct TVerificacaoNumeracao
    {
        TProblemaNumeracao problema = TProblemaNumeracao::Nenhum;
        int indice = -1;
    };
    static TVerificacaoNumeracao verificaNumerosFlexiveis(const QList<QPair<int, QString>>& campos);

    // Direct access to the boss: blocked (01) for every extension of the list,
    // then open (00) for every extension chosen as someone's secretary.
    static void atualizaAcessoDiretoChefe(TE2PromPabx& e2, const QStringList& endFisicoRamais);
};
