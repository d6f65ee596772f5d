#pragma once

// Every central model the console programs: one registration line each.
void registraModelosConsole();
