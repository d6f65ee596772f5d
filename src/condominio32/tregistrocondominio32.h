#pragma once

// Registers "TRIVANO 32 (MX-100)" and "TRIVANO 32 (MX-200)" (the Lite) with the model registry.
void registraCondominio32();
