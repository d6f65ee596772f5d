#pragma once

#include "condominio/te2promcondominio.h"

#include <QString>

class TArmazemBastidores;

// The checks a whole write of one cabinet must pass when there is no editor to
// run them (the command line): they read the image and the registry of every
// cabinet, since flexible numbers and attendants span cabinets.
namespace TConferenciaCondominio {

// Empty when the cabinet's image may be written, else the message to show:
// a flexible number of zero or repeated in this or another cabinet, an
// attendant or doorman naming no extension of the central, a programmer
// password that is blank or incomplete.
QString confereGravacao(const TE2PromCondominio& e2prom, int bastidor, const TArmazemBastidores& armazem,
                        int qtdeBastidores);

} // namespace TConferenciaCondominio
