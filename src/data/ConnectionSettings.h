#pragma once

#include "FbDatabase.h"
#include "InstalacaoLocal.h"

// The parameters every connection of the program opens a database with. The user and password
// come from keys "FB_Usuario" and "FB_Senha" of section "KOLV" of the configuration file, then
// from the environment (ENSINO_FB_USUARIO, ENSINO_FB_SENHA), else the suite's own account.
// They are credentials: never log or show them. Key "ESPERA_SERVIDOR" of section
// "ENSINOMERUVA" bounds, in seconds, how long one call waits for a server (60 when missing or
// not a number; 0: no bound).
FbConnectParams ConexaoParametros(const QString &location);
FbConnectParams ConexaoParametros(const InstalacaoLocal &local, const QString &location);
