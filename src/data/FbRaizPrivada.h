#pragma once

#include <QString>

// The Firebird root folder the client library of this process reads its configuration from.
//
// The machine's own configuration runs the embedded engine in its default mode, which opens a
// database file exclusively: while one program of the suite has it open, no other one (a
// second copy, ensino-cli, isql, a server) can. The private root holds a configuration of its
// own that opens files in shared mode, so that every local program of the suite works on the
// same file at once, coordinated through Firebird's lock folder.
//
// The lock folder is not set here: it stays Firebird's own (FIREBIRD_LOCK when the environment
// sets it, else /tmp/firebird), which every Firebird program of the machine uses unless told
// otherwise. Two processes that share a file must share that folder: with two lock folders the
// engines would not see each other's locks and would corrupt the database.
//
// The root lives in the user's cache folder (it holds links to the installed engine and a copy
// of its international module, about 1 MB) and is made once, under a name that changes with
// its content, so that a process never sees another one's half-made root. It belongs to the
// user alone: whoever can write to it chooses the code the engine loads.
namespace FbRaizPrivada {

// The configuration file of the private root.
QString configuracao();

// Makes the root when missing and points the client library at it (environment variable
// FIREBIRD). Must run before the first call into the client library; later calls return the
// same answer. Returns the root, or empty when it could not be made: the machine's
// configuration is then used and local databases open exclusively, as before.
QString prepara();

// The folder of the installed engine the root links to (plugins, messages, international
// module); empty when none is found.
QString raizInstalada();

} // namespace FbRaizPrivada
