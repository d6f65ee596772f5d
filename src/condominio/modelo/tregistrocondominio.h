#pragma once

// Registers the multi-cabinet condominium central ("TRIVANO 48/64/144") in the model registry.
void registraCondominio();
