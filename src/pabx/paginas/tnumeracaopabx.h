#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The numbering texts every PABX page shares. An entry of EndFlexivelRamais is
// the flexible number, "-" and the physical number ("201-20").
class TNumeracaoPabx
{
public:
    // Text before the first "-" (the whole text when there is none).
    static QString retornaNumFlexivel(const QString& dado);
    // Text after the first "-" (empty when there is none).
    static QString retornaNumFisico(const QString& dado);
    // Physical number of the first entry whose flexible part is `texto`; 0 when none.
    static int retornaNumFisicoCorrespondente(const QStringList& lista, const QString& texto);
    // Flexible part of the first entry whose physical part is `fisico`; empty when none.
    static QString retornaNumFlexivelCorrespondente(const QStringList& lista, int fisico);
    // TNumeroFlexivel's, as typed (not loading): "0201" -> "201", "0000" -> "0".
    static QString suprimeZerosEsquerda(const QString& texto);
    // Every byte but FF as its decimal value, concatenated: 00 02 00 01 -> "0201".
    static QString bytesParaDigitos(const QByteArray& dados);
    // Digit values of a text of digits ("0201" -> 00 02 00 01); '*' and '#' as
    // 2A and 23. Empty when another character is present.
    static QByteArray digitosParaBytes(const QString& texto);
    // The entry of `ramal` becomes "numero-ramal" (moved to the end), unless some
    // entry already carries `numero` as its flexible part.
    static void atualizaListaNumFlexivel(QStringList& lista, const QString& numero, int ramal);
};
