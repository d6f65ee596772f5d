#pragma once

// The PABX's seat in the model registry (command set, files, identification).
void registraPabx();
