#pragma once

// The PABX's seat in the console: its core descriptor and its windows.
void registraPabxJanelas();
