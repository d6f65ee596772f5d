#pragma once

// Every central model the CLI drives: one registration line each.
void registraModelosCli();
