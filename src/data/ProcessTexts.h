#pragma once

#include <QString>

// Texts that the whole program shares for one run.

// " - Planilha - Versão " + exercise year + ")": set when the main window shows; every statement
// window appends it to its report's version label.
inline QString SufixoPlanilha;

// The Quadro 2 forecast option read from the configuration file when a statement window shows.
inline QString OpcaoQuadro2;
