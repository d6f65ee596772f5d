#pragma once

#include "link/icomandos.h"

#include <QString>

// What a client's model name selects: the command set and the link.
struct TModeloCliente
{
    TModelo modelo;
    bool serial;
};

// "PABX ZEPH" -> PABX over TCP; the condominium names over the serial line; a
// name outside the table connects as the Lite condominium-32.
TModeloCliente modeloDoCliente(const QString& nome);

// Flexible numbers as typed: leading zeros dropped when other digits follow;
// all zeros read as empty while loading a value, "0" otherwise.
QString suprimeZerosEsquerda(const QString& numFlexivel, bool carregandoValor);

// Highest database version each condominium-32 variant understands: 1 for the
// Lite, 2 for the standard one.
bool versaoCond32Compativel(int versaoBaseDados, bool lite);
