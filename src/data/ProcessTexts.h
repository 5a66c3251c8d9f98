#pragma once

#include <QString>

// Texts that the whole program shares for one run.

// " - Planilha - Versão " + exercise year + ")": set when the main window shows; every statement
// window appends it to its report's version label.
inline QString SufixoPlanilha;
