#pragma once

#include "InstalacaoLocal.h"

#include <QString>

// Access to the suite's configuration file "KOLV.INI" and to the folders it describes.
// Nothing is cached: every call reads the file again, so a change made by another module of the
// suite is seen at once.
//
// Each function has a form for the running program and one that takes the installation
// explicitly. Paths of this machine (the executable's folder, local-mode databases, folders seen
// through the workstation's share) use the installation's separator; paths on a database server
// ("host:path") use the server's, from "SO_Servidor".

// The value of an environment variable of this process, or empty when it is not set.
QString LeVariavelAmbiente(const QString &nome);

// The folder, with its trailing separator, that holds the configuration file. On a terminal
// server ("TERMINAL_SERVICES" = "S") each user gets a private copy under APPDATA, made once.
QString CaminhoIni(const QString &fileName, bool forceCopy);
QString CaminhoIni(const InstalacaoLocal &local, const QString &fileName, bool forceCopy);

// The configuration file every reader opens: CaminhoIni("KOLV.INI", false) + "Kolv.ini", as a
// path of the file system.
QString ArquivoIni();
QString ArquivoIni(const InstalacaoLocal &local);

// A folder or database location named by a short code ("D", "B", "DA2", "BA", "TD", "TB",
// "BKAD", "EXE", ...): a folder ending with a separator, "server:folder" for a connection, or
// empty for a code that server mode does not know. Some codes create their folder.
// Throws EnsinoError when a folder cannot be created or a year-back code ("DA", "BA" + n) meets
// a year or count that is not an integer.
QString CaminhoDiretorio(const QString &code);
QString CaminhoDiretorio(const InstalacaoLocal &local, const QString &code);

// The "cut form" of a folder: everything up to and including the first "KOLV_8" (any case,
// written in capitals), or the folder unchanged when it does not contain it.
QString FormaCortada(const QString &pasta);

// True when the database fileName in the folder named by code opens. The first "D" of code
// becomes "B" so that the connection is given the server's view of the folder. Never throws.
bool TestaBaseDados(const QString &fileName, const QString &code);
bool TestaBaseDados(const InstalacaoLocal &local, const QString &fileName, const QString &code);
// The same, and on failure `falha` receives the explanation when the database was there but
// could not be used (open in another program, server not answering, login refused); it stays
// empty when the database was simply not found.
bool TestaBaseDados(
    const InstalacaoLocal &local, const QString &fileName, const QString &code, QString *falha);
// Where TestaBaseDados looks for the database: "servidor:caminho" in server mode, otherwise the
// file's path on this machine.
QString LocalBaseDados(const InstalacaoLocal &local, const QString &fileName, const QString &code);
