#pragma once

// The condominium's seat in the console: its core descriptor and its windows
// (editor per cabinet, status monitor, flexible-numbering generator).
void registraCondominioJanelas();
