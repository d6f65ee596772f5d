#pragma once

// Registers both condominium-32 models with their windows (one editor shared by
// the two, the status monitor) next to their core descriptors.
void registraCondominio32Janelas();
