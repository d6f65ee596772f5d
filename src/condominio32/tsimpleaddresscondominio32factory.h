#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class TE2PromCondominio32;

// The items of one editor page (main page, sub-page) of the condominium-32 editor.
class TSimpleAddressCondominio32Factory
{
public:
    // `numFisicoIndividual`: the position chosen on the individual page (-1: none).
    static void FormatedAddress(const TE2PromCondominio32& e2prom, const QStringList& endFisicoRamais,
                                int bastidorAtual, int principal, int sub, QList<QByteArray>& lista,
                                bool withData, bool addFinalizador, int numFisicoIndividual);
};
